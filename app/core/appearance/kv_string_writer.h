// KvStringWriter: the writes a settings controller makes to the key-value table: store a text under a key,
// remove a key. KvDao implements it; tests use a recording fake.
//
//   co_await writer->setString(u"settings.theme_mode"_s, u"dark"_s);
//   co_await writer->remove(u"settings.font_scale"_s);
//
// UI thread only. A failed write throws (the controller lets it reach its caller).
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>

namespace halvoren {

class KvStringWriter {
 public:
  virtual ~KvStringWriter() = default;
  // Inserts or overwrites the row of `key`.
  virtual QCoro::Task<> setString(QString key, QString value) = 0;
  // Deletes the row of `key`; nothing happens when it is absent.
  virtual QCoro::Task<> remove(QString key) = 0;
};

}  // namespace halvoren
