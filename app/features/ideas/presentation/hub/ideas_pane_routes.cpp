#include "app/features/ideas/presentation/hub/ideas_pane_routes.h"

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

const QStringList& ideasPanePatterns() {
  static const QStringList patterns = {u"/idea/submit"_s, u"/idea/board/:itemId"_s, u"/idea/:ideaId"_s};
  return patterns;
}

PaneRouteList orderIdeasPaneRoutes(const std::vector<PaneRoute>& contributed) {
  std::vector<PaneRoute> ordered;
  for (const QString& pattern : ideasPanePatterns()) {
    for (const PaneRoute& route : contributed) {
      if (route.pattern == pattern) {
        ordered.push_back(route);
        break;
      }
    }
  }
  return std::make_shared<const std::vector<PaneRoute>>(std::move(ordered));
}

}  // namespace halvoren
