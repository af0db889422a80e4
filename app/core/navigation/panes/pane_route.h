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

// The screen of the first entry of `routes` that matches `location`, or null when none matches.
QWidget* buildPaneRoute(const std::vector<PaneRoute>& routes, const QString& location, const std::any& extra);

}  // namespace halvoren
