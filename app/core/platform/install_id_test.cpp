#include "app/core/platform/install_id.h"

#include <gtest/gtest.h>
#include <QtCore/QRegularExpression>
#include "app/core/platform/secure_device_identity_service.h"
#include "foundation/async/shared_future.h"
#include "foundation/json/json.h"
#include "foundation/ports/fake_secure_storage.h"
#include "foundation/testing/run_async.h"

namespace halvoren {
namespace {

using foundation::FakeSecureStorage;
using foundation::SecureStorageError;
using foundation::SharedFuture;
using foundation::testing::runAsync;
using Op = FakeSecureStorage::Op;

const QString kKey = QStringLiteral("device.install_id");

QString getOrCreate(InstallId& id) {
  return runAsync([&]() -> QCoro::Task<QString> { co_return co_await id.getOrCreate(); });
}

TEST(InstallIdTest, CreatesAVersion4UuidOnceAndKeepsItAcrossRestarts) {
  auto storage = std::make_shared<FakeSecureStorage>();
  InstallId first(storage);
  const QString id = getOrCreate(first);
  static const QRegularExpression v4(
      QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
  EXPECT_TRUE(v4.match(id).hasMatch()) << id.toStdString();
  EXPECT_EQ(storage->entries.value(kKey), id);
  EXPECT_EQ(getOrCreate(first), id);

  InstallId afterRestart(storage);
  EXPECT_EQ(getOrCreate(afterRestart), id);
  EXPECT_EQ(storage->count(Op::Write), 1);
}

TEST(InstallIdTest, AStoredEmptyTextIsReplaced) {
  auto storage = std::make_shared<FakeSecureStorage>();
  storage->entries[kKey] = QString();
  InstallId id(storage, [] { return QStringLiteral("new-id"); });
  EXPECT_EQ(getOrCreate(id), QStringLiteral("new-id"));
  EXPECT_EQ(storage->entries.value(kKey), QStringLiteral("new-id"));
}

TEST(InstallIdTest, ConcurrentFirstCallsCreateOneId) {
  auto storage = std::make_shared<FakeSecureStorage>();
  int generated = 0;
  InstallId id(storage, [&] { return QStringLiteral("id-%1").arg(++generated); });
  storage->hold();
  auto ids = runAsync([&]() -> QCoro::Task<std::pair<QString, QString>> {
    SharedFuture<QString> a(id.getOrCreate());
    SharedFuture<QString> b(id.getOrCreate());
    storage->release();
    const QString first = co_await a;
    // The second waits for the lock; the gate is gone by then.
    const QString second = co_await b;
    co_return std::pair{first, second};
  });
  EXPECT_EQ(ids.first, QStringLiteral("id-1"));
  EXPECT_EQ(ids.second, ids.first);
  EXPECT_EQ(generated, 1);
  EXPECT_EQ(storage->count(Op::Read), 1);
  EXPECT_EQ(storage->count(Op::Write), 1);
}

TEST(InstallIdTest, AStorageFailureIsPassedOnAndNothingIsCached) {
  auto storage = std::make_shared<FakeSecureStorage>();
  storage->failOn(Op::Write, kKey, SecureStorageError(QStringLiteral("5"), QStringLiteral("no backend")));
  InstallId id(storage, [] { return QStringLiteral("id-1"); });
  EXPECT_THROW(getOrCreate(id), SecureStorageError);
  storage->clearFailures();
  EXPECT_EQ(getOrCreate(id), QStringLiteral("id-1"));
  EXPECT_EQ(storage->count(Op::Read), 2);
}

TEST(SecureDeviceIdentityServiceTest, NamesAreTrimmedClampedOrReplaced) {
  struct Case {
    QString computer;
    QString os;
    QString name;
    std::optional<QString> osVersion;
  };
  const Case cases[] = {
      {QStringLiteral("  office-pc "), QStringLiteral(" Debian GNU/Linux 12 "), QStringLiteral("office-pc"),
       QStringLiteral("Debian GNU/Linux 12")},
      {QStringLiteral("   "), QString(), QStringLiteral("Windows"), std::nullopt},
      {QString(300, u'n'), QString(60, u'o'), QString(255, u'n'), QString(50, u'o')},
  };
  for (const auto& c : cases) {
    auto storage = std::make_shared<FakeSecureStorage>();
    SecureDeviceIdentityService service(storage, nullptr, [&] { return SystemDeviceInfo{c.computer, c.os}; });
    const auto identity =
        runAsync([&]() -> QCoro::Task<DeviceIdentity> { co_return co_await service.resolve(); });
    EXPECT_EQ(identity.deviceName, c.name);
    EXPECT_EQ(identity.osVersion, c.osVersion);
    EXPECT_EQ(identity.deviceId, storage->entries.value(kKey));
  }
}

TEST(SecureDeviceIdentityServiceTest, AnUnreadableSystemGivesTheFallbackAndTheDeviceBlockOmitsTheOs) {
  auto storage = std::make_shared<FakeSecureStorage>();
  auto installId = std::make_shared<InstallId>(storage, [] { return QStringLiteral("id-1"); });
  SecureDeviceIdentityService service(
      storage, installId, []() -> SystemDeviceInfo { throw std::runtime_error("no device info"); });
  const auto identity =
      runAsync([&]() -> QCoro::Task<DeviceIdentity> { co_return co_await service.resolve(); });
  EXPECT_EQ(identity, (DeviceIdentity{QStringLiteral("id-1"), QStringLiteral("Windows"),
                                      api::DeviceInfoPlatformEnum::DESKTOP, std::nullopt}));
  const auto json = identity.toDeviceInfo().toJson();
  EXPECT_EQ(
      QString::fromStdString(json.dump()),
      QStringLiteral(R"({"deviceId":"id-1","deviceName":"Windows","platform":"DESKTOP","client":"APP"})"));
}

}  // namespace
}  // namespace halvoren
