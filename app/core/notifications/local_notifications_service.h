// LocalNotificationsService: the client's only path to the system's desktop notifications. A chat has one
// notification on the desktop: each surfaced message replaces it with the newest message and the count of
// those announced since the chat was last read (no desktop this client runs on folds a chat's notifications
// by itself, so one per message would stack them down the screen's edge). It remembers per chat what it shows
// (key-value key "notif.shown." + chat id, one small entry: shown_chat_notification.h) so that reading the
// chat withdraws it, withdraws all at sign-out, and turns the payload of a clicked notification back into an
// allowed route.
//
//   auto service = container.read(localNotificationsServiceProvider);
//   co_await service->init([router](const QString& route) { open(route); },
//                          [window](const QString& token) { raise(window, token); });
//   spawn(service->show(u"Ann: Hi"_s, 3, u"chat-activity:3:9"_s, 9, u"/chat/3"_s, u"Choir"_s),
//   u"[notifications]"_s); spawn(service->cancelForChat(3, 7), u"[notifications]"_s);     // counts what
//   comes after message 7
//
// Failures of the notification facility are printed with "[notifications] " and never reach the caller;
// failures of the key-value store do. The shown entry of a chat is changed by one operation at a time (shows
// and cancels of one chat queue behind each other), so two shows that overlap cannot drop each other's count;
// a show with a newer message of its chat queued behind it only counts, and leaves the showing to that one.
// A chat's notification is replaced at most once a second (replaceInterval): a desktop that slides, sounds or
// flashes on each replace would do so with every message of a busy chat. A message that comes sooner is
// counted at once and shown, with the count, when the second is over; a read that withdraws the notification
// drops it. A read that stops short of the newest message leaves the count at the messages after it: shown
// again with that count at the same pace, or withdrawn when this process never showed the message (the text
// is not kept on disk). The entry is written when the desktop is asked to show or replace the notification,
// not for each message counted while it waits for its second: a busy chat would otherwise sync the disk for
// every message. The entry of a chat is read once and then kept. UI thread only; running operations keep the
// service alive, a replace waiting for its second does not.
#pragma once

#include "app/core/notifications/shown_chat_notification.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"

#include "foundation/async/async_mutex.h"
#include "foundation/async/duration.h"
#include "foundation/async/timer.h"
#include "foundation/ports/desktop_notifications.h"

#include "foundation/async/task.h"

#include <QtCore/QHash>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace halvoren {

inline const QString notificationAppName = QStringLiteral("Halvoren");
inline const QString notificationAppUserModelId = QStringLiteral("Halvoren.Desktop");
inline const QString notificationActivatorGuid = QStringLiteral("7d3f9a52-4c1e-4b8a-9e6d-2f0a1c5b8e47");
inline const QString notificationSound = QStringLiteral("ms-winsoundevent:Notification.IM");
inline const QString shownNotificationsKeyPrefix = QStringLiteral("notif.shown.");

// `appIconPath`: the application's icon as a picture file; empty for the desktop's default.
foundation::DesktopNotificationSettings buildInitializationSettings(QString appIconPath = {});

// The JSON text of a notification's payload: "chatId", "messageId", "route" when present, "eventId" always.
QString buildNotificationPayload(std::optional<qint64> chatId, std::optional<qint64> messageId,
                                 const std::optional<QString>& route, const QString& eventId);

// The line under the newest message that counts a chat's announced messages (more than one).
using UnreadCountLine = std::function<QString(int count)>;

namespace foundation {
class Clock;
}  // namespace foundation

class LocalNotificationsService : public std::enable_shared_from_this<LocalNotificationsService> {
 public:
  static constexpr foundation::Duration replaceInterval{1000};

  using RouteHandler = std::function<void(const QString& route)>;
  using WindowRaiser = std::function<void(const QString& activationToken)>;

  // `appIconPath`: see buildInitializationSettings. `countLine`: without it a chat's notification shows the
  // newest message alone.
  // `clock` paces the replaces of a chat's notification.
  LocalNotificationsService(std::shared_ptr<foundation::DesktopNotifications> facility,
                            std::shared_ptr<KvDao> kv, std::shared_ptr<foundation::Clock> clock,
                            QString appIconPath = {}, UnreadCountLine countLine = {});

