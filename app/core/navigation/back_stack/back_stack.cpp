#include "app/core/navigation/back_stack/back_stack.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/home_intents.h"
#include "foundation/async/spawn.h"
#include "foundation/router/router_location.h"

#include <QtWidgets/QWidget>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

bool isRoot(const QString& location) {
  return location == u"/home"_s || location.startsWith(u"/home?"_s) || location == u"/calendar"_s ||
         location == u"/tasks"_s || location == u"/announcements"_s || location == u"/song-sets"_s;
}

std::optional<qint64> wholeNumber(const QString& segment) { return foundation::parseWholeNumber(segment); }

}  // namespace

std::optional<QString> BackStack::parentOf(const QString& location) {
  if (isRoot(location)) return std::nullopt;
  const foundation::RouterLocation parsed = foundation::RouterLocation::parse(location);
  const QStringList s = parsed.segments();
  const auto n = s.size();
  const auto is = [&s, n](qsizetype count,
                          std::initializer_list<std::pair<qsizetype, const char16_t*>> fixed) {
    if (n != count) return false;
    for (const auto& [index, text] : fixed) {
      if (s[index] != QStringView(text)) return false;
    }
    return true;
  };

  if (is(2, {{0, u"song-sets"}, {1, u"detail"}})) return AppRoutes::homeWithSongSets();
  if (is(2, {{0, u"song-sets"}, {1, u"play"}})) {
    const qint64 id = wholeNumber(parsed.queryValue(u"id"_s).value_or(QString())).value_or(0);
    return u"/song-sets/detail?id="_s + QString::number(id);
  }
  if (is(2, {{0, u"groups"}})) return AppRoutes::homeWithModule(u"smallGroups"_s);
  if (n >= 2 && s[0] == u"groups"_s) {
    if (const auto id = wholeNumber(s[1])) {
      if (is(4, {{2, u"meetings"}}) || is(3, {{2, u"attendance"}}) ||
          is(4, {{2, u"attendance"}, {3, u"me"}})) {
        return AppRoutes::groupDetailPath(*id);
      }
    }
  }
  if (is(2, {{0, u"ministries"}})) return AppRoutes::homeWithModule(u"ministries"_s);
  if (is(2, {{0, u"tasks"}})) return AppRoutes::homeWithModule(u"tasks"_s);
  if (is(3, {{0, u"calendar"}, {1, u"events"}})) return AppRoutes::homeWithModule(u"calendar"_s);
  if (n >= 1 && s[0] == u"settings"_s) return AppRoutes::homeWithModule(u"settings"_s);
  if (n >= 2 && s[0] == u"events"_s) {
    if (const auto id = wholeNumber(s[1])) {
      if (n == 2) return AppRoutes::homeWithModule(u"events"_s);
      if (is(4, {{2, u"sessions"}})) return AppRoutes::eventPagePath(*id);
    }
  }
  // The slug stays as it is written in the location (still encoded), so the parent is the same church.
  if (is(4, {{0, u"c"}, {2, u"questions"}})) return u"/c/"_s + s[1] + u"/questions"_s;
  if (is(3, {{0, u"c"}, {2, u"covenant"}})) return u"/c/"_s + s[1];
  return u"/home"_s;
}

QStringList BackStack::backStackFor(const QString& location) {
  QStringList stack{location};
  // Every parent chain ends in a root within a few steps; the bound only guards against a future cycle.
  for (int depth = 0; depth < 8; ++depth) {
    const auto parent = parentOf(stack.first());
    if (!parent) break;
    stack.prepend(*parent);
  }
  return stack;
}

void BackStack::openOnStack(foundation::Router& router, const QString& location,
                            std::optional<QSizeF> window) {
  const QString target = window ? layoutAwareChatDestination(*window, location) : location;
  const QStringList stack = backStackFor(target);
  router.go(stack.first());
  for (qsizetype i = 1; i < stack.size(); ++i) pushOnTop(router, stack[i]);
}

void BackStack::openOnStack(foundation::Router& router, const QString& location) {
  openOnStack(router, location, mountedWindowSize(router));
}

void BackStack::pushOnTop(foundation::Router& router, const QString& location) {
  // Nobody waits for what these pages return; the task ends when its page leaves the stack.
  foundation::spawn(router.push(location), u"[BackStack]"_s);
}

std::optional<QSizeF> BackStack::mountedWindowSize(const foundation::Router& router) {
  if (!router.rootNavigatorMounted()) return std::nullopt;
  const auto* root = dynamic_cast<const QWidget*>(router.overlayHost());
  if (!root) return std::nullopt;
  return QSizeF(root->window()->size());
}

}  // namespace halvoren
