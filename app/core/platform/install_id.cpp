#include "app/core/platform/install_id.h"

#include <QtCore/QUuid>

namespace halvoren {
namespace {

const QString kInstallIdKey = QStringLiteral("device.install_id");

QString randomUuidV4() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

}  // namespace

InstallId::InstallId(std::shared_ptr<foundation::SecureStorage> storage, UuidGenerator generate)
    : storage_(std::move(storage)), generate_(generate ? std::move(generate) : UuidGenerator(randomUuidV4)) {}

QCoro::Task<> InstallId::flush() { auto guard = co_await lock_.lock(); }

QCoro::Task<QString> InstallId::getOrCreate() {
  if (cached_) co_return *cached_;
  auto guard = co_await lock_.lock();
  if (cached_) co_return *cached_;
  const auto stored = co_await storage_->read(kInstallIdKey);
  if (stored && !stored->isEmpty()) {
    cached_ = *stored;
    co_return *stored;
  }
  const QString created = generate_();
  co_await storage_->write(kInstallIdKey, created);
  cached_ = created;
  co_return created;
}

}  // namespace halvoren
