// FallbackSecureStorage: the system's secure storage, or memory for the rest of the run once that storage is
// missing or refuses.
//
// A desktop without a credential store (no Secret Service on a minimal Linux desktop or a terminal server),
// or one whose user declines the keyring's prompt, fails every operation. The client must still sign in, and
// must never write a secret in the clear: from the first failure on, every entry lives in this object's
// memory only and is gone when the process ends. `onFallback` is called once, with the failure that caused
// it, so that the host can print the cause and tell the user that the sign-in will not be remembered. The
// operation that failed is answered from memory as well (a read finds none), so callers never see the
// failure.
//
//   auto storage = std::make_shared<FallbackSecureStorage>(std::make_shared<QtSecureStorage>(u"Halvoren"_s),
//       [](std::exception_ptr cause) { … });
//   co_await storage->write(u"device.install_id"_s, id);   // in the keyring, or in memory after a failure
//
// Only SecureStorageError switches to memory; any other exception passes through. Once in memory the system's
// storage is not asked again during this run (asking again would show a declined prompt again). UI thread
// only; must outlive the operations it starts.
#pragma once
#include <QtCore/QMap>
#include <exception>
#include <functional>
#include <memory>
#include "foundation/ports/secure_storage.h"

namespace halvoren::foundation {

class FallbackSecureStorage : public SecureStorage {
 public:
  using FallbackCallback = std::function<void(std::exception_ptr cause)>;

  FallbackSecureStorage(std::shared_ptr<SecureStorage> system, FallbackCallback onFallback);

  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<> write(QString key, QString value) override;
  QCoro::Task<> remove(QString key) override;
  QCoro::Task<> removeAll() override;
  QCoro::Task<> flush() override;

  // Whether entries are kept in memory for this run only.
  bool inMemory() const { return inMemory_; }

 private:
  enum class Op { read, write, remove, removeAll };
  QCoro::Task<std::optional<QString>> run(Op op, QString key, QString value);
  std::optional<QString> inMemoryRun(Op op, const QString& key, const QString& value);
  void fallBack(std::exception_ptr cause);

  std::shared_ptr<SecureStorage> system_;
  FallbackCallback onFallback_;
  bool inMemory_ = false;
  QMap<QString, QString> memory_;
};

}  // namespace halvoren::foundation
