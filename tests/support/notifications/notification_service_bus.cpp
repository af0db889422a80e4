#include "tests/support/notifications/notification_service_bus.h"

namespace halvoren::testing {

NotificationServiceBus::NotificationServiceBus(QString connectionName, QStringList capabilities)
    : connectionName_(std::move(connectionName)),
      server_(std::make_unique<RecordingNotificationServer>(std::move(capabilities))) {}

NotificationServiceBus::~NotificationServiceBus() {
  server_.reset();
  if (connected_) QDBusConnection::disconnectFromBus(connectionName_);
}

bool NotificationServiceBus::start() {
  if (!available()) return false;
  connected_ = true;
  return server_->start(QDBusConnection::connectToBus(bus_.address(), connectionName_));
}

}  // namespace halvoren::testing
