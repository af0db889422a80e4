#include "app/features/groups/presentation/map/guest_groups_map_view.h"

#include "app/core/config/maps_config.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/map/map_view.h"
#include "app/features/groups/presentation/detail/group_map_links.h"
#include "app/features/groups/presentation/map/group_map_markers.h"
#include "app/features/groups/presentation/map/group_map_sheet.h"
#include "app/features/groups/presentation/map/guest_groups_map_points.h"
#include "app/l10n/groups_map_strings.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

class GuestGroupsMapView::Impl {
 public:
  Impl(GuestGroupsMapView* view, foundation::ProviderContainer& container, QList<api::GroupPublicCard> groups,
       OpenGroup onOpen, IsMine isMine, std::optional<GeoPoint> viewer, int topInset)
      : q(view),
        container_(container),
        onOpen_(std::move(onOpen)),
        isMine_(std::move(isMine)),
        topInset_(topInset) {
    pages_ = new QStackedLayout(q);
    pages_->setContentsMargins(0, 0, 0, 0);
    empty_ = new QWidget(q);
    auto* column = new QVBoxLayout(empty_);
    column->setContentsMargins(24, topInset_ + 24, 24, 24);
    auto* text = new KitLabel(
        GroupsMapStrings::of(q).groupsMapEmpty(), TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, empty_);
    text->setObjectName(u"guest-groups-map-empty"_s);
    text->setAlignment(Qt::AlignCenter);
    text->setMaxLines(4);
    column->addStretch(1);
    column->addWidget(text);
    column->addStretch(1);
    pages_->addWidget(empty_);
    apply(std::move(groups), viewer, /*refit=*/false);
  }

  void apply(QList<api::GroupPublicCard> groups, std::optional<GeoPoint> viewer, bool refit);
  void ensureMap();
  void showMarkers();
  void showViewer();
  void placeCamera();
  void openSheet(const api::GroupPublicCard& card);
  const api::GroupPublicCard* cardOf(qint64 id) const;
  bool mine(const api::GroupPublicCard& card) const { return isMine_ && isMine_(card); }

  GuestGroupsMapView* q;
  foundation::ProviderContainer& container_;
  OpenGroup onOpen_;
  IsMine isMine_;
  int topInset_;
  QList<api::GroupPublicCard> groups_;
  QList<api::GroupPublicCard> mappable_;
  std::optional<GeoPoint> viewer_;
  QStackedLayout* pages_ = nullptr;
  QWidget* empty_ = nullptr;
  MapView* map_ = nullptr;
  QPointer<GroupMapMyLocationDot> dot_;
  std::optional<GeoPoint> shownViewer_;
  bool placed_ = false;
};

void GuestGroupsMapView::Impl::apply(QList<api::GroupPublicCard> groups, std::optional<GeoPoint> viewer,
                                     bool refit) {
  const bool moveCamera = refit && groupsMapShouldRefit(groups_, viewer_, groups, viewer);
  groups_ = std::move(groups);
  viewer_ = viewer;
  mappable_ = mappableGroups(groups_);
  if (mappable_.isEmpty()) {
    pages_->setCurrentWidget(empty_);
    return;
  }
  ensureMap();
  showMarkers();
  showViewer();
  pages_->setCurrentWidget(map_);
  if (!placed_) {
    placeCamera();
    return;
  }
  if (!moveCamera) return;
  // After this frame, and only while the map is still on screen.
  QPointer<GuestGroupsMapView> self(q);
  QTimer::singleShot(0, q, [self] {
    if (!self || !self->isVisible() || !self->impl_->map_) return;
    self->impl_->placeCamera();
  });
}

void GuestGroupsMapView::Impl::ensureMap() {
  if (map_) return;
  map_ = new MapView(q);
  map_->setObjectName(u"guest-groups-map"_s);
  map_->setCamera({.center = kGroupsMapNominalCenter, .zoom = kGroupsMapNominalZoom});
  QPointer<GuestGroupsMapView> self(q);
  // The map is built while the view is being made: the factories reach this object directly, and the map
  // (with its pins) goes before it.
  map_->setPinFactory([this](qint64 id, QWidget* parent) -> QWidget* {
    const api::GroupPublicCard* card = cardOf(id);
    const bool isMine = card && mine(*card);
    return new GroupMapPin(
        id, isMine,
        [this, id] {
          if (const api::GroupPublicCard* tapped = cardOf(id)) openSheet(*tapped);
        },
        parent);
  });
  map_->setClusterFactory(
      [](int count, QWidget* parent) -> QWidget* { return new GroupMapClusterBubble(count, parent); });
  foundation::ProviderContainer* container = &container_;
  map_->setAttribution(GroupsMapStrings::of(q).groupsMapAttribution(), [self, container] {
    if (self) openGroupMapLink(*container, self, container->read(mapLicenceUrlProvider));
  });
  pages_->addWidget(map_);
}

