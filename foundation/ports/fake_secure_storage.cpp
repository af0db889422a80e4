#include "foundation/ports/fake_secure_storage.h"

namespace halvoren::foundation {

void FakeSecureStorage::hold() {
  if (!gate_) gate_.emplace();
}

void FakeSecureStorage::release() {
  if (auto gate = std::exchange(gate_, std::nullopt)) gate->complete();
}

QCoro::Task<> FakeSecureStorage::enter(Op op, QString key) {
  calls.append({op, key});
  if (gate_) {
    auto future = gate_->future();
    co_await future;
  }
  for (const auto& f : failures_) {
    if (f.op == op && (f.key.isEmpty() || f.key == key)) throw f.error;
  }
}

QCoro::Task<std::optional<QString>> FakeSecureStorage::read(QString key) {
  co_await enter(Op::Read, key);
  auto it = entries.constFind(key);
  if (it == entries.constEnd()) co_return std::nullopt;
  co_return *it;
}

QCoro::Task<> FakeSecureStorage::write(QString key, QString value) {
  co_await enter(Op::Write, key);
  entries.insert(key, value);
  co_return;
}

QCoro::Task<> FakeSecureStorage::remove(QString key) {
  co_await enter(Op::Remove, key);
  entries.remove(key);
  co_return;
}

QCoro::Task<> FakeSecureStorage::removeAll() {
  co_await enter(Op::RemoveAll, {});
  entries.clear();
  co_return;
}

void FakeSecureStorage::failOn(Op op, const QString& key, SecureStorageError error) {
  failures_.append({op, key, std::move(error)});
}

int FakeSecureStorage::count(Op op, const QString& key) const {
  int n = 0;
  for (const auto& c : calls) n += (c.op == op && (key.isEmpty() || c.key == key)) ? 1 : 0;
  return n;
}

}  // namespace halvoren::foundation
