// PaneRoute and PaneRouteMatch: which locations may open inside the detail pane of a master-detail screen,
// and what the screen built for such a location receives. buildPaneRoute finds the first entry of a table
// that matches a location and builds its screen.
//
//   PaneRoute{u"/groups/:groupId/members"_s, [](const PaneRouteMatch& m) {
//     return new GroupMembersScreen(m.params.value(u"groupId"_s).toLongLong());
//   }};
//   QWidget* screen = buildPaneRoute(*container.read(paneRoutesProvider), u"/groups/5/members?tab=2"_s, {});
//
// Matching: the location's path segments (percent-decoded; the query takes no part) against the pattern's,
// one for one: a ":name" segment binds any segment (an empty one too), any other must be equal
// (case-sensitive). A pattern never matches a location with more or fewer segments; a trailing "/" makes one
// more, empty, segment. In a table the first matching entry wins, so literal patterns stand before parameter
// patterns of the same length.
//
// A feature whose screen folders contribute its pane routes puts them in its fixed order with orderPaneRoutes
// (or, when it wraps each row, checks them with requirePaneRoutesListed first): a route contributed under a
// pattern that the order does not name, or twice, would otherwise never open, so it throws, naming the pattern
// and the table, when the table is built (every table is built by the client's start in AppScreenCatalogTest).
//
// Values and pure functions; builders run on the UI thread and hand their screen to the caller.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace halvoren {

struct PaneRouteMatch {
  // Parameter name → the location's decoded segment.
  QHash<QString, QString> params;
  // The whole location, query included.
  QUrl uri;
  std::any extra;

  template <typename T>
  const T* extraAs() const {
    return std::any_cast<T>(&extra);
  }
};

struct PaneRoute {
  QString pattern;
  // Builds the screen; the caller takes ownership. Null means the location cannot be shown in a pane.
  std::function<QWidget*(const PaneRouteMatch&)> builder;
};

using PaneRouteList = std::shared_ptr<const std::vector<PaneRoute>>;

// The decoded path segments of a location or pattern: "/groups/5/" → {"groups", "5", ""}; "/" → {}.
QStringList paneLocationSegments(const QString& location);

// The parameter bindings, or none when `pattern` does not match `segments`.
std::optional<QHash<QString, QString>> matchPaneRoutePattern(const QString& pattern,
                                                             const QStringList& segments);

// Throws std::logic_error naming `table` and the pattern when a route of `contributed` has a pattern that
// `order` does not hold, or one that another contributed route already has.
void requirePaneRoutesListed(const QString& table, const QStringList& order,
                             const std::vector<PaneRoute>& contributed);

// The routes of `contributed` in the order of `order`; a pattern nobody contributes is left out. Throws as
// requirePaneRoutesListed does.
std::vector<PaneRoute> orderPaneRoutes(const QString& table, const QStringList& order,
                                       const std::vector<PaneRoute>& contributed);

// The screen of the first entry of `routes` that matches `location`, or null when none matches.
QWidget* buildPaneRoute(const std::vector<PaneRoute>& routes, const QString& location, const std::any& extra);

}  // namespace halvoren