void GuestGroupsMapView::Impl::showMarkers() {
  QList<MapMarker> markers;
  markers.reserve(mappable_.size());
  for (const api::GroupPublicCard& card : mappable_) {
    markers.append(
        {.id = card.id, .at = *groupCardPoint(card), .size = QSize(GroupMapPin::kSize, GroupMapPin::kSize)});
  }
  map_->setMarkers(std::move(markers));
}

void GuestGroupsMapView::Impl::showViewer() {
  if (viewer_ == shownViewer_ && (dot_ != nullptr) == viewer_.has_value()) return;
  // The map owns the overlay: it goes with the old position and a new dot marks the new one.
  map_->setOverlay(std::nullopt, nullptr);
  dot_ = nullptr;
  shownViewer_ = viewer_;
  if (!viewer_) return;
  dot_ = new GroupMapMyLocationDot(map_);
  map_->setOverlay(*viewer_, dot_);
}

void GuestGroupsMapView::Impl::placeCamera() {
  const std::optional<GroupsMapCameraChoice> choice = groupsMapCamera(mapPoints(groups_, viewer_), topInset_);
  if (!choice) return;
  placed_ = true;
  if (const auto* camera = std::get_if<MapCamera>(&*choice)) {
    map_->setCamera(*camera);
    return;
  }
  // The map waits for its first size before it fits.
  const auto& fit = std::get<GroupsMapFit>(*choice);
  map_->fitBounds(fit.bounds, fit.padding, fit.maxZoom);
}

const api::GroupPublicCard* GuestGroupsMapView::Impl::cardOf(qint64 id) const {
  for (const api::GroupPublicCard& card : mappable_) {
    if (card.id == id) return &card;
  }
  return nullptr;
}

void GuestGroupsMapView::Impl::openSheet(const api::GroupPublicCard& card) {
  QPointer<GuestGroupsMapView> self(q);
  showGroupMapSheet(q, card, mine(card), [self, card] {
    if (self && self->impl_->onOpen_) self->impl_->onOpen_(card);
  });
}

GuestGroupsMapView::GuestGroupsMapView(foundation::ProviderContainer& container,
                                       QList<api::GroupPublicCard> groups, OpenGroup onOpen, IsMine isMine,
                                       std::optional<GeoPoint> viewer, int topInset, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"guest-groups-map-view"_s);
  impl_ = std::make_unique<Impl>(this, container, std::move(groups), std::move(onOpen), std::move(isMine),
                                 viewer, topInset);
}

GuestGroupsMapView::~GuestGroupsMapView() {
  // The map's pins call into the state: they go first.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void GuestGroupsMapView::setGroups(QList<api::GroupPublicCard> groups) {
  impl_->apply(std::move(groups), impl_->viewer_, /*refit=*/true);
}

void GuestGroupsMapView::setViewer(std::optional<GeoPoint> viewer) {
  impl_->apply(impl_->groups_, viewer, /*refit=*/true);
}

void GuestGroupsMapView::setInputs(QList<api::GroupPublicCard> groups, std::optional<GeoPoint> viewer) {
  impl_->apply(std::move(groups), viewer, /*refit=*/true);
}

const QList<api::GroupPublicCard>& GuestGroupsMapView::groups() const { return impl_->groups_; }

std::optional<GeoPoint> GuestGroupsMapView::viewer() const { return impl_->viewer_; }

MapView* GuestGroupsMapView::map() const {
  return impl_->pages_->currentWidget() == impl_->map_ ? impl_->map_ : nullptr;
}

void GuestGroupsMapView::openSheet(const api::GroupPublicCard& card) { impl_->openSheet(card); }

}  // namespace halvoren
