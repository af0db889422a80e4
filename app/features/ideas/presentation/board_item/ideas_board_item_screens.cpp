#include "app/features/ideas/presentation/board_item/ideas_board_item_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/ideas/presentation/board_item/board_item_detail_screen.h"
#include "app/features/ideas/presentation/widgets/idea_route_id.h"

#include <memory>
#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kBoardItemPattern = u"/idea/board/:itemId"_s;

std::optional<BoardItem> knownCard(const std::any& extra) {
  if (const auto* card = std::any_cast<std::shared_ptr<const BoardItem>>(&extra); card && *card)
    return **card;
  return std::nullopt;
}

QWidget* buildCard(foundation::ProviderContainer& container, const QString& idText, const std::any& extra) {
  const std::optional<qint64> id = ideaRouteId(idText);
  if (!id) return nullptr;
  std::optional<BoardItem> known = knownCard(extra);
  if (known && known->id != *id) known.reset();
  return new BoardItemDetailScreen(container, *id, std::move(known));
}

}  // namespace

void registerIdeasBoardItemScreens(AppScreenRegistry& registry) {
  registry.addExtraType<BoardItem>(QString::fromLatin1(RouteExtraTypes::kBoardItem));
  registry.add(kBoardItemPattern, [](foundation::ProviderContainer& c, const foundation::RouteState& s) {
    return buildCard(c, s.pathParameter(u"itemId"_s).value_or(QString()), s.extra);
  });
}

void appendIdeasBoardItemPaneRoutes(std::vector<PaneRoute>& routes,
                                    foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kBoardItemPattern, [container](const PaneRouteMatch& m) -> QWidget* {
                               return buildCard(*container, m.params.value(u"itemId"_s), m.extra);
                             }});
}

}  // namespace halvoren
