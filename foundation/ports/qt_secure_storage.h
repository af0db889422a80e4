// QtSecureStorage: SecureStorage on the desktop's credential store through qtkeychain.
//
// qtkeychain cannot list or delete all entries of a service, so this class keeps an index of the keys it
// wrote in one extra entry and removeAll() deletes through it. The plain-text fallback of qtkeychain is
// always off: when no credential store is reachable (no Secret Service on a headless Linux), every operation
// fails with a SecureStorageError instead of writing secrets to disk.
//
//   auto storage = std::make_shared<QtSecureStorage>(u"Halvoren"_s);
//
// UI thread only; operations on one instance run one at a time, because the key index is read and rewritten.
#pragma once
#include "foundation/async/async_mutex.h"
#include "foundation/ports/secure_storage.h"
#include <QtCore/QStringList>

namespace halvoren::foundation {

class QtSecureStorage : public SecureStorage {
 public:
  explicit QtSecureStorage(QString service);

  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<> write(QString key, QString value) override;
  QCoro::Task<> remove(QString key) override;
  QCoro::Task<> removeAll() override;

 private:
  QCoro::Task<std::optional<QString>> readRaw(QString key);
  QCoro::Task<> writeRaw(QString key, QString value);
  QCoro::Task<> removeRaw(QString key);
  QCoro::Task<QStringList> readIndex();
  QCoro::Task<> updateIndex(QString key, bool present);

  QString service_;
  AsyncMutex mutex_;
};

}  // namespace halvoren::foundation
