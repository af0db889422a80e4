#include "app/core/navigation/home_intents.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/responsive/layout_breakpoints.h"

using namespace Qt::StringLiterals;

namespace halvoren {

const QStringList& homeModuleNames() {
  static const QStringList names = {
      u"settings"_s,  u"membership"_s, u"smallGroups"_s, u"calendar"_s, u"events"_s, u"announcements"_s,
      u"giving"_s,    u"prayers"_s,    u"bible"_s,       u"worship"_s,  u"tasks"_s,  u"sermons"_s,
      u"analytics"_s, u"ministries"_s, u"idea"_s,        u"forms"_s,
  };
  return names;
}

std::optional<qint64> homeChatIntentId(const QString& location) {
  const auto value = foundation::RouterLocation::parse(location).queryValue(u"chat"_s);
  return foundation::parseWholeNumber(value.value_or(QString()));
}

std::optional<QString> homeModuleIntent(const QString& location) {
  const auto value = foundation::RouterLocation::parse(location).queryValue(u"module"_s);
  if (!value || !homeModuleNames().contains(*value)) return std::nullopt;
  return *value;
}

std::optional<QString> homeSongsTabIntent(const QString& location) {
  const auto value = foundation::RouterLocation::parse(location).queryValue(u"songsTab"_s);
  if (value == u"catalog"_s || value == u"sets"_s) return value;
  return std::nullopt;
}

QString layoutAwareChatDestination(QSizeF windowSize, const QString& location) {
  if (!isTwoPaneLayout(windowSize)) return location;
  const QStringList segments = foundation::RouterLocation::parse(location).segments();
  if (segments.size() != 2 || segments[0] != u"chat") return location;
  const auto id = foundation::parseWholeNumber(segments[1]);
  return id ? AppRoutes::homeWithChat(*id) : location;
}

}  // namespace halvoren
