#include "app/core/notifications/local_notifications_service.h"

#include "app/core/notifications/push_route.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/json/json.h"
#include "foundation/json/json_limits.h"

#include <limits>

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

ShownNotifications parseShownNotifications(const std::optional<QString>& stored) {
  if (!stored || stored->isEmpty()) return {};
  foundation::Json decoded;
  try {
    decoded = foundation::parseJson(stored->toUtf8());
  } catch (const std::exception&) {
    return {};
  }
  if (!decoded.is_array()) return {};
  ShownNotifications pairs;
  for (const auto& item : decoded) {
    if (!item.is_array() || item.size() != 2) return {};
    const auto messageId = foundation::jsonInteger(item[0]);
    const auto notificationId = foundation::jsonInteger(item[1]);
    if (!messageId || !notificationId || *notificationId < std::numeric_limits<int>::min() ||
        *notificationId > std::numeric_limits<int>::max()) {
      return {};
    }
    pairs.append({*messageId, static_cast<int>(*notificationId)});
  }
  return pairs;
}

QString encodeShownNotifications(const ShownNotifications& pairs) {
  foundation::Json list = foundation::Json::array();
  for (const auto& [messageId, notificationId] : pairs)
    list.push_back(foundation::Json::array({messageId, notificationId}));
  return QString::fromUtf8(foundation::dumpJson(list));
}

LocalNotificationsService::LocalNotificationsService(
    std::shared_ptr<foundation::DesktopNotifications> facility, std::shared_ptr<KvDao> kv,
    QString appIconPath)
    : facility_(std::move(facility)), kv_(std::move(kv)), appIconPath_(std::move(appIconPath)) {}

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
  // One chat's show and cancel operations run one after another: each reads, changes and writes the
  // chat's list, and overlapping ones would drop each other's pairs.
  std::shared_ptr<foundation::AsyncMutex> lock;
  foundation::AsyncMutex::Guard guard;
  if (request.chatId) {
    lock = self->chatLock(*request.chatId);
    guard = co_await lock->lock();
  }

  const int id = notificationIdFor(request.messageId, request.eventId);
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
  std::exception_ptr failure;
  try {
    co_await self->facility_->show(std::move(notification));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    printFailure(QStringLiteral("show failed: "), failure);
    co_return;
  }
  if (!request.chatId || !request.messageId) co_return;

  const QString key = shownKey(*request.chatId);
  ShownNotifications pairs = parseShownNotifications(co_await self->kv_->getString(key));
  pairs.append({*request.messageId, id});
  co_await self->kv_->setString(key, encodeShownNotifications(pairs));
}

QCoro::Task<> LocalNotificationsService::cancelForChat(qint64 chatId, std::optional<qint64> upTo) {
  return cancelWith(shared_from_this(), chatId, upTo);
}

QCoro::Task<> LocalNotificationsService::cancelWith(std::shared_ptr<LocalNotificationsService> self,
                                                    qint64 chatId, std::optional<qint64> upTo) {
  auto lock = self->chatLock(chatId);
  auto guard = co_await lock->lock();

  const QString key = shownKey(chatId);
  const ShownNotifications pairs = parseShownNotifications(co_await self->kv_->getString(key));
  if (pairs.isEmpty()) co_return;

  ShownNotifications kept;
  for (const auto& pair : pairs) {
    if (upTo && *upTo < pair.first) {
      kept.append(pair);
      continue;
    }
    std::exception_ptr failure;
    try {
      co_await self->facility_->cancel(pair.second);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) printFailure(QStringLiteral("cancel failed: "), failure);
  }
  if (!kept.isEmpty()) {
    co_await self->kv_->setString(key, encodeShownNotifications(kept));
  } else {
    co_await self->kv_->remove(key);
  }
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
