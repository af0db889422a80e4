#include "app/features/ministries/presentation/detail/ministries_detail_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/presentation/detail/add_ministry_members_screen.h"
#include "app/features/ministries/presentation/detail/manage_ministry_leaders_screen.h"
#include "app/features/ministries/presentation/detail/manage_ministry_responsibles_screen.h"
#include "app/features/ministries/presentation/detail/ministry_contact_leaders_screen.h"
#include "app/features/ministries/presentation/detail/ministry_detail_loader_screen.h"
#include "app/features/ministries/presentation/detail/ministry_detail_screen.h"
#include "app/features/ministries/presentation/detail/ministry_members_screen.h"
#include "app/features/ministries/presentation/detail/ministry_public_detail_screen.h"

#include "halvoren_api/model/ministries_models.h"

#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kMinistryPattern = u"/ministries/:ministryId"_s;
const QString kMembersPattern = u"/ministries/:ministryId/members"_s;
const QString kAddMembersPattern = u"/ministries/:ministryId/members/add"_s;
const QString kLeadersPattern = u"/ministries/:ministryId/leaders"_s;
const QString kResponsiblesPattern = u"/ministries/:ministryId/responsibles"_s;
const QString kContactPattern = u"/ministries/directory/:ministryId/contact"_s;

using CardPtr = std::shared_ptr<const api::MinistryDirectoryCard>;

// A decimal id segment; anything else builds no screen.
std::optional<qint64> ministryIdOf(const QString& segment) {
  bool ok = false;
  const qint64 id = segment.toLongLong(&ok, 10);
  if (!ok || segment.isEmpty() || !segment.at(0).isDigit()) return std::nullopt;
  return id;
}

MinistryPtr ministryOf(const std::any& extra) {
  if (const auto* ministry = std::any_cast<MinistryPtr>(&extra)) return *ministry;
  return nullptr;
}

CardPtr cardOf(const std::any& extra) {
  if (const auto* card = std::any_cast<CardPtr>(&extra)) return *card;
  return nullptr;
}

QWidget* buildLoader(foundation::ProviderContainer& container, const QString& idText) {
  const std::optional<qint64> id = ministryIdOf(idText);
  if (!id) return nullptr;
  return new MinistryDetailLoaderScreen(container, *id);
}

// The page that fits the extra: the ministry itself, the public page of a ministry the viewer is not in, or
// the loader.
QWidget* buildMinistry(foundation::ProviderContainer& container, const QString& idText,
                       const std::any& extra) {
  if (MinistryPtr ministry = ministryOf(extra)) return new MinistryDetailScreen(container, *ministry);
  if (CardPtr card = cardOf(extra); card && !card->viewerIsMember)
    return new MinistryPublicDetailScreen(container, std::move(card));
  return buildLoader(container, idText);
}

enum class PeopleScreen { members, addMembers, leaders, responsibles };

// A people location needs its ministry; in the pane, one opened without it shows the ministry's loader.
QWidget* buildPeople(foundation::ProviderContainer& container, PeopleScreen which, const QString& idText,
                     const std::any& extra, bool fallBack) {
  MinistryPtr ministry = ministryOf(extra);
  if (!ministry) return fallBack ? buildLoader(container, idText) : nullptr;
  switch (which) {
    case PeopleScreen::members:
      return new MinistryMembersScreen(container, std::move(ministry));
    case PeopleScreen::addMembers:
      return new AddMinistryMembersScreen(container, std::move(ministry));
    case PeopleScreen::leaders:
      return new ManageMinistryLeadersScreen(container, std::move(ministry));
    case PeopleScreen::responsibles:
      return new ManageMinistryResponsiblesScreen(container, std::move(ministry));
  }
  return nullptr;
}

QWidget* buildContact(foundation::ProviderContainer& container, const QString& idText,
                      const std::any& extra) {
  const std::optional<qint64> id = ministryIdOf(idText);
  if (!id) return nullptr;
  return new MinistryContactLeadersScreen(container, *id, cardOf(extra));
}

const std::pair<QString, PeopleScreen> kPeopleRoutes[] = {
    {kMembersPattern, PeopleScreen::members},
    {kAddMembersPattern, PeopleScreen::addMembers},
    {kLeadersPattern, PeopleScreen::leaders},
    {kResponsiblesPattern, PeopleScreen::responsibles},
};

}  // namespace

void registerMinistriesDetailScreens(AppScreenRegistry& registry) {
  registry.addExtraType<Ministry>(QString::fromLatin1(RouteExtraTypes::kMinistry));
  registry.addExtraType(QString::fromLatin1(RouteExtraTypes::kNonMemberMinistryDirectoryCard),
                        [](const std::any& extra) {
                          const auto* card = std::any_cast<CardPtr>(&extra);
                          return card && *card && !(*card)->viewerIsMember;
                        });
  const auto idOf = [](const foundation::RouteState& s) {
    return s.pathParameter(u"ministryId"_s).value_or(QString());
  };
  registry.add(AppScreenRegistry::variantKey(kMinistryPattern,
                                             QString::fromLatin1(RouteScreenVariants::kMinistryDetail)),
               [idOf](foundation::ProviderContainer& c, const foundation::RouteState& s) {
                 return buildMinistry(c, idOf(s), s.extra);
               });
  registry.add(AppScreenRegistry::variantKey(kMinistryPattern,
                                             QString::fromLatin1(RouteScreenVariants::kMinistryPublic)),
               [idOf](foundation::ProviderContainer& c, const foundation::RouteState& s) {
                 return buildMinistry(c, idOf(s), s.extra);
               });
  registry.add(AppScreenRegistry::variantKey(kMinistryPattern,
                                             QString::fromLatin1(RouteScreenVariants::kMinistryLoader)),
               [idOf](foundation::ProviderContainer& c, const foundation::RouteState& s) {
                 return buildLoader(c, idOf(s));
               });
  for (const auto& [pattern, which] : kPeopleRoutes) {
    registry.add(pattern, [idOf, which](foundation::ProviderContainer& c, const foundation::RouteState& s) {
      return buildPeople(c, which, idOf(s), s.extra, false);
    });
  }
  registry.add(kContactPattern, [idOf](foundation::ProviderContainer& c, const foundation::RouteState& s) {
    return buildContact(c, idOf(s), s.extra);
  });
}

void appendMinistriesDetailPaneRoutes(std::vector<PaneRoute>& routes,
                                      foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kContactPattern, [container](const PaneRouteMatch& m) -> QWidget* {
                               return buildContact(*container, m.params.value(u"ministryId"_s), m.extra);
                             }});
  routes.push_back(PaneRoute{kMinistryPattern, [container](const PaneRouteMatch& m) -> QWidget* {
                               return buildMinistry(*container, m.params.value(u"ministryId"_s), m.extra);
                             }});
  for (const auto& [pattern, which] : kPeopleRoutes) {
    routes.push_back(PaneRoute{pattern, [container, which](const PaneRouteMatch& m) -> QWidget* {
                                 return buildPeople(*container, which, m.params.value(u"ministryId"_s),
                                                    m.extra, true);
                               }});
  }
}

}  // namespace halvoren
