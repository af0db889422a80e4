// KeyringSession: a D-Bus session bus of its own with an unlocked gnome-keyring on it, kept while the object
// lives: the desktop's credential store for a test or a benchmark. The daemon keeps its keyrings under the
// given environment's XDG_DATA_HOME (or HOME); the first session there creates the login keyring with
// `password`, later ones unlock it.
//
//   KeyringSession keyring(environment, u"secret"_s);
//   if (keyring.address().isEmpty()) GTEST_SKIP() << "no keyring";
//   qputenv("DBUS_SESSION_BUS_ADDRESS", keyring.address().toUtf8());   // before this process's first D-Bus use
//
// address() is empty when dbus-run-session or gnome-keyring-daemon is missing (scripts/install-deps installs
// both) or the session did not start within 10 s. Blocking; one thread.
#pragma once

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>

namespace halvoren::testing {

class KeyringSession {
 public:
  KeyringSession(QProcessEnvironment environment, const QString& password);
  ~KeyringSession();
  KeyringSession(const KeyringSession&) = delete;
  KeyringSession& operator=(const KeyringSession&) = delete;

  // Whether both programs the session needs are installed.
  static bool toolsPresent();
  const QString& address() const { return address_; }

 private:
  QProcess process_;
  QString address_;
};

}  // namespace halvoren::testing
