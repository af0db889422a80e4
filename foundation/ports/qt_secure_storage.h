// QtSecureStorage: SecureStorage on the desktop's credential store through qtkeychain.
//
// qtkeychain cannot list or delete all entries of a service, so this class keeps an index of the keys it
// wrote in one extra entry and removeAll() deletes through it. The plain-text fallback of qtkeychain is
// always off: when no credential store is reachable (no Secret Service on a headless Linux), every operation
// fails with a SecureStorageError instead of writing secrets to disk.
//
//   auto storage = std::make_shared<QtSecureStorage>(u"Halvoren"_s);
//
// Called on the UI thread; changes on one instance run one at a time, in order, because the key index is read
// and rewritten; reads run side by side unless a change came before them. The credential store itself is
// reached on a thread of the instance's own ("halvoren-keychain"): finding the store's library, connecting to
// the session bus and a slow keyring never hold up the window. Where qtkeychain keeps the entries in the Secret
// Service, a read asks the service first without libsecret (secret_service_text.h) and goes through qtkeychain
// only for what that does not find. Where the stores are reached over the session bus and there is none, every
// operation fails at once, naming the bus (keychain_diagnosis.h), without loading libsecret.
#pragma once
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <memory>
#include "foundation/async/async_mutex.h"
#include "foundation/ports/secure_storage.h"

namespace halvoren::foundation {

namespace detail {
class KeychainThread;
struct KeychainOutcome;
}  // namespace detail

class QtSecureStorage : public SecureStorage {
 public:
  explicit QtSecureStorage(QString service);
  // Stops the keychain thread; operations still running there are dropped unanswered.
  ~QtSecureStorage() override;

  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<> write(QString key, QString value) override;
  QCoro::Task<> remove(QString key) override;
  QCoro::Task<> removeAll() override;
  // Operations run one at a time in the order asked: taking the turn after the last one is waiting for all.
  QCoro::Task<> flush() override;

 private:
  enum class Operation { read, write, remove };
  QCoro::Task<detail::KeychainOutcome> runJob(Operation operation, QString key, QString value = {});
  QCoro::Task<std::optional<QString>> readRaw(QString key);
  QCoro::Task<> writeRaw(QString key, QString value);
  QCoro::Task<> removeRaw(QString key);
  QCoro::Task<QStringList> readIndex();
  QCoro::Task<> updateIndex(QString key, bool present);

  QString service_;
  // Counts a change (write, remove) from its call to its end: while one is counted, reads queue behind it.
  struct ChangeCount {
    explicit ChangeCount(int& count) : count_(count) { ++count_; }
    ~ChangeCount() { --count_; }
    ChangeCount(const ChangeCount&) = delete;
    ChangeCount& operator=(const ChangeCount&) = delete;
    int& count_;
  };

  AsyncMutex mutex_;
  int changes_ = 0;
  QObject uiContext_;  // answers from the keychain thread are delivered through it
  std::unique_ptr<detail::KeychainThread> thread_;
};

}  // namespace halvoren::foundation
