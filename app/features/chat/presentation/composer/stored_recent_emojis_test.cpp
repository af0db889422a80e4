// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/presentation/composer/stored_recent_emojis.h"
#include "app/features/chat/presentation/composer/recent_emojis.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <chrono>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class StoredRecentEmojisTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    kv_ = std::make_shared<KvDao>(db_, clock_);
    store_ = std::make_shared<StoredRecentEmojis>(std::make_shared<RecentEmojisRecord>(kv_));
  }
  void TearDown() override { closeDatabase(db_); }

  std::optional<QString> stored() {
    return foundation::testing::runAsync([this]() -> QCoro::Task<std::optional<QString>> {
      co_return co_await kv_->getString(RecentEmojisRecord::kKey);
    });
  }
  void use(const QString& emoji) {
    foundation::testing::runAsync(
        [this, emoji]() -> QCoro::Task<> { co_await store_->registerEmojiUsage(emoji); });
  }
  QStringList quick() {
    return foundation::testing::runAsync(
        [this]() -> QCoro::Task<QStringList> { co_return co_await store_->loadQuickReactionEmojis(); });
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<StoredRecentEmojis> store_;
};

TEST_F(StoredRecentEmojisTest, UsesAreKeptUnderRecentAndLeadTheQuickBar) {
  EXPECT_EQ(quick(), defaultQuickReactions());
  use(u"🔥"_s);
  use(u"🎉"_s);
  use(u"🔥"_s);
  EXPECT_EQ(quick(), (QStringList{u"🔥"_s, u"🎉"_s, u"👍"_s, u"❤️"_s, u"😂"_s, u"😮"_s}));
  EXPECT_EQ(decodeRecentEmojis(stored()),
            (QList<RecentEmoji>{{u"🔥"_s, QString(), false, 2}, {u"🎉"_s, QString(), false, 1}}));
}

TEST_F(StoredRecentEmojisTest, AnUnreadableListIsLeftAsItWasAndTheBarShowsTheDefaults) {
  foundation::testing::runAsync(
      [this]() -> QCoro::Task<> { co_await kv_->setString(RecentEmojisRecord::kKey, u"{broken"_s); });
  use(u"🔥"_s);
  EXPECT_EQ(stored(), u"{broken"_s);
  EXPECT_EQ(quick(), defaultQuickReactions());
}

TEST_F(StoredRecentEmojisTest, ThePickersUsesLandInTheSameListAsTheQuickBars) {
  using namespace std::chrono_literals;
  const auto pickerList = [this] {
    return foundation::testing::runAsync(
        [this]() -> QCoro::Task<QStringList> { co_return co_await store_->recentEmojis(); });
  };
  const auto opensOn = [this] {
    return foundation::testing::runAsync(
        [this]() -> QCoro::Task<EmojiCategory> { co_return co_await resolveInitialEmojiCategory(store_); });
  };
  EXPECT_EQ(opensOn(), EmojiCategory::smileys);
  use(u"🔥"_s);
  store_->recordUse(u"🎉"_s);  // as the picker counts a pick: written in the background
  store_->recordUse(u"🎉"_s);
  ASSERT_TRUE(foundation::testing::spinUntil(
      [this] { return decodeRecentEmojis(stored()).value(0).counter == 2; }, 10s));
  EXPECT_EQ(pickerList(), (QStringList{u"🎉"_s, u"🔥"_s}));
  EXPECT_EQ(quick().mid(0, 2), (QStringList{u"🎉"_s, u"🔥"_s}));
  EXPECT_EQ(opensOn(), EmojiCategory::recent);
}

}  // namespace
}  // namespace halvoren
