// StoredRecentEmojis: the recently used emojis, kept in their key-value row (RecentEmojisRecord): the emoji
// picker's store (recentEmojiStoreProvider), which the reaction bar shares: its quick reactions come from it,
// and a quick reaction counts as one use.
//
//   QStringList bar = co_await store->loadQuickReactionEmojis();       // six emojis, never throws
//   foundation::spawn(store->registerEmojiUsage(u"🔥"_s), kArea);      // never throws
//   QStringList recent = co_await store->recentEmojis();               // the picker's list; throws
//
// A list that cannot be read gives the defaults (after what was read before the fault); a use that cannot be
// recorded leaves the stored list as it was. UI thread only; keeps the record alive.
#pragma once

#include "app/features/chat/data/recent_emojis_record.h"
#include "app/features/chat/presentation/composer/emoji_picker_config.h"

#include "foundation/async/async_mutex.h"
#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QStringList>

#include <memory>

namespace halvoren {

class StoredRecentEmojis final : public RecentEmojiStore,
                                 public std::enable_shared_from_this<StoredRecentEmojis> {
 public:
  explicit StoredRecentEmojis(std::shared_ptr<const RecentEmojisRecord> record)
      : record_(std::move(record)) {}

  QCoro::Task<QStringList> loadQuickReactionEmojis();
  QCoro::Task<> registerEmojiUsage(QString emoji);

  // The picker's view: the stored emojis, most used first, up to the first entry that cannot be read; a
  // store that cannot be read throws. A use is written in the background; uses are written one at a time,
  // so that quick picks all count. Held by a shared_ptr (recordUse keeps the store alive while it writes).
  QCoro::Task<QStringList> recentEmojis() override;
  void recordUse(const QString& emoji) override;

 private:
  static QCoro::Task<> recordUseHeld(std::shared_ptr<StoredRecentEmojis> self, QString emoji);

  std::shared_ptr<const RecentEmojisRecord> record_;
  foundation::AsyncMutex writing_;
};

extern const foundation::Provider<std::shared_ptr<StoredRecentEmojis>> storedRecentEmojisProvider;

// Where the emoji picker reads and counts the recently used emoji.
extern const foundation::Provider<std::shared_ptr<RecentEmojiStore>> recentEmojiStoreProvider;

}  // namespace halvoren
