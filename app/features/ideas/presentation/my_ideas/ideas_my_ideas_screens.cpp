#include "app/features/ideas/presentation/my_ideas/ideas_my_ideas_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/ideas/presentation/my_ideas/idea_detail_screen.h"
#include "app/features/ideas/presentation/widgets/idea_route_id.h"

#include <memory>
#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kIdeaPattern = u"/idea/:ideaId"_s;

QWidget* buildIdea(foundation::ProviderContainer& container, const QString& idText, const std::any& extra) {
  const std::optional<qint64> id = ideaRouteId(idText);
  if (!id) return nullptr;
  std::optional<Idea> known;
  if (const auto* idea = std::any_cast<std::shared_ptr<const Idea>>(&extra);
      idea && *idea && (*idea)->id == *id)
    known = **idea;
  return new IdeaDetailScreen(container, *id, std::move(known));
}

}  // namespace

void registerIdeasMyIdeasScreens(AppScreenRegistry& registry) {
  registry.addExtraType<Idea>(QString::fromLatin1(RouteExtraTypes::kIdea));
  registry.add(kIdeaPattern, [](foundation::ProviderContainer& c, const foundation::RouteState& s) {
    return buildIdea(c, s.pathParameter(u"ideaId"_s).value_or(QString()), s.extra);
  });
}

void appendIdeasMyIdeasPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kIdeaPattern, [container](const PaneRouteMatch& m) -> QWidget* {
                               return buildIdea(*container, m.params.value(u"ideaId"_s), m.extra);
                             }});
}

}  // namespace halvoren
