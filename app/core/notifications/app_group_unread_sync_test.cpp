#include "app/core/notifications/app_group_unread_sync.h"

#include "app/core/auth/media_urls.h"
#include "app/core/storage/media_cache/media_cache_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runAsync;

class RecordingAppGroupStore final : public AppGroupStore {
 public:
  QMap<QString, QString> values;
  std::optional<qint64> owner;
  // Answers no owner whatever was set, as the desktop's store, which keeps nothing.
  bool keepsNoOwner = false;
  int avatarClears = 0;
  QStringList avatarWrites;  // the chat of each avatar offered

  QCoro::Task<> setInt(QString key, qint64 value) override {
    values.insert(key, QString::number(value));
    co_return;
  }
  QCoro::Task<> setString(QString key, QString value) override {
    values.insert(key, value);
    co_return;
  }
  QCoro::Task<> removeKey(QString key) override {
    values.remove(key);
    co_return;
  }
  QCoro::Task<std::optional<qint64>> avatarOwner() override {
    co_return keepsNoOwner ? std::nullopt : std::optional<qint64>(owner);
  }
  QCoro::Task<> setAvatarOwner(std::optional<qint64> userId) override {
    owner = userId;
    co_return;
  }
  // Keeps none, as the desktop's store.
  QCoro::Task<std::optional<QString>> writeAvatarFile(QString chatId, QByteArray) override {
    avatarWrites.append(chatId);
    co_return std::nullopt;
  }
  QCoro::Task<> removeAvatar(QString) override { co_return; }
  QCoro::Task<int> clearAvatars() override {
    ++avatarClears;
    co_return 0;
  }
  QCoro::Task<std::optional<QString>> writeOrgLogoFile(QString, QByteArray) override {
    co_return std::nullopt;
  }
};

class OneTokenStore final : public TokenStore {
 public:
  explicit OneTokenStore(QString access) : access_(std::move(access)) {}
  QCoro::Task<std::optional<AuthTokens>> read() override {
    AuthTokens tokens;
    tokens.accessToken = access_;
    co_return std::optional<AuthTokens>(tokens);
  }
  QCoro::Task<> save(AuthTokens) override { co_return; }
  QCoro::Task<> clear() override { co_return; }
  foundation::Stream<std::optional<AuthTokens>> watch() override { return {}; }

 private:
  QString access_;
};

