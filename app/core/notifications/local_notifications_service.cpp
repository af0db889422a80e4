#include "app/core/notifications/local_notifications_service.h"

#include "app/core/notifications/push_route.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/spawn.h"
#include "foundation/json/json.h"
#include "foundation/json/json_limits.h"

#include <algorithm>
#include <limits>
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

std::optional<ShownChatNotification> parseShownNotification(const std::optional<QString>& stored) {
  if (!stored || stored->isEmpty()) return std::nullopt;
  foundation::Json decoded;
  try {
    decoded = foundation::parseJson(stored->toUtf8());
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!decoded.is_array() || decoded.size() != 3) return std::nullopt;
  const auto messageId = foundation::jsonInteger(decoded[0]);
  const auto notificationId = foundation::jsonInteger(decoded[1]);
  const auto count = foundation::jsonInteger(decoded[2]);
  if (!messageId || !notificationId || !count || *notificationId < std::numeric_limits<int>::min() ||
      *notificationId > std::numeric_limits<int>::max() || *count < 1 ||
      *count > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return ShownChatNotification{*messageId, static_cast<int>(*notificationId), static_cast<int>(*count)};
}

QString encodeShownNotification(const ShownChatNotification& shown) {
  return QString::fromUtf8(
      foundation::dumpJson(foundation::Json::array({shown.messageId, shown.notificationId, shown.count})));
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
  // One chat's show and cancel operations run one after another: each reads, changes and writes the chat's
  // entry, and overlapping ones would drop each other's count.
  qint64& newest = self->queuedNewest_[chatId];
  newest = std::max(newest, *request.messageId);
  auto lock = self->chatLock(chatId);
  auto guard = co_await lock->lock();
  const qint64 newestQueued = self->queuedNewest_.value(chatId);
  const bool newerQueued = newestQueued > *request.messageId;
  if (newestQueued == *request.messageId) self->queuedNewest_.remove(chatId);

  const QString key = shownKey(chatId);
  const std::optional<ShownChatNotification> shown =
      parseShownNotification(co_await self->kv_->getString(key));
  if (shown && shown->messageId >= *request.messageId) co_return;
  ShownChatNotification next{
      .messageId = *request.messageId,
      .notificationId = notificationIdFor(std::nullopt, chatNotificationGroupKey(chatId)),
      .count = shown ? shown->count + 1 : 1};
  // A burst of one chat's messages would ask the desktop to replace the notification once for each; the
  // newest of the queue shows the count of them all.
  if (!newerQueued) {
    if (next.count > 1 && self->countLine_) {
      const QString body = request.body.value_or(QString());
      request.body = (body.isEmpty() ? QString() : body + QLatin1Char('\n')) + self->countLine_(next.count);
    }
    if (!self->holdForPace(chatId, request, next.notificationId)) {
      // The second is counted from the send, not from the service's answer, which may come late.
      self->pace_[chatId].shownAt = self->clock_->elapsed();
      if (!co_await self->present(request, next.notificationId)) co_return;
    }
  }
  co_await self->kv_->setString(key, encodeShownNotification(next));
}

bool LocalNotificationsService::holdForPace(qint64 chatId, const ShowRequest& request, int id) {
  Pace& pace = pace_[chatId];
  const foundation::Duration now = clock_->elapsed();
  if (!pace.shownAt || now - *pace.shownAt >= replaceInterval) {
    // Shown now, newer than anything still waiting for the second.
    pace.held.reset();
    pace.timer.cancel();
    return false;
  }
  pace.held = request;
  pace.heldId = id;
  if (!pace.timer.isActive()) {
    std::weak_ptr<LocalNotificationsService> weak = weak_from_this();
    pace.timer = clock_->singleShot(*pace.shownAt + replaceInterval - now, [weak, chatId] {
      if (auto self = weak.lock())
        foundation::spawn(showHeld(self, chatId), QStringLiteral("[notifications]"));
    });
  }
  return true;
}

QCoro::Task<> LocalNotificationsService::showHeld(std::shared_ptr<LocalNotificationsService> self,
                                                  qint64 chatId) {
  // Behind the chat's lock: a read that withdraws the notification meanwhile drops what was held.
  auto lock = self->chatLock(chatId);
  auto guard = co_await lock->lock();
  Pace& pace = self->pace_[chatId];
  std::optional<ShowRequest> held = std::exchange(pace.held, std::nullopt);
  if (!held) co_return;
  const int id = pace.heldId;
  self->pace_[chatId].shownAt = self->clock_->elapsed();
  co_await self->present(*held, id);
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

  const QString key = shownKey(chatId);
  const std::optional<ShownChatNotification> shown =
      parseShownNotification(co_await self->kv_->getString(key));
  // A notification that shows a message not read yet stays, as what it tells is still news.
  if (!shown || (upTo && *upTo < shown->messageId)) co_return;
  // What waited for the end of its second would bring the withdrawn notification back; the next message
  // after the read is a notification of its own, shown at once.
  if (auto pace = self->pace_.find(chatId); pace != self->pace_.end()) {
    pace->second.timer.cancel();
    self->pace_.erase(pace);
  }
  std::exception_ptr failure;
  try {
    co_await self->facility_->cancel(shown->notificationId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) printFailure(QStringLiteral("cancel failed: "), failure);
  co_await self->kv_->remove(key);
}

QCoro::Task<> LocalNotificationsService::cancelAllShown() {
  auto facility = facility_;
  std::exception_ptr failure;
  try {
    co_await facility->cancelAll();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) printFailure(QStringLiteral("cancelAll failed: "), failure);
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
