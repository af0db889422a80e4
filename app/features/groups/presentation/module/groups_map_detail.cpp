#include "app/features/groups/presentation/module/groups_map_detail.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/map/geo_point.h"
#include "app/features/groups/presentation/list/groups_directory_support.h"
#include "app/features/groups/presentation/list/groups_error_body.h"
#include "app/features/groups/presentation/list/groups_list_filters.h"
#include "app/features/groups/presentation/map/guest_groups_map_view.h"
#include "app/l10n/groups_list_strings.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

#include <any>
#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

GroupsMapDetail::GroupsMapDetail(foundation::ProviderContainer& container, QString query, QWidget* parent)
    : QWidget(parent), scope_(container, this), query_(std::move(query)) {
  setObjectName(u"groups-pane-map"_s);
  pages_ = new QStackedLayout(this);
  pages_->setContentsMargins(0, 0, 0, 0);
  loading_ = new QWidget(this);
  loading_->setObjectName(u"groups-pane-map-loading"_s);
  auto* column = new QVBoxLayout(loading_);
  column->addStretch(1);
  column->addWidget(new Spinner(loading_), 0, Qt::AlignHCenter);
  column->addStretch(1);
  pages_->addWidget(loading_);
  error_ = new GroupsErrorBody(u"groups-pane-map-error"_s, u"groups-pane-map-error-retry"_s, 0, this);
  pages_->addWidget(error_);

  scope_.watch(groupsCatalogSourceProvider, [this](const foundation::AsyncValue<GroupsCatalogSource>& value) {
    catalog_ = value.value();
  });
  scope_.watch(groupsDirectoryQueryProvider, [this](const GroupsDirectoryQueryState& state) {
    directoryQuery_ = state;
    render();
  });
  scope_.watch(groupsDirectoryControllerProvider,
               [this](const foundation::AsyncValue<GroupsDirectoryData>& value) {
                 directory_ = value;
                 render();
               });
}

void GroupsMapDetail::setQuery(const QString& query) {
  if (query_ == query) return;
  query_ = query;
  render();
}

void GroupsMapDetail::render() {
  if (!directory_ || (!directory_->hasValue() && !directory_->hasError())) {
    pages_->setCurrentWidget(loading_);
    return;
  }
  const GroupsDirectoryData* data = directory_->valueOrNull();
  if (!data) {
    const GroupsListStrings s = GroupsListStrings::of(this);
    foundation::ProviderContainer* container = &scope_.container();
    error_->setContent(groupsDirectoryErrorText(directory_->error(), s), s.groupsListRetry(),
                       [container] { container->invalidate(groupsDirectoryControllerProvider); });
    pages_->setCurrentWidget(error_);
    return;
  }
  const QList<api::GroupPublicCard> cards = filterGroupCards(data->cards, query_);
  const std::optional<GeoPoint> viewer = geoPointOrNull(directoryQuery_.latitude, directoryQuery_.longitude);
  if (!map_) {
    map_ = new GuestGroupsMapView(
        scope_.container(), cards, [this](const api::GroupPublicCard& card) { open(card); },
        [](const api::GroupPublicCard& card) { return isMineCard(card); }, viewer, 0, this);
    pages_->addWidget(map_);
  } else {
    map_->setInputs(cards, viewer);
  }
  pages_->setCurrentWidget(map_);
}

void GroupsMapDetail::open(const api::GroupPublicCard& card) {
  foundation::ProviderContainer& container = scope_.container();
  if (openShowcaseCardIfGuest(container, catalog_, card)) return;
  auto shared = std::make_shared<const api::GroupPublicCard>(card);
  foundation::spawn(adaptivePush(container, this, AppRoutes::groupDetailPath(card.id), std::any(shared)),
                    u"[Groups]"_s);
}

}  // namespace halvoren