QString tokenFor(qint64 userId) {
  const QByteArray payload = QByteArray(R"({"sub":")") + QByteArray::number(userId) + "\"}";
  return u"e30."_s +
         QString::fromLatin1(
             payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
         u".sig"_s;
}

TEST(AppGroupUnreadSyncTest, MirrorsTheTotalsAndClearsAvatarsOfAnotherUser) {
  auto clock = std::make_shared<foundation::FakeClock>();
  auto store = std::make_shared<RecordingAppGroupStore>();
  store->owner = 3;
  auto sync = std::make_shared<AppGroupUnreadSync>(AppGroupUnreadSync::Dependencies{
      .clock = clock,
      .store = store,
      .avatarCache = nullptr,
      .tokenStore = [] { return std::make_shared<OneTokenStore>(tokenFor(7)); },
  });

  sync->signedIn(/*taskAttention=*/1, /*remainder=*/4);
  runAsync(*clock, [&]() {
    return sync->mirror({ChatRowSummary{.id = 1, .unreadCount = 3},
                         ChatRowSummary{.id = 2, .unreadCount = 10, .muted = true}});
  });
  EXPECT_EQ(store->owner, std::optional<qint64>(7));
  EXPECT_EQ(store->avatarClears, 1);
  EXPECT_EQ(store->values.value(u"unread.total"_s), u"8"_s);
  EXPECT_EQ(store->values.value(u"tasks.attention"_s), u"1"_s);

  sync->signedOut();
  clock->flushMicrotasks();
  EXPECT_EQ(store->values.value(u"unread.total"_s), u"0"_s);
  EXPECT_EQ(store->values.value(u"tasks.attention"_s), u"0"_s);
}

// Each list change (every message of a busy chat) mirrors the rows again: a cached avatar is transcoded and
// offered once, also to a store that keeps none; one not cached yet is offered once it is.
TEST(AppGroupUnreadSyncTest, OffersEachCachedAvatarOnceAcrossListChanges) {
  auto clock = std::make_shared<foundation::FakeClock>();
  QTemporaryDir dir;
  auto cache = testing::makeTestCacheManager(dir.path(), std::make_shared<testing::FakeFileService>(), clock);
  auto cacheAvatar = [&](const QString& path) {
    runAsync(*clock, [&]() {
      return cache->putFile(u"https://cdn.test/"_s + path, *avatarCacheKey(path, 96),
                            testing::jpegOf(Qt::red));
    });
  };
  auto store = std::make_shared<RecordingAppGroupStore>();
  store->owner = 7;
  auto sync = std::make_shared<AppGroupUnreadSync>(AppGroupUnreadSync::Dependencies{
      .clock = clock,
      .store = store,
      .avatarCache = cache,
      .tokenStore = [] { return std::make_shared<OneTokenStore>(tokenFor(7)); },
  });
  sync->signedIn(/*taskAttention=*/0, /*remainder=*/0);
  cacheAvatar(u"avatars/1/a.jpg"_s);
  auto mirror = [&](qint64 unreadOfFirst) {
    runAsync(*clock, [&]() {
      return sync->mirror(
          {ChatRowSummary{.id = 1, .avatarUrl = u"avatars/1/a.jpg"_s, .unreadCount = unreadOfFirst},
           ChatRowSummary{.id = 2, .avatarUrl = u"avatars/2/b.jpg"_s}});
    });
  };

  for (qint64 unread = 1; unread <= 3; ++unread) mirror(unread);
  EXPECT_EQ(store->avatarWrites, QStringList{u"1"_s});
  EXPECT_EQ(store->values.value(u"unread.total"_s), u"3"_s);

  cacheAvatar(u"avatars/2/b.jpg"_s);
  mirror(4);
  mirror(5);
  EXPECT_EQ(store->avatarWrites, (QStringList{u"1"_s, u"2"_s}));
  EXPECT_EQ(store->values.value(u"unread.total"_s), u"5"_s);
}

// The sync is told of the sign-in again whenever the unread remainder or the task count changes (about once a
// second in a busy chat). A store that never answers back the owner it was given must not have the avatars
// cleared and every cached one transcoded again each time.
TEST(AppGroupUnreadSyncTest, ASignInToldAgainKeepsTheAvatarsOfferedToAStoreThatKeepsNoOwner) {
  auto clock = std::make_shared<foundation::FakeClock>();
  QTemporaryDir dir;
  auto cache = testing::makeTestCacheManager(dir.path(), std::make_shared<testing::FakeFileService>(), clock);
  runAsync(*clock, [&]() {
    return cache->putFile(u"https://cdn.test/avatars/1/a.jpg"_s, *avatarCacheKey(u"avatars/1/a.jpg"_s, 96),
                          testing::jpegOf(Qt::red));
  });
  auto store = std::make_shared<RecordingAppGroupStore>();
  store->keepsNoOwner = true;
  auto sync = std::make_shared<AppGroupUnreadSync>(AppGroupUnreadSync::Dependencies{
      .clock = clock,
      .store = store,
      .avatarCache = cache,
      .tokenStore = [] { return std::make_shared<OneTokenStore>(tokenFor(7)); },
  });
  for (qint64 remainder = 0; remainder < 4; ++remainder) {
    sync->signedIn(/*taskAttention=*/0, remainder);
    runAsync(*clock, [&]() {
      return sync->mirror({ChatRowSummary{.id = 1, .avatarUrl = u"avatars/1/a.jpg"_s, .unreadCount = 1}});
    });
  }
  EXPECT_EQ(store->avatarClears, 1) << "the avatars were cleared on each sign-in step of the same user";
  EXPECT_EQ(store->avatarWrites, QStringList{u"1"_s}) << "the cached avatar was transcoded and offered again";
  EXPECT_EQ(store->values.value(u"unread.total"_s), u"4"_s);

  // Signed out and in again: the next user's reconciliation runs afresh.
  sync->signedOut();
  sync->signedIn(/*taskAttention=*/0, /*remainder=*/0);
  runAsync(*clock, [&]() {
    return sync->mirror({ChatRowSummary{.id = 1, .avatarUrl = u"avatars/1/a.jpg"_s, .unreadCount = 1}});
  });
  EXPECT_EQ(store->avatarClears, 2);
  EXPECT_EQ(store->avatarWrites, (QStringList{u"1"_s, u"1"_s}));
}

}  // namespace
}  // namespace halvoren
