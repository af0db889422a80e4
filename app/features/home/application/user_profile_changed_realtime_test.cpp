// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/home/application/user_profile_changed_realtime.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/current_user.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/storage/db/daos/contacts/contacts_dao.h"
#include "app/core/storage/db/daos/contacts/contacts_providers.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/features/home/application/current_user_profile.h"
#include "foundation/async/microtask.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::ColumnValue;
using foundation::testing::runTask;

constexpr qint64 kMe = 7;
constexpr qint64 kPeer = 42;

QStringList noTokens(const QString&) { return {}; }

struct ContactSeed {
  QString key;
  qint64 userId;
  bool synthetic;
};

class ProfileListenerTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_shared<ContactsDao>(*db_, &noTokens);
    QList<AppContactsCompanion> rows;
    for (const ContactSeed& s : {ContactSeed{u"typed"_s, kPeer, false}, ContactSeed{u"member"_s, kPeer, true},
                                 ContactSeed{u"other"_s, 99, true}}) {
      rows.append(AppContactsCompanion::insert(s.key, u"Old"_s, s.synthetic ? u"WORKSPACE"_s : u"PERSONAL"_s,
                                               {.userId = ColumnValue<qint64>::ofNullable(s.userId),
                                                .avatarUrl = ColumnValue<QString>::ofNullable(u"old.png"_s),
                                                .isSynthetic = s.synthetic,
                                                .workspaceIdsCsv = u"1"_s,
                                                .updatedAtMs = 1}));
    }
    runTask(dao_->applyDeltaPage(rows, {}, dao_->ticket()));
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        contactsDaoProvider.overrideWithValue(dao_),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(kMe)),
        userRealtimeEventsProvider.overrideWithValue(events_.stream()),
        cachedChatPeerPatchProvider.overrideWithValue([this](UserProfileChangedEvent e) -> QCoro::Task<> {
          chatPatches_.append(e);
          co_return;
        }),
        currentUserProfileProvider.overrideWith(
            [this](foundation::Ref) -> QCoro::Task<api::UserProfileResponse> {
              ++profileFetches_;
              co_return api::UserProfileResponse{};
            }),
    });
    runTask(currentUserIdProvider.futureIn(*container_));
    profileSub_ = container_->listen(
        currentUserProfileProvider, [](auto, auto) {}, true);
    listener_ = container_->read(userProfileChangedRealtimeProvider);
    foundation::drainMicrotasks();
    ASSERT_EQ(profileFetches_, 1);
  }
  void TearDown() override {
    profileSub_.cancel();
    listener_.reset();
    container_.reset();
    closeDatabase(db_);
  }
  void publish(UserProfileChangedEvent event) {
    events_.add(UserRealtimeEvent(event));
    ASSERT_TRUE(foundation::testing::spinUntil([&] { return chatPatches_.size() == expectedPatches_ + 1; },
                                               std::chrono::seconds(10)));
    ++expectedPatches_;
    foundation::drainMicrotasks();
  }
  ContactEntity row(const QString& key) {
    return runTask(dao_->rowByLocalKey(key)).value_or(ContactEntity{});
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<ContactsDao> dao_;
  foundation::StreamController<UserRealtimeEvent> events_;
  QList<UserProfileChangedEvent> chatPatches_;
  int expectedPatches_ = 0;
  int profileFetches_ = 0;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription profileSub_;
  std::shared_ptr<UserProfileChangedRealtime> listener_;
};

TEST_F(ProfileListenerTest, AnotherUsersChangePatchesContactsAndChatsWithoutRefetchingTheOwnProfile) {
  publish({.userId = kPeer, .firstName = u"Anna"_s, .lastName = u"Petrova"_s, .avatarUrl = u"new.png"_s});
  EXPECT_EQ(profileFetches_, 1);
  EXPECT_EQ(row(u"typed"_s).avatarUrl, u"new.png"_s);
  EXPECT_EQ(row(u"typed"_s).firstName, u"Old"_s) << "a contact the user typed in keeps its name";
  EXPECT_EQ(row(u"member"_s).firstName, u"Anna"_s);
  EXPECT_EQ(row(u"member"_s).lastName, u"Petrova"_s);
  EXPECT_EQ(row(u"other"_s).avatarUrl, u"old.png"_s);
  ASSERT_EQ(chatPatches_.size(), 1);
  EXPECT_EQ(chatPatches_[0].userId, kPeer);
}

TEST_F(ProfileListenerTest, AnEventWithoutAvatarOrNameClearsTheAvatarAndKeepsNames) {
  publish({.userId = kPeer});
  EXPECT_EQ(row(u"member"_s).avatarUrl, std::nullopt);
  EXPECT_EQ(row(u"member"_s).firstName, u"Old"_s);
}

TEST_F(ProfileListenerTest, TheUsersOwnChangeFetchesTheOwnProfileAgain) {
  publish({.userId = kMe, .firstName = u"Me"_s});
  EXPECT_TRUE(foundation::testing::spinUntil([&] { return profileFetches_ == 2; }, std::chrono::seconds(5)));
}

TEST(CurrentUserProfileTest, FailsWithoutASignedInUser) {
  foundation::ProviderContainer container({
      currentUserIdProvider.overrideWithValue(std::optional<qint64>()),
  });
  try {
    runTask(currentUserProfileProvider.futureIn(container));
    FAIL() << "expected a failure";
  } catch (const foundation::StateError& e) {
    EXPECT_EQ(e.message(), u"No signed-in user — cannot fetch profile"_s);
  }
}

}  // namespace
}  // namespace halvoren
