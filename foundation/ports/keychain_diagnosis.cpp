#include "foundation/ports/keychain_diagnosis.h"

#include <QtCore/QLibrary>
#include <QtCore/QStringList>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusError>

namespace halvoren::foundation {
namespace {

const QString kSecretService = QStringLiteral("org.freedesktop.secrets");
const QString kWallets[] = {QStringLiteral("org.kde.kwalletd6"), QStringLiteral("org.kde.kwalletd5")};

bool reachable(QDBusConnectionInterface* bus, const QStringList& activatable, const QString& name) {
  return bus->isServiceRegistered(name).value() || activatable.contains(name);
}

QString unconnectedBusCause(const QDBusConnection& bus) {
  return qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
             ? QStringLiteral("no D-Bus session bus (DBUS_SESSION_BUS_ADDRESS is not set)")
             : QStringLiteral("the D-Bus session bus cannot be reached (") + bus.lastError().message() +
                   QLatin1Char(')');
}

}  // namespace

QString keychainUnreachableCause() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return unconnectedBusCause(bus);
#endif
  return {};
}

QString diagnoseKeychainFailure() {
  QStringList causes;
  // qtkeychain reaches the Secret Service through libsecret, which it loads at run time.
  QLibrary libsecret(QStringLiteral("secret-1"), 0);
  const bool hasLibsecret = libsecret.load();
  if (!hasLibsecret) causes << QStringLiteral("libsecret (libsecret-1.so.0) is not installed");

  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    causes << unconnectedBusCause(bus);
  } else if (QDBusConnectionInterface* names = bus.interface()) {
    const QStringList activatable = names->activatableServiceNames().value();
    bool wallet = false;
    for (const QString& name : kWallets) wallet = wallet || reachable(names, activatable, name);
    if (!reachable(names, activatable, kSecretService) && !wallet) {
      causes << QStringLiteral(
          "no keyring service on the session bus (nothing owns or can start org.freedesktop.secrets: no "
          "gnome-keyring, KeePassXC or KWallet runs)");
    } else if (causes.isEmpty()) {
      causes << QStringLiteral(
          "the keyring service is running but refused (locked, or its prompt was declined)");
    }
  }
  if (causes.isEmpty()) causes << QStringLiteral("the credential store failed for a reason it did not give");
  return causes.join(QStringLiteral("; "));
}

}  // namespace halvoren::foundation
