#include "tests/keyring/keyring_session.h"

#include <QtCore/QStandardPaths>

namespace halvoren::testing {

bool KeyringSession::toolsPresent() {
  return !QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty();
}

KeyringSession::KeyringSession(QProcessEnvironment environment, const QString& password) {
  if (!toolsPresent()) return;
  environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  // The password reaches the daemon through its input, never a command line.
  environment.insert(QStringLiteral("HALVOREN_TEST_KEYRING_PASSWORD"), password);
  process_.setProcessEnvironment(environment);
  // The bus's address on the first line; `cat` holds the session open until its input closes.
  process_.start(QStringLiteral("dbus-run-session"),
                 {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                  QStringLiteral("printf %s \"$HALVOREN_TEST_KEYRING_PASSWORD\" | "
                                 "gnome-keyring-daemon --unlock --components=secrets >/dev/null && "
                                 "echo \"$DBUS_SESSION_BUS_ADDRESS\" && exec cat")});
  if (!process_.waitForStarted(10000)) return;
  while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
  }
  address_ = QString::fromUtf8(process_.readLine().trimmed());
}

KeyringSession::~KeyringSession() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.closeWriteChannel();
  if (!process_.waitForFinished(5000)) {
    process_.kill();
    process_.waitForFinished();
  }
}

}  // namespace halvoren::testing
