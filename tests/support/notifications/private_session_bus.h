// PrivateSessionBus: a D-Bus session bus of the test's own (dbus-daemon with no service files: nothing starts
// on demand), kept while the object lives, so that a test can put services on it and talk to them without
// touching the desktop's bus.
//
//   PrivateSessionBus bus;
//   if (bus.address().isEmpty()) GTEST_SKIP() << "no dbus-daemon";
//   QDBusConnection server = QDBusConnection::connectToBus(bus.address(), u"server"_s);
//
// address() is empty when dbus-daemon is missing (scripts/install-deps installs it) or did not answer within
// 10 s. Blocking; one thread.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace halvoren::testing {

// The configuration of a session bus with no service files (nothing starts on demand) that listens at
// `listenAddress` ("unix:dir=…", "unix:tmpdir=/tmp"), for dbus-daemon or dbus-run-session's --config-file.
QByteArray sessionBusConfig(const QString& listenAddress);

class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  const QString& address() const { return address_; }

 private:
  QTemporaryDir dir_;
  QProcess daemon_;
  QString address_;
};

}  // namespace halvoren::testing
