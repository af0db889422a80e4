#include "app/core/navigation/panes/pane_route.h"

#include "foundation/router/router_location.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>
#include <stdexcept>

namespace halvoren {

using namespace Qt::StringLiterals;

QStringList paneLocationSegments(const QString& location) {
  QString path = location;
  // The query and the fragment take no part in matching.
  const qsizetype cut = path.indexOf(QRegularExpression(QStringLiteral("[?#]")));
  if (cut >= 0) path.truncate(cut);
  if (path.startsWith(u'/')) path.remove(0, 1);
  if (path.isEmpty()) return {};
  QStringList segments = path.split(u'/');
  for (QString& segment : segments) segment = foundation::decodeLocationComponent(segment, false);
  return segments;
}

std::optional<QHash<QString, QString>> matchPaneRoutePattern(const QString& pattern,
                                                             const QStringList& segments) {
  const QStringList parts = paneLocationSegments(pattern);
  if (parts.size() != segments.size()) return std::nullopt;
  QHash<QString, QString> params;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (parts[i].startsWith(u':')) {
      params.insert(parts[i].mid(1), segments[i]);
    } else if (parts[i] != segments[i]) {
      return std::nullopt;
    }
  }
  return params;
}

void requirePaneRoutesListed(const QString& table, const QStringList& order,
                             const std::vector<PaneRoute>& contributed) {
  QSet<QString> seen;
  for (const PaneRoute& route : contributed) {
    if (!order.contains(route.pattern)) {
      throw std::logic_error((u"the "_s + table + u" pane routes do not list the contributed pattern "_s +
                              route.pattern +
                              u": add it to the table's order, where no pattern before it would take "
                              u"its locations"_s)
                                 .toStdString());
    }
    if (seen.contains(route.pattern)) {
      throw std::logic_error(
          (u"the "_s + table + u" pane routes are contributed "_s + route.pattern + u" twice"_s)
              .toStdString());
    }
    seen.insert(route.pattern);
  }
}

std::vector<PaneRoute> orderPaneRoutes(const QString& table, const QStringList& order,
                                       const std::vector<PaneRoute>& contributed) {
  requirePaneRoutesListed(table, order, contributed);
  std::vector<PaneRoute> ordered;
  for (const QString& pattern : order) {
    const auto own = std::find_if(contributed.begin(), contributed.end(),
                                  [&](const PaneRoute& route) { return route.pattern == pattern; });
    if (own != contributed.end()) ordered.push_back(*own);
  }
  return ordered;
}

QWidget* buildPaneRoute(const std::vector<PaneRoute>& routes, const QString& location,
                        const std::any& extra) {
  const QStringList segments = paneLocationSegments(location);
  for (const PaneRoute& route : routes) {
    auto params = matchPaneRoutePattern(route.pattern, segments);
    if (!params) continue;
    if (!route.builder) return nullptr;
    return route.builder(PaneRouteMatch{std::move(*params), QUrl(location), extra});
  }
  return nullptr;
}

}  // namespace halvoren
