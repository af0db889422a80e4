// RecentEmojisRecord: the row of the key-value table that holds the recently used emojis, under "recent", as
// the text the composer's StoredRecentEmojis encodes and decodes; this class only reads and writes it.
//
//   auto record = container.read(recentEmojisRecordProvider);
//   std::optional<QString> text = co_await record->read();   // none: nothing stored yet
//   co_await record->write(encoded);
//
// Catches nothing: a failure of the table reaches the caller. UI thread only; keeps the data access object
// alive.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class KvDao;

class RecentEmojisRecord {
 public:
  static inline const QString kKey = QStringLiteral("recent");

  explicit RecentEmojisRecord(std::shared_ptr<KvDao> kv);

  QCoro::Task<std::optional<QString>> read() const;
  QCoro::Task<> write(QString text) const;

 private:
  std::shared_ptr<KvDao> kv_;
};

// Kept for the container's life, over the shared key-value table.
extern const foundation::Provider<std::shared_ptr<RecentEmojisRecord>> recentEmojisRecordProvider;

}  // namespace halvoren
