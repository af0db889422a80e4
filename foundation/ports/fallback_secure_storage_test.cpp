#include "foundation/ports/fallback_secure_storage.h"

#include "foundation/async/shared_future.h"
#include "foundation/ports/fake_secure_storage.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using testing::runAsync;
using Op = FakeSecureStorage::Op;

const QString kId = QStringLiteral("device.install_id");

QCoro::Task<> writeTo(FallbackSecureStorage* storage, QString key, QString value) {
  co_await storage->write(std::move(key), std::move(value));
}

class FallbackSecureStorageTest : public ::testing::Test {
 protected:
  std::optional<QString> read(const QString& key) {
    return runAsync([&]() -> QCoro::Task<std::optional<QString>> { co_return co_await storage.read(key); });
  }
  void write(const QString& key, const QString& value) {
    runAsync([&]() -> QCoro::Task<> { co_await storage.write(key, value); });
  }
  void refuseEverything() {
    for (Op op : {Op::Read, Op::Write, Op::Remove, Op::RemoveAll}) {
      system->failOn(
          op, {}, SecureStorageError(QStringLiteral("7"), QStringLiteral("no keyring service on the bus")));
    }
  }

  std::shared_ptr<FakeSecureStorage> system = std::make_shared<FakeSecureStorage>();
  QStringList causes;
  FallbackSecureStorage storage{system,
                                [this](std::exception_ptr cause) { causes << describeException(cause); }};
};

TEST_F(FallbackSecureStorageTest, AWorkingStoreGetsEveryOperationAndMemoryStaysUnused) {
  write(kId, QStringLiteral("id-1"));
  EXPECT_EQ(read(kId), QStringLiteral("id-1"));
  runAsync([&]() -> QCoro::Task<> { co_await storage.remove(kId); });
  EXPECT_EQ(read(kId), std::nullopt);
  EXPECT_FALSE(storage.inMemory());
  EXPECT_TRUE(causes.isEmpty());
  EXPECT_EQ(system->calls.size(), 4);
}

TEST_F(FallbackSecureStorageTest, AStoreThatRefusesIsReplacedByMemoryForTheRunAfterOneReport) {
  refuseEverything();
  EXPECT_EQ(read(kId), std::nullopt) << "the failing read is answered, as absent";
  ASSERT_EQ(causes.size(), 1);
  EXPECT_EQ(causes[0], QStringLiteral("no keyring service on the bus"));
  EXPECT_TRUE(storage.inMemory());

  const qsizetype asked = system->calls.size();
  write(kId, QStringLiteral("id-1"));
  write(QStringLiteral("auth.tokens.v2"), QStringLiteral("{}"));
  EXPECT_EQ(read(kId), QStringLiteral("id-1"));
  runAsync([&]() -> QCoro::Task<> { co_await storage.remove(kId); });
  EXPECT_EQ(read(kId), std::nullopt);
  EXPECT_EQ(read(QStringLiteral("auth.tokens.v2")), QStringLiteral("{}"));
  runAsync([&]() -> QCoro::Task<> { co_await storage.removeAll(); });
  EXPECT_EQ(read(QStringLiteral("auth.tokens.v2")), std::nullopt);

  EXPECT_EQ(system->calls.size(), asked)
      << "a store that refused is not asked again (its prompt would come back)";
  EXPECT_TRUE(system->entries.isEmpty());
  EXPECT_EQ(causes.size(), 1);
}

TEST_F(FallbackSecureStorageTest, AFailingWriteKeepsItsValueAndOperationsFailingTogetherReportOnce) {
  write(kId, QStringLiteral("kept-in-the-keyring"));
  system->hold();
  refuseEverything();
  SharedFuture<void> first(writeTo(&storage, QStringLiteral("a"), QStringLiteral("1")));
  SharedFuture<void> second(writeTo(&storage, QStringLiteral("b"), QStringLiteral("2")));
  system->release();
  runAsync([&]() -> QCoro::Task<> {
    co_await first;
    co_await second;
  });
  EXPECT_EQ(causes.size(), 1);
  EXPECT_EQ(read(QStringLiteral("a")), QStringLiteral("1"));
  EXPECT_EQ(read(QStringLiteral("b")), QStringLiteral("2"));
  EXPECT_EQ(system->entries.value(kId), QStringLiteral("kept-in-the-keyring"));
}

}  // namespace
}  // namespace halvoren::foundation
