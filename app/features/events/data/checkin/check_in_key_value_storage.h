// CheckInKeyValueStorage: the three key-value operations the store of chosen posts needs (read a text, write
// a text, remove a key); the application backs it with the app's key-value table (KvCheckInStorage), tests
// with a map.
//
//   std::optional<QString> text = co_await storage->read(u"events.checkin.targets.12"_s);
//
// Failures of the table pass to the caller. UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class KvDao;

class CheckInKeyValueStorage {
 public:
  virtual ~CheckInKeyValueStorage() = default;
  virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
  virtual QCoro::Task<> write(QString key, QString value) = 0;
  virtual QCoro::Task<> remove(QString key) = 0;
};

// Over KvDao's getString, setString and remove.
std::shared_ptr<CheckInKeyValueStorage> makeKvCheckInStorage(std::shared_ptr<KvDao> kv);

}  // namespace halvoren
