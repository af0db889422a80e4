#include "tests/support/notifications/recorder_control.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>

namespace halvoren::testing {
namespace {

QDBusMessage recorderCall(const QString& method) {
  return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                        QStringLiteral("/org/freedesktop/Notifications"),
                                        QStringLiteral("org.halvoren.test.NotificationRecorder"), method);
}

}  // namespace

RecorderControl::RecorderControl(const QString& address) {
  static int serial = 0;
  name_ = QStringLiteral("halvoren-recorder-control-%1").arg(++serial);
  QDBusConnection::connectToBus(address, name_);
}

RecorderControl::~RecorderControl() { QDBusConnection::disconnectFromBus(name_); }

foundation::Json RecorderControl::recorded() const {
  const QDBusMessage reply =
      QDBusConnection(name_).call(recorderCall(QStringLiteral("Recorded")), QDBus::Block, 5000);
  if (reply.type() != QDBusMessage::ReplyMessage) return foundation::Json::array();
  try {
    return foundation::parseJson(reply.arguments().value(0).toString().toUtf8());
  } catch (const std::exception&) {
    return foundation::Json::array();
  }
}

bool RecorderControl::invoke(uint id, const QString& action, const QString& token) const {
  QDBusMessage call = recorderCall(QStringLiteral("Invoke"));
  call << id << action << token;
  return QDBusConnection(name_).call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}

bool RecorderControl::dismiss(uint id) const {
  QDBusMessage call = recorderCall(QStringLiteral("Dismiss"));
  call << id;
  return QDBusConnection(name_).call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}

}  // namespace halvoren::testing
