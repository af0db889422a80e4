#include "foundation/ports/fake_secure_storage.h"

#include <gtest/gtest.h>
#include "foundation/testing/run_async.h"

namespace halvoren::foundation {
namespace {

using testing::runAsync;

TEST(FakeSecureStorageTest, FailsOnlyTheChosenOperationAndKeyWithTheGivenError) {
  FakeSecureStorage storage;
  storage.entries[QStringLiteral("k")] = QStringLiteral("v");
  storage.failOn(FakeSecureStorage::Op::Read, QStringLiteral("k"),
                 SecureStorageError(QStringLiteral("Code"), QStringLiteral("msg"), QStringLiteral("det")));
  try {
    runAsync([&]() -> QCoro::Task<> { co_await storage.read(QStringLiteral("k")); });
    FAIL() << "read did not fail";
  } catch (const SecureStorageError& e) {
    EXPECT_EQ(e.code(), QStringLiteral("Code"));
    EXPECT_EQ(e.platformMessage(), QStringLiteral("msg"));
    EXPECT_EQ(e.details(), QStringLiteral("det"));
  }
  auto other = runAsync(
      [&]() -> QCoro::Task<std::optional<QString>> { co_return co_await storage.read(QStringLiteral("x")); });
  EXPECT_EQ(other, std::nullopt);
  runAsync([&]() -> QCoro::Task<> { co_await storage.removeAll(); });
  EXPECT_TRUE(storage.entries.isEmpty());
  EXPECT_EQ(storage.count(FakeSecureStorage::Op::Read), 2);
}

}  // namespace
}  // namespace halvoren::foundation
