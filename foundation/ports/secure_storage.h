// SecureStorage: the system's secure credential storage, as the four operations the client needs.
//
// Entries are text values under text keys, all in one application-wide store, so removeAll() empties every
// secure entry the client ever wrote (tokens, install id, flags). A failure is a SecureStorageError.
//
//   std::optional<QString> id = co_await storage->read(u"device.install_id"_s);
//   co_await storage->write(u"device.install_id"_s, newId);
//
// QtSecureStorage is the real one (qtkeychain); FakeSecureStorage is the in-memory one for tests.
// UI thread only; held as std::shared_ptr by its users, and must outlive the operations they start.
#pragma once
#include <QtCore/QString>
#include <optional>
#include "foundation/async/error.h"
#include "foundation/async/task.h"

namespace halvoren::foundation {

// A failure of the platform storage: a code, and optionally a message and details, as the platform gave them.
class SecureStorageError : public Error {
 public:
  explicit SecureStorageError(QString code, std::optional<QString> message = {},
                              std::optional<QString> details = {})
      : Error(message.value_or(code)),
        code_(std::move(code)),
        message_(std::move(message)),
        details_(std::move(details)) {}
  const QString& code() const { return code_; }
  const std::optional<QString>& platformMessage() const { return message_; }
  const std::optional<QString>& details() const { return details_; }

 private:
  QString code_;
  std::optional<QString> message_;
  std::optional<QString> details_;
};

class SecureStorage {
 public:
  virtual ~SecureStorage() = default;
  // The entry's text, or none when it is absent.
  virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
  virtual QCoro::Task<> write(QString key, QString value) = 0;
  // Removing an absent entry succeeds.
  virtual QCoro::Task<> remove(QString key) = 0;
  // Removes every entry of the application.
  virtual QCoro::Task<> removeAll() = 0;
  // Completes once every operation asked for before it has finished (a storage that answers at once has none
  // running). The host awaits it, bounded, before it quits, so that a save in flight is not dropped.
  virtual QCoro::Task<> flush() { co_return; }
};

}  // namespace halvoren::foundation
