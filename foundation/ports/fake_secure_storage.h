// FakeSecureStorage: an in-memory SecureStorage for tests, which counts calls and fails on demand.
//
//   auto storage = std::make_shared<FakeSecureStorage>();
//   storage->entries[u"auth.tokens.v2"_s] = u"{...}"_s;
//   storage->failOn(FakeSecureStorage::Op::Read, u"auth.tokens.v2"_s,
//                   SecureStorageError(u"Unexpected"_s, u"BAD_DECRYPT"_s));
//   … co_await storage->read(…) throws that error until clearFailures() …
//
// Operations complete without suspending, like a storage that answers at once, unless hold() was called:
// then they wait until release(), which lets tests start several operations that overlap. UI thread only.
#pragma once
#include <QtCore/QList>
#include <QtCore/QMap>
#include "foundation/async/completer.h"
#include "foundation/ports/secure_storage.h"

namespace halvoren::foundation {

class FakeSecureStorage : public SecureStorage {
 public:
  enum class Op { Read, Write, Remove, RemoveAll };
  struct Call {
    Op op;
    QString key;  // empty for RemoveAll
    bool operator==(const Call&) const = default;
  };

  QCoro::Task<std::optional<QString>> read(QString key) override;
  QCoro::Task<> write(QString key, QString value) override;
  QCoro::Task<> remove(QString key) override;
  QCoro::Task<> removeAll() override;

  // Makes every `op` on `key` (any key when empty) throw `error` until clearFailures().
  void failOn(Op op, const QString& key, SecureStorageError error);
  void clearFailures() { failures_.clear(); }
  int count(Op op, const QString& key = {}) const;
  void hold();
  void release();

  QMap<QString, QString> entries;
  QList<Call> calls;

 private:
  struct Failure {
    Op op;
    QString key;
    SecureStorageError error;
  };
  QCoro::Task<> enter(Op op, QString key);
  std::optional<Completer<void>> gate_;
  QList<Failure> failures_;
};

}  // namespace halvoren::foundation
