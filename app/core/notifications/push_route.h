// Routes carried by desktop notifications: which locations a clicked notification may open, and how its
// payload becomes one.
//
//   sanitizePushRoute(Json(u" /announcements "_s));          // "/announcements"
//   pushRouteFrom(17, Json(u"/admin"_s));                      // "/chat/17": not an allowed route
//   routeFromNotificationPayload(u"{\"chatId\":\"17\",\"route\":\"/tasks\"}"_s);   // "/tasks"
//
// The payload comes back from the operating system and may have been written by anyone who can post a
// notification under the application's id, so only locations of a fixed allow-list are ever opened.
// Pure functions; any thread.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The trimmed text when `value` is a text naming an allowed route; none otherwise.
std::optional<QString> sanitizePushRoute(const foundation::Json& value);
std::optional<QString> sanitizePushRoute(const QString& value);

// The allowed route of `routeValue`, else "/chat/" + chat id when there is one, else none.
std::optional<QString> pushRouteFrom(std::optional<qint64> chatId,
                                     const std::optional<foundation::Json>& routeValue);

// The route a notification's payload asks for; none for an absent, empty or malformed payload.
std::optional<QString> routeFromNotificationPayload(const std::optional<QString>& payload);

// "chat:" + chat id.
QString chatNotificationGroupKey(qint64 chatId);

// The notification id of a message: its low 31 bits; without a message id, the low 31 bits of a stable hash
// of the event id.
int notificationIdFor(std::optional<qint64> messageId, const QString& eventId);

}  // namespace halvoren
