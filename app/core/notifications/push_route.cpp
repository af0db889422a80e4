#include "app/core/notifications/push_route.h"

#include "foundation/json/json_limits.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRegularExpression>

#include <array>

namespace halvoren {
namespace {

const std::array<QRegularExpression, 14>& allowedRoutes() {
  static const std::array<QRegularExpression, 14> patterns = {
      QRegularExpression(QStringLiteral("^/chat/\\d+$")),
      QRegularExpression(QStringLiteral("^/groups/\\d+$")),
      QRegularExpression(QStringLiteral("^/ministries/\\d+$")),
      QRegularExpression(QStringLiteral("^/c/[a-z0-9][a-z0-9-]*[a-z0-9]/questions/\\d+$")),
      QRegularExpression(QStringLiteral("^/tasks/\\d+$")),
      QRegularExpression(QStringLiteral("^/tasks$")),
      QRegularExpression(QStringLiteral("^/service-chat$")),
      QRegularExpression(QStringLiteral("^/calendar/events/\\d+$")),
      QRegularExpression(QStringLiteral("^/settings/process-notifications$")),
      QRegularExpression(QStringLiteral("^/settings/subscription$")),
      QRegularExpression(QStringLiteral("^/events/\\d+/sessions/\\d+$")),
      QRegularExpression(QStringLiteral("^/c/[a-z0-9][a-z0-9-]*[a-z0-9]/covenant$")),
      QRegularExpression(QStringLiteral("^/forms/fill/\\d+$")),
      QRegularExpression(QStringLiteral("^/announcements$")),
  };
  return patterns;
}

// "\d" of QRegularExpression also matches non-ASCII digits; a route's numbers must be plain ASCII ones.
bool asciiOnly(const QString& text) {
  for (QChar ch : text) {
    if (ch.unicode() > 0x7f) return false;
  }
  return true;
}

}  // namespace

std::optional<QString> sanitizePushRoute(const QString& value) {
  const QString trimmed = value.trimmed();
  if (trimmed.isEmpty() || !asciiOnly(trimmed)) return std::nullopt;
  for (const auto& pattern : allowedRoutes()) {
    if (pattern.match(trimmed).hasMatch()) return trimmed;
  }
  return std::nullopt;
}

std::optional<QString> sanitizePushRoute(const foundation::Json& value) {
  if (!value.is_string()) return std::nullopt;
  return sanitizePushRoute(foundation::jsonString(value));
}

std::optional<QString> pushRouteFrom(std::optional<qint64> chatId,
                                     const std::optional<foundation::Json>& routeValue) {
  if (routeValue) {
    if (auto route = sanitizePushRoute(*routeValue)) return route;
  }
  if (chatId) return QStringLiteral("/chat/") + QString::number(*chatId);
  return std::nullopt;
}

std::optional<QString> routeFromNotificationPayload(const std::optional<QString>& payload) {
  if (!payload || payload->isEmpty()) return std::nullopt;
  foundation::Json decoded;
  try {
    decoded = foundation::parseJson(payload->toUtf8());
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!decoded.is_object()) return std::nullopt;

  std::optional<qint64> chatId;
  if (auto it = decoded.find("chatId"); it != decoded.end()) {
    if (it->is_number_integer()) {
      chatId = foundation::jsonInteger(*it);
    } else if (it->is_string()) {
      bool ok = false;
      const qint64 parsed = foundation::jsonString(*it).toLongLong(&ok, 10);
      if (ok) chatId = parsed;
    }
  }
  std::optional<foundation::Json> route;
  if (auto it = decoded.find("route"); it != decoded.end()) route = *it;
  return pushRouteFrom(chatId, route);
}

QString chatNotificationGroupKey(qint64 chatId) { return QStringLiteral("chat:") + QString::number(chatId); }

int notificationIdFor(std::optional<qint64> messageId, const QString& eventId) {
  if (messageId) return static_cast<int>(static_cast<quint64>(*messageId) & 0x7fffffffULL);
  // A hash that does not change between runs, so a later process can still withdraw the notification.
  const QByteArray digest = QCryptographicHash::hash(eventId.toUtf8(), QCryptographicHash::Sha256);
  quint32 value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<quint8>(digest.at(i));
  return static_cast<int>(value & 0x7fffffffU);
}

}  // namespace halvoren
