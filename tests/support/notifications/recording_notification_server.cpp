#include "tests/support/notifications/recording_notification_server.h"

#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>

namespace halvoren::testing {
namespace {

using foundation::Json;

const QString kRecorderService = QStringLiteral("org.freedesktop.Notifications");
const QString kRecorderPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kNotificationsInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kRecorderInterface = QStringLiteral("org.halvoren.test.NotificationRecorder");

const char* const kIntrospection = R"(
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
    <signal name="ActivationToken"><arg type="u"/><arg type="s"/></signal>
  </interface>
  <interface name="org.halvoren.test.NotificationRecorder">
    <method name="Recorded"><arg type="s" direction="out"/></method>
    <method name="Invoke">
      <arg type="u" direction="in"/><arg type="s" direction="in"/><arg type="s" direction="in"/>
    </method>
    <method name="Dismiss"><arg type="u" direction="in"/></method>
  </interface>
)";

Json text(const QString& value) { return foundation::toJson(value); }

}  // namespace

RecordingNotificationServer::RecordingNotificationServer(QStringList capabilities)
    : capabilities_(std::move(capabilities)) {}

RecordingNotificationServer::~RecordingNotificationServer() {
  if (!bus_) return;
  bus_->unregisterService(kRecorderService);
  bus_->unregisterObject(kRecorderPath);
}

bool RecordingNotificationServer::start(QDBusConnection bus) {
  if (!bus.isConnected()) return false;
  if (!bus.registerVirtualObject(kRecorderPath, this, QDBusConnection::SingleNode)) return false;
  bus_ = bus;
  return bus.registerService(kRecorderService);
}

Json RecordingNotificationServer::recordedJson() const {
  Json list = Json::array();
  for (const RecordedNotification& n : notifications_) {
    Json hints = Json::object();
    for (auto it = n.hints.constBegin(); it != n.hints.constEnd(); ++it)
      hints[it.key().toStdString()] = text(it.value().toString());
    Json actions = Json::array();
    for (const QString& action : n.actions) actions.push_back(text(action));
    list.push_back(Json{{"id", n.id},
                        {"appName", text(n.appName)},
                        {"replacesId", n.replacesId},
                        {"appIcon", text(n.appIcon)},
                        {"summary", text(n.summary)},
                        {"body", text(n.body)},
                        {"actions", actions},
                        {"hints", hints},
                        {"open", n.open}});
  }
  return list;
}

void RecordingNotificationServer::clickNextBeforeItsReply(const QString& action, const QString& token) {
  clickBeforeReply_ = std::make_pair(action, token);
}

void RecordingNotificationServer::invoke(uint id, const QString& action, const QString& token) {
  if (!bus_) return;
  if (!token.isEmpty()) {
    QDBusMessage activation =
        QDBusMessage::createSignal(kRecorderPath, kNotificationsInterface, QStringLiteral("ActivationToken"));
    activation << id << token;
    bus_->send(activation);
  }
  QDBusMessage invoked =
      QDBusMessage::createSignal(kRecorderPath, kNotificationsInterface, QStringLiteral("ActionInvoked"));
  invoked << id << action;
  bus_->send(invoked);
}

void RecordingNotificationServer::dismiss(uint id) {
  RecordedNotification* n = find(id);
  if (!n || !n->open) return;
  n->open = false;
  emitClosed(id, 2);
}

void RecordingNotificationServer::emitClosed(uint id, uint reason) {
  if (!bus_) return;
  QDBusMessage closed = QDBusMessage::createSignal(kRecorderPath, kNotificationsInterface,
                                                   QStringLiteral("NotificationClosed"));
  closed << id << reason;
  bus_->send(closed);
}

RecordedNotification* RecordingNotificationServer::find(uint id) {
  // The newest record of the id: a replacing Notify keeps it.
  for (qsizetype i = notifications_.size() - 1; i >= 0; --i) {
    if (notifications_[i].id == id) return &notifications_[i];
  }
  return nullptr;
}

QString RecordingNotificationServer::introspect(const QString&) const {
  return QString::fromUtf8(kIntrospection);
}

bool RecordingNotificationServer::handleMessage(const QDBusMessage& message,
                                                const QDBusConnection& connection) {
  const QString member = message.member();
  const QList<QVariant> args = message.arguments();
  if (message.interface() == kNotificationsInterface || message.interface().isEmpty()) {
    if (member == QStringLiteral("GetCapabilities")) {
      connection.send(message.createReply(QVariant(capabilities_)));
      return true;
    }
    if (member == QStringLiteral("GetServerInformation")) {
      connection.send(message.createReply(QList<QVariant>{QStringLiteral("halvoren-test-notifications"),
                                                          QStringLiteral("Halvoren tests"),
                                                          QStringLiteral("1.0"), QStringLiteral("1.2")}));
      return true;
    }
    if (member == QStringLiteral("Notify") && args.size() == 8) {
      RecordedNotification n;
      n.appName = args[0].toString();
      n.replacesId = args[1].toUInt();
      n.appIcon = args[2].toString();
      n.summary = args[3].toString();
      n.body = args[4].toString();
      n.actions = args[5].toStringList();
      n.hints = qdbus_cast<QVariantMap>(args[6]);
      n.expireTimeout = args[7].toInt();
      RecordedNotification* replaced = n.replacesId != 0 ? find(n.replacesId) : nullptr;
      if (replaced) replaced->open = false;
      n.id = replaced ? n.replacesId : ++lastId_;
      notifications_.append(n);
      if (clickBeforeReply_) {
        const auto [action, token] = *std::exchange(clickBeforeReply_, std::nullopt);
        invoke(n.id, action, token);
      }
      connection.send(message.createReply(QVariant::fromValue(n.id)));
      return true;
    }
    if (member == QStringLiteral("CloseNotification") && args.size() == 1) {
      const uint id = args[0].toUInt();
      closeCalls_.append(id);
      RecordedNotification* n = find(id);
      if (n && n->open) {
        n->open = false;
        emitClosed(id, 3);
      }
      connection.send(message.createReply());
      return true;
    }
  }
  if (message.interface() == kRecorderInterface) {
    if (member == QStringLiteral("Recorded")) {
      connection.send(message.createReply(QString::fromUtf8(foundation::dumpJson(recordedJson()))));
      return true;
    }
    if (member == QStringLiteral("Invoke") && args.size() == 3) {
      connection.send(message.createReply());
      invoke(args[0].toUInt(), args[1].toString(), args[2].toString());
      return true;
    }
    if (member == QStringLiteral("Dismiss") && args.size() == 1) {
      connection.send(message.createReply());
      dismiss(args[0].toUInt());
      return true;
    }
  }
  connection.send(
      message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method: ") + member));
  return true;
}

}  // namespace halvoren::testing
