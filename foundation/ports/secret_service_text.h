// readSecretServiceText: an entry that qtkeychain keeps in the desktop's Secret Service, read straight over
// D-Bus.
//
// qtkeychain reads through libsecret, which the process loads on first use and which opens an encrypted
// session with the service: a Diffie-Hellman exchange computed on both sides of the bus, some 10 ms of a start
// that waits for the stored session. This asks the service for the item qtkeychain writes for an entry (the
// attributes "user" = key, "server" = service, "type" = "plaintext") in a plain session, and gives its text
// when an unlocked item holds it, as libsecret would (the first unlocked item the search lists). Anything else
// comes back not found: no session bus, no service, no such item, only locked items (their unlock needs the
// service's prompt), an error, no answer in time. The caller then reads through qtkeychain, whose answer is
// the authority. In a plain session the secret crosses the user's own session bus unencrypted, as the Secret
// Service allows: only the user's own processes reach that bus, and any of them may ask the service for it.
//
//   readSecretServiceText(u"Halvoren"_s, key, context, [](SecretServiceText answer) { ... });
//
// Asynchronous on the event loop of the calling thread (the keychain's own thread); `done` runs once, on
// that thread, unless `context` is destroyed first. Logs nothing of what it reads.
#pragma once
#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>

namespace halvoren::foundation {

struct SecretServiceText {
  bool found = false;
  QString text;
};

// Whether qtkeychain keeps this desktop's entries in the Secret Service: it does through libsecret, except on
// a KDE desktop (KWallet holds them there) or where QTKEYCHAIN_BACKEND picks another backend.
bool keychainUsesSecretService();

// `connectionName`: a connection made with QDBusConnection::connectToBus (a test's private bus); empty for the
// session bus.
void readSecretServiceText(const QString& service, const QString& key, QObject* context,
                           std::function<void(SecretServiceText)> done, const QString& connectionName = {});

}  // namespace halvoren::foundation