  // Never fails. A click on a notification calls `raiseWindow` with the desktop's activation token (empty when
  // it gave none), then `onSelectRoute` with its allowed route.
  QCoro::Task<> init(RouteHandler onSelectRoute = {}, WindowRaiser raiseWindow = {});
  // `largeIconPath`: a picture file for the notification (the sender's avatar); the application's icon without
  // it. A chat's message (`chatId` and `messageId`) replaces the chat's notification; a message no newer than
  // the one it shows changes nothing.
  QCoro::Task<> show(std::optional<QString> body, std::optional<qint64> chatId, QString eventId,
                     std::optional<qint64> messageId, std::optional<QString> route,
                     std::optional<QString> title, std::optional<QString> largeIconPath = std::nullopt);
  // Withdraws the chat's notification when it shows a message up to `upTo` (whatever it shows without it);
  // a read short of the message it shows leaves it counting the messages after `upTo`.
  QCoro::Task<> cancelForChat(qint64 chatId, std::optional<qint64> upTo);
  // Never fails. The stored entries stay (the session reset clears the key-value table as a whole); what is
  // kept of them in memory goes.
  QCoro::Task<> cancelAllShown();
  // The route of the notification whose click launched the process; never fails.
  QCoro::Task<std::optional<QString>> takeLaunchRoute();
  // What the chat's notification counts now, shown or waiting for its second; none when it shows nothing or
  // the chat's entry was not read yet.
  std::optional<ShownChatNotification> counted(qint64 chatId) const;

 private:
  struct ShowRequest {
    std::optional<QString> body;
    std::optional<qint64> chatId;
    QString eventId;
    std::optional<qint64> messageId;
    std::optional<QString> route;
    std::optional<QString> title;
    std::optional<QString> largeIconPath;
  };
  // By chat: what its notification counts, the newest message counted as it came (none after a restart),
  // when the notification was last shown and whether that message waits for the end of that second.
  struct ChatNotification {
    bool loaded = false;
    std::optional<ShownChatNotification> entry;
    std::optional<ShowRequest> newest;
    std::optional<foundation::Duration> shownAt;
    bool held = false;
    foundation::Timer timer;
  };

  static QCoro::Task<> showWith(std::shared_ptr<LocalNotificationsService> self, ShowRequest request);
  static QCoro::Task<> cancelWith(std::shared_ptr<LocalNotificationsService> self, qint64 chatId,
                                  std::optional<qint64> upTo);
  // Shows `request` as notification `id`; false when the facility refused it. The caller keeps the service.
  QCoro::Task<bool> present(const ShowRequest& request, int id);
  std::shared_ptr<foundation::AsyncMutex> chatLock(qint64 chatId);
  // The chat's state with its stored entry read; behind the chat's lock.
  static QCoro::Task<ChatNotification*> loaded(std::shared_ptr<LocalNotificationsService> self,
                                               qint64 chatId);
  // Shows the chat's newest message with its count now, or when the chat's second is over; the entry is
  // written with the show. False when the desktop refused it. Behind the chat's lock.
  static QCoro::Task<bool> showNowOrHold(std::shared_ptr<LocalNotificationsService> self, qint64 chatId);
  // Behind the chat's lock.
  static QCoro::Task<bool> presentAndStore(std::shared_ptr<LocalNotificationsService> self, qint64 chatId);
  static QCoro::Task<> showHeld(std::shared_ptr<LocalNotificationsService> self, qint64 chatId);
  ShowRequest withCountLine(ShowRequest request, int count) const;

  std::shared_ptr<foundation::DesktopNotifications> facility_;
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<foundation::Clock> clock_;
  QString appIconPath_;
  UnreadCountLine countLine_;
  QHash<qint64, std::shared_ptr<foundation::AsyncMutex>> chatLocks_;
  QHash<qint64, qint64> queuedNewest_;  // by chat: the newest message of the shows that wait for its lock
  // Node-based: a chat's state stays where it is while other chats come and go.
  std::unordered_map<qint64, ChatNotification> chats_;
};

}  // namespace halvoren
