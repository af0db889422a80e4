#include "app/features/auth/presentation/login_code/login_code_mirror.h"

#include "app/core/realtime/realtime_providers.h"
#include "foundation/async/microtask.h"
#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

#include <map>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// The signed-in user of the test; 0 for none.
class TestUser : public foundation::StateNotifier<int> {
 public:
  TestUser() : StateNotifier(1) {}
  void set(int id) { setState(id); }
};
const auto testUserProvider = foundation::NotifierProvider<TestUser>::keepAlive(u"testUserProvider"_s);

class LoginCodeMirrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container = std::make_unique<foundation::ProviderContainer>(
        std::vector<foundation::Override>{userRealtimeEventsProvider.overrideWith(
            [this](foundation::Ref& ref) -> foundation::Stream<UserRealtimeEvent> {
              const int user = ref.watch(testUserProvider);
              if (user == 0) return {};
              return channels[user].stream();
            })});
    seen = container->listen(loginCodeMirrorProvider,
                             [this](const auto&, const std::optional<AuthOtpEvent>& next) {
                               if (next) shown.append(next->eventId);
                             });
  }
  void publish(int user, const QString& eventId, const QString& code = u"123456"_s) {
    channels[user].add(AuthOtpEvent{code, eventId, std::nullopt});
    foundation::drainMicrotasks();
  }
  void clear() { container->read(loginCodeMirrorProvider.notifier())->clear(); }
  void signInAs(int user) {
    container->read(testUserProvider.notifier())->set(user);
    foundation::drainMicrotasks();
  }

  std::map<int, foundation::StreamController<UserRealtimeEvent>> channels;
  std::unique_ptr<foundation::ProviderContainer> container;
  foundation::Subscription seen;
  QStringList shown;
};

TEST_F(LoginCodeMirrorTest, PublishesEachEventOnceAndIgnoresOtherEvents) {
  publish(1, u"e1"_s, u"481516"_s);
  ASSERT_TRUE(container->read(loginCodeMirrorProvider));
  EXPECT_EQ(container->read(loginCodeMirrorProvider)->code, u"481516"_s);
  clear();
  publish(1, u"e1"_s);
  channels[1].add(UserPinsChangedEvent{5});
  foundation::drainMicrotasks();
  EXPECT_EQ(shown, QStringList{u"e1"_s});
  EXPECT_FALSE(container->read(loginCodeMirrorProvider));
}

TEST_F(LoginCodeMirrorTest, RemembersTheLastEightIdsAcrossResubscriptions) {
  for (int i = 1; i <= 9; ++i) {
    publish(1, u"e"_s + QString::number(i));
    clear();
  }
  // Signing out and in again keeps the memory: e9 … e2 are known, e1 has been forgotten after the ninth.
  signInAs(0);
  signInAs(1);
  publish(1, u"e9"_s);
  publish(1, u"e2"_s);
  EXPECT_EQ(shown.size(), 9);
  publish(1, u"e1"_s);
  EXPECT_EQ(shown.size(), 10);
  EXPECT_EQ(shown.last(), u"e1"_s);
}

TEST_F(LoginCodeMirrorTest, AfterSigningOutTheFormerChannelNoLongerReachesTheMirror) {
  publish(1, u"a"_s);
  signInAs(2);
  EXPECT_FALSE(container->read(loginCodeMirrorProvider)) << "a new user starts without a code";
  publish(1, u"b"_s);
  EXPECT_EQ(shown, QStringList{u"a"_s});
  publish(2, u"c"_s);
  EXPECT_EQ(shown, (QStringList{u"a"_s, u"c"_s}));
}

TEST(LoginCodeSeenIdsTest, ForgetsTheOldestBeyondEight) {
  LoginCodeSeenIds ids;
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(ids.remember(QString::number(i)));
  EXPECT_EQ(ids.ids().size(), LoginCodeSeenIds::kCapacity);
  EXPECT_FALSE(ids.remember(u"8"_s));
  EXPECT_TRUE(ids.remember(u"0"_s));
}

}  // namespace
}  // namespace halvoren
