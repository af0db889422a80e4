// diagnoseKeychainFailure: why the desktop's credential store could not be used, in words a person can act
// on, for the console and the breadcrumbs.
//
// qtkeychain reports a missing Secret Service client library as "Unknown error", and a missing keyring daemon
// in the words of D-Bus; this looks at what the store needs (libsecret, a D-Bus session bus, a service that
// owns or can start org.freedesktop.secrets or KWallet) and names what is missing.
//
//   const QString cause = diagnoseKeychainFailure();   // "no D-Bus session bus (DBUS_SESSION_BUS_ADDRESS is
//   not set)"
//
// Blocking (it loads a library and asks the session bus): call it on the keychain's own thread, after a
// failure. Never empty; never contains a secret.
//
// keychainUnreachableCause: why no credential store of this desktop can answer, where that is known without
// asking one: on a desktop whose stores are reached over the D-Bus session bus (the Secret Service, KWallet),
// no session bus. Empty where a store may answer, and where the store is not a D-Bus service (Windows,
// macOS). Blocking the first time (it connects to the session bus); the keychain's own thread.
#pragma once
#include <QtCore/QString>

namespace halvoren::foundation {

QString diagnoseKeychainFailure();
QString keychainUnreachableCause();

}  // namespace halvoren::foundation
