#include "foundation/ports/secret_service_text.h"

#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusVariant>

#include <QtCore/QMap>

#include <memory>

namespace halvoren::foundation {
namespace {

const QString kName = QStringLiteral("org.freedesktop.secrets");
const QString kPath = QStringLiteral("/org/freedesktop/secrets");
const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
// A slower service is read through qtkeychain instead, which then waits as long as it takes.
constexpr int kCallTimeoutMs = 5000;

// The Secret Service's secret: (session, parameters, value, content type), "(oayays)" on the bus.
struct Secret {
  QDBusObjectPath session;
  QByteArray parameters;
  QByteArray value;
  QString contentType;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Secret& secret) {
  argument.beginStructure();
  argument << secret.session << secret.parameters << secret.value << secret.contentType;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Secret& secret) {
  argument.beginStructure();
  argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
  argument.endStructure();
  return argument;
}

using Attributes = QMap<QString, QString>;

}  // namespace
}  // namespace halvoren::foundation

Q_DECLARE_METATYPE(halvoren::foundation::Secret)

namespace halvoren::foundation {
namespace {

void registerTypes() {
  static const bool registered = [] {
    qDBusRegisterMetaType<Secret>();
    qDBusRegisterMetaType<Attributes>();
    return true;
  }();
  (void)registered;
}

// One read's steps; each answer arrives through a watcher owned by the caller's context.
struct Read {
  QDBusConnection bus;
  QObject* context;
  std::function<void(SecretServiceText)> done;
  QString session;

  Read(QDBusConnection connection, QObject* owner, std::function<void(SecretServiceText)> callback)
      : bus(std::move(connection)), context(owner), done(std::move(callback)) {}

  // Ends the read: the plain session goes (its answer is not waited for), then `done` runs.
  void finish(SecretServiceText answer) {
    if (!session.isEmpty()) {
      QDBusMessage close = QDBusMessage::createMethodCall(
          kName, session, QStringLiteral("org.freedesktop.Secret.Session"), QStringLiteral("Close"));
      bus.send(close);
      session.clear();
    }
    if (auto callback = std::exchange(done, nullptr)) callback(std::move(answer));
  }
};

using Step = std::function<void(const QDBusMessage&)>;

// Sends `call` and hands its answer to `next`; an error or no answer in time ends the read as not found.
void ask(const std::shared_ptr<Read>& read, const QDBusMessage& call, Step next) {
  auto* watcher = new QDBusPendingCallWatcher(read->bus.asyncCall(call, kCallTimeoutMs), read->context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, read->context,
                   [read, next = std::move(next)](QDBusPendingCallWatcher* answered) {
                     answered->deleteLater();
                     const QDBusMessage reply = answered->reply();
                     if (reply.type() != QDBusMessage::ReplyMessage) {
                       read->finish({});
                       return;
                     }
                     next(reply);
                   });
}

QList<QDBusObjectPath> pathsOf(const QVariant& value) {
  QList<QDBusObjectPath> paths;
  if (value.canConvert<QDBusArgument>()) value.value<QDBusArgument>() >> paths;
  return paths;
}

void readSecret(const std::shared_ptr<Read>& read, const QDBusObjectPath& item) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      kName, item.path(), QStringLiteral("org.freedesktop.Secret.Item"), QStringLiteral("GetSecret"));
  call << QVariant::fromValue(QDBusObjectPath(read->session));
  ask(read, call, [read](const QDBusMessage& reply) {
    Secret secret;
    const QVariant value = reply.arguments().value(0);
    if (!value.canConvert<QDBusArgument>()) return read->finish({});
    value.value<QDBusArgument>() >> secret;
    read->finish({true, QString::fromUtf8(secret.value)});
  });
}

void search(const std::shared_ptr<Read>& read, const QString& service, const QString& key) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kName, kPath, kServiceInterface, QStringLiteral("SearchItems"));
  const Attributes attributes{{QStringLiteral("user"), key},
                              {QStringLiteral("server"), service},
                              {QStringLiteral("type"), QStringLiteral("plaintext")}};
  call << QVariant::fromValue(attributes);
  ask(read, call, [read](const QDBusMessage& reply) {
    const QList<QDBusObjectPath> unlocked = pathsOf(reply.arguments().value(0));
    if (unlocked.isEmpty()) return read->finish({});
    readSecret(read, unlocked.first());
  });
}

}  // namespace

bool keychainUsesSecretService() {
  const QByteArray backend = qgetenv("QTKEYCHAIN_BACKEND");
  if (!backend.isEmpty()) return backend == "libsecret";
  const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP").toLower();
  const QByteArray session = qgetenv("DESKTOP_SESSION").toLower();
  return !desktop.contains("kde") && !session.startsWith("kde") && !session.contains("plasma") &&
         qEnvironmentVariableIsEmpty("KDE_FULL_SESSION");
}

void readSecretServiceText(const QString& service, const QString& key, QObject* context,
                           std::function<void(SecretServiceText)> done, const QString& connectionName) {
  registerTypes();
  QDBusConnection bus =
      connectionName.isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(connectionName);
  auto read = std::make_shared<Read>(bus, context, std::move(done));
  if (!bus.isConnected()) return read->finish({});
  QDBusMessage open =
      QDBusMessage::createMethodCall(kName, kPath, kServiceInterface, QStringLiteral("OpenSession"));
  open << QStringLiteral("plain") << QVariant::fromValue(QDBusVariant(QString()));
  ask(read, open, [read, service, key](const QDBusMessage& reply) {
    const QString session = reply.arguments().value(1).value<QDBusObjectPath>().path();
    if (session.isEmpty() || session == QLatin1String("/")) return read->finish({});
    read->session = session;
    search(read, service, key);
  });
}

}  // namespace halvoren::foundation
