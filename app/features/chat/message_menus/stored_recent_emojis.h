// StoredRecentEmojis: the recently used emojis in the key-value table under "recent", shared with the emoji
// picker: the reaction bar's quick reactions come from it, and a quick reaction counts as one use.
//
//   QStringList bar = co_await store->loadQuickReactionEmojis();       // six emojis, never throws
//   foundation::spawn(store->registerEmojiUsage(u"🔥"_s), kArea);      // never throws
//
// A list that cannot be read gives the defaults (after what was read before the fault); a use that cannot be
// recorded leaves the stored list as it was. UI thread only; keeps the data access object alive.
#pragma once

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QStringList>

#include <memory>

namespace halvoren {

class StoredRecentEmojis {
 public:
  static inline const QString kKey = QStringLiteral("recent");

  explicit StoredRecentEmojis(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

  QCoro::Task<QStringList> loadQuickReactionEmojis();
  QCoro::Task<> registerEmojiUsage(QString emoji);

 private:
  std::shared_ptr<KvDao> kv_;
};

inline const auto storedRecentEmojisProvider =
    foundation::Provider<std::shared_ptr<StoredRecentEmojis>>::keepAlive(
        QStringLiteral("storedRecentEmojisProvider"),
        [](foundation::Ref& ref) { return std::make_shared<StoredRecentEmojis>(ref.watch(kvDaoProvider)); });

}  // namespace halvoren
