#include "foundation/ports/fallback_secure_storage.h"

namespace halvoren::foundation {

FallbackSecureStorage::FallbackSecureStorage(std::shared_ptr<SecureStorage> system,
                                             FallbackCallback onFallback)
    : system_(std::move(system)), onFallback_(std::move(onFallback)) {}

QCoro::Task<std::optional<QString>> FallbackSecureStorage::read(QString key) {
  co_return co_await run(Op::read, std::move(key), QString());
}

QCoro::Task<> FallbackSecureStorage::write(QString key, QString value) {
  co_await run(Op::write, std::move(key), std::move(value));
}

QCoro::Task<> FallbackSecureStorage::remove(QString key) {
  co_await run(Op::remove, std::move(key), QString());
}

QCoro::Task<> FallbackSecureStorage::removeAll() { co_await run(Op::removeAll, QString(), QString()); }

QCoro::Task<> FallbackSecureStorage::flush() {
  if (!inMemory_) co_await system_->flush();
}

QCoro::Task<std::optional<QString>> FallbackSecureStorage::run(Op op, QString key, QString value) {
  if (!inMemory_) {
    std::exception_ptr failure;
    try {
      switch (op) {
        case Op::read:
          co_return co_await system_->read(key);
        case Op::write:
          co_await system_->write(key, value);
          break;
        case Op::remove:
          co_await system_->remove(key);
          break;
        case Op::removeAll:
          co_await system_->removeAll();
          break;
      }
    } catch (const SecureStorageError&) {
      failure = std::current_exception();
    }
    if (!failure) co_return std::nullopt;
    // Another operation may have failed while this one waited: the callback runs for the first only.
    if (!inMemory_) fallBack(failure);
  }
  co_return inMemoryRun(op, key, value);
}

std::optional<QString> FallbackSecureStorage::inMemoryRun(Op op, const QString& key, const QString& value) {
  switch (op) {
    case Op::read: {
      const auto it = memory_.constFind(key);
      if (it == memory_.constEnd()) return std::nullopt;
      return *it;
    }
    case Op::write:
      memory_.insert(key, value);
      break;
    case Op::remove:
      memory_.remove(key);
      break;
    case Op::removeAll:
      memory_.clear();
      break;
  }
  return std::nullopt;
}

void FallbackSecureStorage::fallBack(std::exception_ptr cause) {
  inMemory_ = true;
  if (onFallback_) onFallback_(cause);
}

}  // namespace halvoren::foundation
