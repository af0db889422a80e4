#include "app/features/ideas/presentation/hub/ideas_pane_routes.h"

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

const QStringList& ideasPanePatterns() {
  static const QStringList patterns = {u"/idea/submit"_s, u"/idea/board/:itemId"_s, u"/idea/:ideaId"_s};
  return patterns;
}

PaneRouteList orderIdeasPaneRoutes(const std::vector<PaneRoute>& contributed) {
  return std::make_shared<const std::vector<PaneRoute>>(
      orderPaneRoutes(u"ideas"_s, ideasPanePatterns(), contributed));
}

}  // namespace halvoren
