// ctest-label: realtime (work runs on threads of its own)
#include "foundation/ports/qt_secure_storage.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QUuid>
#include <QtDBus/QDBusConnection>

#include <functional>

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

bool libsecretLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libsecret-1.so");
}

// Where the desktop's credential stores are reached over the session bus, a process without one is told so at
// once, in words that name the bus, and never loads libsecret to find out.
TEST(QtSecureStorageWithoutBusTest, EveryOperationFailsNamingTheMissingBusWithoutLoadingLibsecret) {
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN)
  GTEST_SKIP() << "the credential store is not a D-Bus service here";
#else
  QTemporaryDir dir;
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.filePath(QStringLiteral("no-bus")).toLocal8Bit());
  if (QDBusConnection::sessionBus().isConnected() || libsecretLoaded())
    GTEST_SKIP() << "this process used the session bus or libsecret before the suite; run the suite alone "
                    "(ctest does)";
  QtSecureStorage storage(QStringLiteral("halvoren-test-") +
                          QUuid::createUuid().toString(QUuid::WithoutBraces));
  struct Operation {
    const char* name;
    std::function<QCoro::Task<>()> run;
  };
  const Operation operations[] = {
      {"read", [&]() -> QCoro::Task<> { co_await storage.read(QStringLiteral("auth.tokens.v2")); }},
      {"write",
       [&]() -> QCoro::Task<> { co_await storage.write(QStringLiteral("device.install_id"), "0b0c"); }},
      {"remove", [&]() -> QCoro::Task<> { co_await storage.remove(QStringLiteral("device.install_id")); }},
  };
  for (const Operation& operation : operations) {
    SCOPED_TRACE(operation.name);
    std::optional<SecureStorageError> failure;
    runAsync([&]() -> QCoro::Task<> {
      try {
        co_await operation.run();
      } catch (const SecureStorageError& error) {
        failure = error;
      }
    });
    if (!failure) {
      ADD_FAILURE() << "the operation did not fail";
      continue;
    }
    EXPECT_EQ(failure->code(), QStringLiteral("5"));
    EXPECT_TRUE(failure->message().startsWith(QStringLiteral("the D-Bus session bus cannot be reached")))
        << failure->message().toStdString();
  }
  EXPECT_FALSE(libsecretLoaded()) << "libsecret was loaded to learn that there is no session bus";
#endif
}

}  // namespace
}  // namespace halvoren::foundation
