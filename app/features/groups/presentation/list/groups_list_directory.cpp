// GroupsListScreen: the directory's watch and its remembered facets, the filter sheet, the inline map and
// opening a directory card. The pages and render are in groups_list_screen.cpp.
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/features/groups/application/directory/groups_directory_controller.h"
#include "app/features/groups/presentation/list/group_list_rows.h"
#include "app/features/groups/presentation/list/groups_directory_support.h"
#include "app/features/groups/presentation/list/groups_filter_sheet.h"
#include "app/features/groups/presentation/list/groups_list_filters.h"
#include "app/features/groups/presentation/list/groups_list_screen_impl.h"
#include "app/features/groups/presentation/map/guest_groups_map_view.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QStackedWidget>

#include <any>

namespace halvoren {

using namespace Qt::StringLiterals;

QList<GroupsFacetOption> GroupsListScreen::Impl::districtOptions() const {
  if (directoryMode()) return rememberedDistricts_;
  return groupsFacetOptions(
      groups_, [](const SmallGroupPtr& g) { return g->districtId; },
      [](const SmallGroupPtr& g) { return g->districtName; });
}

QList<GroupsFacetOption> GroupsListScreen::Impl::metroOptions() const {
  if (directoryMode()) return rememberedStations_;
  return groupsFacetOptions(
      groups_, [](const SmallGroupPtr& g) { return g->nearestStationId; },
      [](const SmallGroupPtr& g) { return g->nearestStationName; });
}

void GroupsListScreen::Impl::syncDirectoryWatch() {
  if (!directoryMode()) {
    // Outside directory mode nothing reads the directory, so its controller can go.
    directoryWatch_ = {};
    directory_.reset();
    return;
  }
  if (directoryWatch_.isActive() || subscribing_) return;
  // The first value arrives inside listen(); the render that asked for the watch draws it.
  subscribing_ = true;
  directoryWatch_ = scope.container().listen(
      groupsDirectoryControllerProvider,
      [this](const std::optional<foundation::AsyncValue<GroupsDirectoryData>>&,
             const foundation::AsyncValue<GroupsDirectoryData>& next) {
        directory_ = next;
        const GroupsDirectoryData* data = next.valueOrNull();
        rememberFacets(data ? data->cards : QList<api::GroupPublicCard>());
        if (!subscribing_) render();
      },
      /*fireImmediately=*/true);
  subscribing_ = false;
}

void GroupsListScreen::Impl::rememberFacets(const QList<api::GroupPublicCard>& cards) {
  auto districts = groupsFacetOptions(
      cards, [](const api::GroupPublicCard& c) { return c.districtId; },
      [](const api::GroupPublicCard& c) { return c.districtName; });
  auto stations = groupsFacetOptions(
      cards, [](const api::GroupPublicCard& c) { return c.nearestStationId; },
      [](const api::GroupPublicCard& c) { return c.nearestStationName; });
  // An empty directory (a facet that matched nothing) keeps the options, so the facet can be changed back.
  if (!districts.isEmpty()) rememberedDistricts_ = std::move(districts);
  if (!stations.isEmpty()) rememberedStations_ = std::move(stations);
}

void GroupsListScreen::Impl::openFilterSheet() {
  foundation::ProviderContainer* container = &scope.container();
  // The apply action reaches the query through the container: the sheet may outlive this screen.
  GroupsFilterApply apply = [container](const GroupsFilterSelection& chosen) {
    if (!container->exists(groupsDirectoryQueryProvider)) return;
    auto query = container->read(groupsDirectoryQueryProvider.notifier());
    query->selectDistrict(chosen.districtId);
    query->selectMetro(chosen.metroStationId);
  };
  foundation::spawn(
      showGroupsFilterSheet(q, districtOptions(), metroOptions(), selection(), std::move(apply)),
      kGroupsListArea);
}

void GroupsListScreen::Impl::onCardClicked(const QString& key) {
  const GroupListRows::Row* row = directoryRows_->rowOfKey(key);
  if (!row || !directory_ || !directory_->valueOrNull()) return;
  for (const api::GroupPublicCard& card : directory_->valueOrNull()->cards) {
    if (card.id == row->data.id) return openCard(card);
  }
}

void GroupsListScreen::Impl::openCard(const api::GroupPublicCard& card) {
  if (openShowcaseCardIfGuest(scope.container(), catalog_, card)) return;
  auto shared = std::make_shared<const api::GroupPublicCard>(card);
  if (host_.onOpenCard) return host_.onOpenCard(shared);
  foundation::spawn(
      scope.read(appRouterProvider)->push(AppRoutes::groupDetailPath(card.id), std::any(shared)),
      kGroupsListArea);
}

void GroupsListScreen::Impl::renderMap(const QList<api::GroupPublicCard>& cards) {
  std::optional<GeoPoint> viewer = geoPointOrNull(query_.latitude, query_.longitude);
  if (!map_) {
    map_ = new GuestGroupsMapView(
        scope.container(), cards, [this](const api::GroupPublicCard& card) { openCard(card); },
        [](const api::GroupPublicCard& card) { return isMineCard(card); }, viewer, 0, stack_);
    map_->setObjectName(u"groups-directory-map"_s);
    stack_->addWidget(map_);
  } else {
    map_->setInputs(cards, viewer);
  }
  stack_->setCurrentWidget(map_);
}

void GroupsListScreen::Impl::dropMap() {
  if (!map_) return;
  // Coming back to the map builds a new one with a new first camera.
  stack_->removeWidget(map_);
  map_->hide();
  map_->deleteLater();
  map_ = nullptr;
}

}  // namespace halvoren
