// ctest-label: realtime (a private session bus, on real time)
#include "foundation/ports/keychain_diagnosis.h"

#include "tests/support/notifications/private_session_bus.h"

#include <gtest/gtest.h>

#include <QtDBus/QDBusConnection>

namespace halvoren::foundation {
namespace {

// A desktop whose session bus answers is not told that it has none: the credential store is asked, and its
// failure is diagnosed on the bus (the test's own bus has no keyring service on it).
TEST(KeychainDiagnosisWithBusTest, ADesktopWithASessionBusIsAskedAndToldWhatTheBusLacks) {
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN)
  GTEST_SKIP() << "the credential store is not a D-Bus service here";
#else
  halvoren::testing::PrivateSessionBus bus;
  if (bus.address().isEmpty()) GTEST_SKIP() << "no dbus-daemon: scripts/install-deps installs it";
  qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toLocal8Bit());
  if (!QDBusConnection::sessionBus().isConnected())
    GTEST_SKIP() << "this process made its session bus connection before the suite; run the suite alone "
                    "(ctest does)";
  const QString unreachable = keychainUnreachableCause();
  EXPECT_TRUE(unreachable.isEmpty()) << "told a desktop with a session bus: " << unreachable.toStdString();
  const QString diagnosis = diagnoseKeychainFailure();
  EXPECT_TRUE(diagnosis.contains(QStringLiteral("no keyring service on the session bus")))
      << diagnosis.toStdString();
  EXPECT_FALSE(diagnosis.contains(QStringLiteral("D-Bus session bus"))) << diagnosis.toStdString();
#endif
}

}  // namespace
}  // namespace halvoren::foundation
