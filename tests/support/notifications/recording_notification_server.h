// RecordingNotificationServer: a desktop notification service for tests (org.freedesktop.Notifications at
// /org/freedesktop/Notifications) that shows nothing and records what it is asked: every Notify with all its
// arguments, every CloseNotification. The test plays the user: invoke() clicks a notification's action (with
// an activation token first, as a desktop that hands one over does), dismiss() closes one as the user's "x"
// would. Its own interface org.halvoren.test.NotificationRecorder at the same path lets another process do the
// same over the bus (Recorded, Invoke, Dismiss; see RecorderControl).
//
//   RecordingNotificationServer server({u"actions"_s, u"body"_s});
//   ASSERT_TRUE(server.start(bus));                   // owns the service's name on that bus
//   spinUntil([&] { return server.notifications().size() == 1; }, 5s);
//   server.invoke(server.notifications()[0].id, u"default"_s, u"token-1"_s);
//
// Test equipment. UI thread only; it leaves the bus with the object.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusVirtualObject>

#include <optional>
#include <utility>

namespace halvoren::testing {

struct RecordedNotification {
  uint id = 0;
  QString appName;
  uint replacesId = 0;
  QString appIcon;
  QString summary;
  QString body;
  QStringList actions;
  QVariantMap hints;
  int expireTimeout = 0;
  bool open = true;  // false once closed by CloseNotification or dismissed
};

class RecordingNotificationServer : public QDBusVirtualObject {
 public:
  explicit RecordingNotificationServer(QStringList capabilities = {QStringLiteral("actions"),
                                                                   QStringLiteral("body")});
  ~RecordingNotificationServer() override;

  // Registers the object and takes the service's name; false when the bus refuses either.
  bool start(QDBusConnection bus);

  // Every Notify in order of arrival (a replacing one is a record of its own).
  const QList<RecordedNotification>& notifications() const { return notifications_; }
  // The ids CloseNotification was called with, in order.
  const QList<uint>& closeCalls() const { return closeCalls_; }
  // The records as JSON, for another process: [{id, appName, replacesId, appIcon, summary, body, actions,
  // hints (their values as text), open}].
  foundation::Json recordedJson() const;

  // Sends ActivationToken (when `token` is not empty) and then ActionInvoked for the notification.
  void invoke(uint id, const QString& action, const QString& token = {});
  // Closes the notification as the user does (NotificationClosed with reason 2).
  void dismiss(uint id);
  // The next Notify is clicked as invoke() does before the service answers it: the click reaches the client
  // ahead of the notification's id.
  void clickNextBeforeItsReply(const QString& action, const QString& token = {});

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  void emitClosed(uint id, uint reason);
  RecordedNotification* find(uint id);

  QStringList capabilities_;
  std::optional<QDBusConnection> bus_;
  QList<RecordedNotification> notifications_;
  QList<uint> closeCalls_;
  uint lastId_ = 0;
  std::optional<std::pair<QString, QString>> clickBeforeReply_;  // action, token
};

}  // namespace halvoren::testing
