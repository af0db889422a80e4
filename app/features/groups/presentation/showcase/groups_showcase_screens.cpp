#include "app/features/groups/presentation/showcase/groups_showcase_screens.h"

#include "app/core/navigation/route_table/route_arguments.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/groups/presentation/showcase/guest_group_detail_entry_screen.h"
#include "app/features/groups/presentation/showcase/guest_groups_screen.h"

#include "halvoren_api/model/groups_models.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<qint64> groupIdOf(const QString& segment) {
  bool ok = false;
  const qint64 id = segment.toLongLong(&ok, 10);
  if (!ok || segment.isEmpty() || !segment.at(0).isDigit()) return std::nullopt;
  return id;
}

std::shared_ptr<const api::GroupPublicCard> cardOf(const std::any& extra) {
  if (const auto* card = std::any_cast<std::shared_ptr<const api::GroupPublicCard>>(&extra)) return *card;
  return nullptr;
}

}  // namespace

void registerGroupsShowcaseScreens(AppScreenRegistry& registry) {
  registry.add(u"/c/:slug/groups"_s, [](foundation::ProviderContainer& c, const foundation::RouteState& s) {
    return new GuestGroupsScreen(c, RouteArguments::slug(s));
  });
  registry.add(u"/c/:slug/groups/:groupId"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const std::optional<qint64> id =
                     groupIdOf(s.pathParameter(u"groupId"_s).value_or(QString()));
                 if (!id) return nullptr;
                 return new GuestGroupDetailEntryScreen(c, RouteArguments::slug(s), *id, cardOf(s.extra));
               });
}

}  // namespace halvoren
