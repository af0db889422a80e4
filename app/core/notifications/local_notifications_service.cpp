#include "app/core/notifications/local_notifications_service.h"

#include "app/core/notifications/push_route.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/spawn.h"
#include "foundation/json/json.h"

#include <algorithm>
#include <utility>

namespace halvoren {
namespace {

QString shownKey(qint64 chatId) { return shownNotificationsKeyPrefix + QString::number(chatId); }

void printFailure(const QString& what, std::exception_ptr error) {
  foundation::debugPrint(QStringLiteral("[notifications] ") + what + foundation::describeException(error));
}

}  // namespace

foundation::DesktopNotificationSettings buildInitializationSettings(QString appIconPath) {
  return {.appName = notificationAppName,
          .appUserModelId = notificationAppUserModelId,
          .activatorGuid = notificationActivatorGuid,
          .appIconPath = std::move(appIconPath)};
}

QString buildNotificationPayload(std::optional<qint64> chatId, std::optional<qint64> messageId,
                                 const std::optional<QString>& route, const QString& eventId) {
  foundation::Json payload = foundation::Json::object();
  if (chatId) payload["chatId"] = *chatId;
  if (messageId) payload["messageId"] = *messageId;
  if (route) payload["route"] = foundation::toJson(*route);
  payload["eventId"] = foundation::toJson(eventId);
  return QString::fromUtf8(foundation::dumpJson(payload));
}

LocalNotificationsService::LocalNotificationsService(
    std::shared_ptr<foundation::DesktopNotifications> facility, std::shared_ptr<KvDao> kv,
    std::shared_ptr<foundation::Clock> clock, QString appIconPath, UnreadCountLine countLine)
    : facility_(std::move(facility)),
      kv_(std::move(kv)),
      clock_(std::move(clock)),
      appIconPath_(std::move(appIconPath)),
      countLine_(std::move(countLine)) {}

QCoro::Task<> LocalNotificationsService::init(RouteHandler onSelectRoute, WindowRaiser raiseWindow) {
  auto facility = facility_;
  foundation::DesktopNotifications::ActivationHandler handler =
      [onSelectRoute, raiseWindow](const QString& payload, const QString& activationToken) {
        if (raiseWindow) raiseWindow(activationToken);
        const auto route = routeFromNotificationPayload(payload);
        if (route && onSelectRoute) onSelectRoute(*route);
      };
  std::exception_ptr failure;
  try {
    co_await facility->initialize(buildInitializationSettings(appIconPath_), std::move(handler));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) printFailure(QStringLiteral("init failed: "), failure);
}

QCoro::Task<> LocalNotificationsService::show(std::optional<QString> body, std::optional<qint64> chatId,
                                              QString eventId, std::optional<qint64> messageId,
                                              std::optional<QString> route, std::optional<QString> title,
                                              std::optional<QString> largeIconPath) {
  return showWith(shared_from_this(),
                  ShowRequest{std::move(body), chatId, std::move(eventId), messageId, std::move(route),
                              std::move(title), std::move(largeIconPath)});
}

QCoro::Task<> LocalNotificationsService::showWith(std::shared_ptr<LocalNotificationsService> self,
                                                  ShowRequest request) {
  if (!request.chatId || !request.messageId) {
    co_await self->present(request, notificationIdFor(request.messageId, request.eventId));
    co_return;
  }
  const qint64 chatId = *request.chatId;
  const qint64 messageId = *request.messageId;
  // One chat's show and cancel operations run one after another: each reads, changes and writes the chat's
  // entry, and overlapping ones would drop each other's count.
  qint64& newest = self->queuedNewest_[chatId];
  newest = std::max(newest, messageId);
  auto lock = self->chatLock(chatId);
  auto guard = co_await lock->lock();
  const qint64 newestQueued = self->queuedNewest_.value(chatId);
  const bool newerQueued = newestQueued > messageId;
  if (newestQueued == messageId) self->queuedNewest_.remove(chatId);

  ChatNotification* chat = co_await loaded(self, chatId);
  if (chat->entry && chat->entry->messageId >= messageId) co_return;
  std::optional<ShownChatNotification> before = chat->entry;
  std::optional<ShowRequest> newestBefore = std::move(chat->newest);
  chat->entry = withAnnounced(chat->entry, messageId,
                              notificationIdFor(std::nullopt, chatNotificationGroupKey(chatId)));
  chat->newest = std::move(request);
  // A burst of one chat's messages would ask the desktop to replace the notification once for each; the
  // newest of the queue shows the count of them all.
  if (newerQueued) co_return;
  if (!co_await showNowOrHold(self, chatId)) {
    // A show the desktop refused is not remembered, so no read tries to withdraw it.
    chat->entry = std::move(before);
    chat->newest = std::move(newestBefore);
  }
}

QCoro::Task<LocalNotificationsService::ChatNotification*> LocalNotificationsService::loaded(
    std::shared_ptr<LocalNotificationsService> self, qint64 chatId) {
  if (!self->chats_[chatId].loaded) {
    const std::optional<QString> stored = co_await self->kv_->getString(shownKey(chatId));
    ChatNotification& chat = self->chats_[chatId];
    if (!chat.loaded) {
      chat.entry = parseShownNotification(stored);
      chat.loaded = true;
    }
  }
  co_return &self->chats_[chatId];
}

QCoro::Task<bool> LocalNotificationsService::showNowOrHold(std::shared_ptr<LocalNotificationsService> self,
                                                           qint64 chatId) {
  ChatNotification& chat = self->chats_[chatId];
  const foundation::Duration now = self->clock_->elapsed();
  if (chat.shownAt && now - *chat.shownAt < replaceInterval) {
    chat.held = true;
    if (!chat.timer.isActive()) {
      std::weak_ptr<LocalNotificationsService> weak = self;
      chat.timer = self->clock_->singleShot(*chat.shownAt + replaceInterval - now, [weak, chatId] {
        if (auto service = weak.lock())
          foundation::spawn(showHeld(service, chatId), QStringLiteral("[notifications]"));
      });
    }
    co_return true;
  }
  // Shown now, newer than anything still waiting for the second.
  chat.held = false;
  chat.timer.cancel();
  co_return co_await presentAndStore(self, chatId);
}

QCoro::Task<bool> LocalNotificationsService::presentAndStore(std::shared_ptr<LocalNotificationsService> self,
                                                             qint64 chatId) {
  ChatNotification& chat = self->chats_[chatId];
  if (!chat.entry || !chat.newest) co_return false;
  const ShownChatNotification entry = *chat.entry;
  const ShowRequest request = self->withCountLine(*chat.newest, entry.count);
  // The second is counted from the send, not from the service's answer, which may come late.
  chat.shownAt = self->clock_->elapsed();
  if (!co_await self->present(request, entry.notificationId)) co_return false;
  co_await self->kv_->setString(shownKey(chatId), encodeShownNotification(entry));
  co_return true;
}

QCoro::Task<> LocalNotificationsService::showHeld(std::shared_ptr<LocalNotificationsService> self,
                                                  qint64 chatId) {
  // Behind the chat's lock: a read that withdraws the notification meanwhile drops what was held.
  auto lock = self->chatLock(chatId);
  auto guard = co_await lock->lock();
  ChatNotification& chat = self->chats_[chatId];
  if (!std::exchange(chat.held, false)) co_return;
  co_await presentAndStore(self, chatId);
}

LocalNotificationsService::ShowRequest LocalNotificationsService::withCountLine(ShowRequest request,
                                                                                int count) const {
  if (count > 1 && countLine_) {
    const QString body = request.body.value_or(QString());
    request.body = (body.isEmpty() ? QString() : body + QLatin1Char('\n')) + countLine_(count);
  }
  return request;
}

QCoro::Task<bool> LocalNotificationsService::present(const ShowRequest& request, int id) {
  foundation::DesktopNotification notification{
      .id = id,
      .title = request.title.value_or(notificationAppName),
      .body = request.body.value_or(QString()),
      .payload = buildNotificationPayload(request.chatId, request.messageId, request.route, request.eventId),
      .sound = notificationSound,
      .silent = false,
      .groupKey =
          request.chatId ? std::optional<QString>(chatNotificationGroupKey(*request.chatId)) : std::nullopt,
      .iconPath = request.largeIconPath,
  };
  auto facility = facility_;
  std::exception_ptr failure;
  try {
    co_await facility->show(std::move(notification));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) printFailure(QStringLiteral("show failed: "), failure);
  co_return !failure;
}

QCoro::Task<> LocalNotificationsService::cancelForChat(qint64 chatId, std::optional<qint64> upTo) {
  return cancelWith(shared_from_this(), chatId, upTo);
}

QCoro::Task<> LocalNotificationsService::cancelWith(std::shared_ptr<LocalNotificationsService> self,
                                                    qint64 chatId, std::optional<qint64> upTo) {
  auto lock = self->chatLock(chatId);
  auto guard = co_await lock->lock();

  ChatNotification* chat = co_await loaded(self, chatId);
  if (!chat->entry) co_return;
  const QString key = shownKey(chatId);
  const int notificationId = chat->entry->notificationId;
  if (upTo && *upTo < chat->entry->messageId) {
    // A notification that shows a message not read yet stays, as what it tells is still news; what it
    // counts falls to the messages after the read.
    ShownChatNotification left = afterReadUpTo(*chat->entry, *upTo);
    if (left == *chat->entry) co_return;
    chat->entry = left;
    if (chat->newest) {
      co_await showNowOrHold(self, chatId);
      co_return;
    }
    // Shown by an earlier run of the client, whose text is gone: a count the desktop keeps showing would be
    // wrong, and the next message shows the one kept here.
    std::exception_ptr failure;
    try {
      co_await self->facility_->cancel(notificationId);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) printFailure(QStringLiteral("cancel failed: "), failure);
    co_await self->kv_->setString(key, encodeShownNotification(left));
    co_return;
  }
  // What waited for the end of its second would bring the withdrawn notification back; the next message
  // after the read is a notification of its own, shown at once.
  chat->timer.cancel();
  chat->held = false;
  chat->shownAt.reset();
  chat->entry.reset();
  chat->newest.reset();
  std::exception_ptr failure;
  try {
    co_await self->facility_->cancel(notificationId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) printFailure(QStringLiteral("cancel failed: "), failure);
  co_await self->kv_->remove(key);
}

QCoro::Task<> LocalNotificationsService::cancelAllShown() {
  // The session reset clears the stored entries after this: what is kept of them goes too.
  for (auto& [chatId, chat] : chats_) {
    chat.timer.cancel();
    chat = ChatNotification{};
  }
  auto facility = facility_;
  std::exception_ptr failure;
  try {
    co_await facility->cancelAll();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) printFailure(QStringLiteral("cancelAll failed: "), failure);
}

std::optional<ShownChatNotification> LocalNotificationsService::counted(qint64 chatId) const {
  const auto chat = chats_.find(chatId);
  return chat == chats_.end() ? std::nullopt : chat->second.entry;
}

QCoro::Task<std::optional<QString>> LocalNotificationsService::takeLaunchRoute() {
  auto facility = facility_;
  std::optional<QString> payload;
  std::exception_ptr failure;
  try {
    payload = co_await facility->launchPayload();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    printFailure(QStringLiteral("launch details unavailable: "), failure);
    co_return std::nullopt;
  }
  co_return routeFromNotificationPayload(payload);
}

std::shared_ptr<foundation::AsyncMutex> LocalNotificationsService::chatLock(qint64 chatId) {
  auto& lock = chatLocks_[chatId];
  if (!lock) lock = std::make_shared<foundation::AsyncMutex>();
  return lock;
}

}  // namespace halvoren
