// ctest-label: realtime (work runs on threads of its own)
#include "foundation/ports/qt_secure_storage.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/QUuid>

namespace halvoren::foundation {
namespace {

using testing::runAsync;

TEST(QtSecureStorageTest, AnswersReachTheCallingThreadWithOrWithoutACredentialStore) {
  // A desktop with a credential store reads an absent entry as none; one without fails every operation with a
  // SecureStorageError. Either way the answer comes back on this thread, from the storage's own thread.
  QtSecureStorage storage(QStringLiteral("halvoren-test-") +
                          QUuid::createUuid().toString(QUuid::WithoutBraces));
  for (int attempt = 0; attempt < 2; ++attempt) {
    QThread* answeredOn = nullptr;
    std::optional<QString> value = QStringLiteral("unset");
    bool failed = false;
    runAsync([&]() -> QCoro::Task<> {
      try {
        value = co_await storage.read(QStringLiteral("absent"));
      } catch (const SecureStorageError&) {
        failed = true;
      }
      answeredOn = QThread::currentThread();
    });
    EXPECT_EQ(answeredOn, QCoreApplication::instance()->thread()) << attempt;
    if (!failed) {
      EXPECT_EQ(value, std::nullopt) << attempt;
    }
  }
}

}  // namespace
}  // namespace halvoren::foundation
