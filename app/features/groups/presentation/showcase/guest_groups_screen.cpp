#include "app/features/groups/presentation/showcase/guest_groups_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/map/geo_point.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/groups/application/guests/guest_groups_providers.h"
#include "app/features/groups/application/guests/guest_groups_query.h"
#include "app/features/groups/presentation/list/groups_error_body.h"
#include "app/features/groups/presentation/list/groups_filter_button.h"
#include "app/features/groups/presentation/list/groups_filter_sheet.h"
#include "app/features/groups/presentation/list/groups_view_toggle.h"
#include "app/features/groups/presentation/map/guest_groups_map_view.h"
#include "app/features/groups/presentation/showcase/guest_groups_list_body.h"
#include "app/features/groups/presentation/showcase/guest_groups_rules.h"
#include "app/l10n/groups_showcase_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kScreenArea = u"[GuestGroups]"_s;
constexpr int kChromeTop = 8;
constexpr int kChromeSide = 16;
constexpr int kChromeGap = 8;

QWidget* loadingBody(QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(u"guest-groups-loading-page"_s);
  auto* layout = new QVBoxLayout(page);
  auto* spinner = new Spinner(page);
  spinner->setObjectName(u"guest-groups-loading"_s);
  spinner->setFixedSize(28, 28);
  spinner->setStyle(colors(page).accent, 2.5);
  layout->addStretch(1);
  layout->addWidget(spinner, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return page;
}

}  // namespace

void openShowcaseGroup(foundation::ProviderContainer& container, QWidget* context,
                       const api::GroupPublicCard& card, const QString& slug) {
  if (!context) return;
  const ShowcaseGroupLocation to =
      showcaseGroupLocation(container.read(isFullMemberOfShowcaseProvider(slug)), slug, card.id);
  std::any extra;
  if (to.passCard) extra = std::make_shared<const api::GroupPublicCard>(card);
  foundation::spawn(container.read(appRouterProvider)->push(to.location, std::move(extra)), kScreenArea);
}

double GuestGroupsScreen::chromeInset() { return kChromeTop + GroupsViewToggle::kHeight + kChromeGap; }

GuestGroupsScreen::GuestGroupsScreen(foundation::ProviderContainer& container, QString slug, QWidget* parent)
    : QWidget(parent), scope_(container, this), slug_(std::move(slug)) {
  setObjectName(u"guest-groups-screen"_s);
  const GroupsShowcaseStrings s = GroupsShowcaseStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.groupsShowcaseTitle());
  QPointer<GuestGroupsScreen> self(this);
  bar->topBar()->setOnBack([self] {
    if (!self) return;
    foundation::spawn(
        BackNavigation::popOrGo(self->scope_.container(), self, AppRoutes::churchVitrinePath(self->slug_)),
        kScreenArea);
  });
  column->addWidget(bar);
  area_ = new QWidget(this);
  area_->installEventFilter(this);
  column->addWidget(area_, 1);

  chrome_ = new QWidget(area_);
  chrome_->setObjectName(u"guest-groups-chrome"_s);
  auto* row = new QHBoxLayout(chrome_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kChromeGap);
  toggle_ = new GroupsViewToggle(
      {s.groupsShowcaseTabList(), s.groupsShowcaseTabMap()}, 0,
      [self](int index) {
        if (self) self->setTab(index == 1 ? GroupsTab::map : GroupsTab::list);
      },
      chrome_);
  toggle_->setObjectName(u"guest-groups-tab-toggle"_s);
  filter_ = new GroupsFilterButton(chrome_);
  filter_->setObjectName(u"guest-groups-filter-button"_s);
  filter_->setOnTap([self] {
    if (self) self->openFilters();
  });
  row->addWidget(toggle_, 1);
  row->addWidget(filter_, 0, Qt::AlignVCenter);

  // Kept watched so that the answer is at hand when a card is tapped.
  scope_.watch(isFullMemberOfShowcaseProvider(slug_), [](bool) {});
  scope_.watch(guestGroupsQueryProvider(slug_), [self](const GuestGroupsQueryState&) {
    if (self) self->render();
  });
  scope_.watch(guestGroupsProvider(slug_),
               [self](const foundation::AsyncValue<QList<api::GroupPublicCard>>& v) {
                 if (!self) return;
                 self->groups_ = v;
                 self->render();
               });
}

void GuestGroupsScreen::setTab(GroupsTab tab) {
  const bool changed = tab != tab_;
  tab_ = tab;
  toggle_->setSelectedIndex(tab == GroupsTab::map ? 1 : 0);
  if (changed) render();
}

void GuestGroupsScreen::render() {
  const GuestGroupsQueryState query = scope_.read(guestGroupsQueryProvider(slug_));
  const QList<api::GroupPublicCard> cards =
      !groups_.isLoading() && groups_.valueOrNull() ? *groups_.valueOrNull() : QList<api::GroupPublicCard>();
  const QList<GroupsFacetOption> districts = guestGroupsDistrictOptions(cards);
  const QList<GroupsFacetOption> stations = guestGroupsMetroOptions(cards);
  const GroupsFilterSelection selection = guestGroupsFilterSelection(query);
  filter_->setCount(guestGroupsFilterCount(query));
  filter_->setVisible(!districts.isEmpty() || !stations.isEmpty() || !selection.isEmpty() ||
                      kGuestGroupsOffersNearMe);

  if (content_) {
    content_->hide();
    content_->deleteLater();
  }
  const double inset = chromeInset();
  QPointer<GuestGroupsScreen> self(this);
  foundation::ProviderContainer& c = scope_.container();
  const auto open = [self](const api::GroupPublicCard& card) {
    if (self) openShowcaseGroup(self->scope_.container(), self, card, self->slug_);
  };
  if (groups_.isLoading() || (!groups_.hasError() && !groups_.hasValue())) {
    content_ = loadingBody(area_);
  } else if (groups_.hasError()) {
    const GroupsShowcaseStrings s = GroupsShowcaseStrings::of(this);
    auto* error = new GroupsErrorBody(u"guest-groups-error"_s, u"guest-groups-error-retry"_s, inset, area_);
    error->setContent(guestGroupsErrorText(s, groups_.error()), s.groupsShowcaseRetry(), [self] {
      if (self) self->scope_.container().invalidate(guestGroupsProvider(self->slug_));
    });
    content_ = error;
  } else if (tab_ == GroupsTab::list) {
    content_ = new GuestGroupsListBody(c, slug_, cards, inset, open, area_);
  } else {
    content_ = new GuestGroupsMapView(c, cards, open, {}, geoPointOrNull(query.latitude, query.longitude),
                                      int(inset), area_);
  }
  content_->setGeometry(area_->rect());
  content_->show();
  content_->lower();
  chrome_->raise();
  placeChrome();
}

void GuestGroupsScreen::openFilters() {
  const GuestGroupsQueryState query = scope_.read(guestGroupsQueryProvider(slug_));
  const QList<api::GroupPublicCard> cards =
      !groups_.isLoading() && groups_.valueOrNull() ? *groups_.valueOrNull() : QList<api::GroupPublicCard>();
  foundation::ProviderContainer* c = &scope_.container();
  const QString slug = slug_;
  foundation::spawn(showGroupsFilterSheet(this, guestGroupsDistrictOptions(cards),
                                          guestGroupsMetroOptions(cards), guestGroupsFilterSelection(query),
                                          [c, slug](const GroupsFilterSelection& chosen) {
                                            auto notifier =
                                                c->read(guestGroupsQueryProvider(slug).notifier());
                                            notifier->selectDistrict(chosen.districtId);
                                            notifier->selectMetro(chosen.metroStationId);
                                          }),
                    kScreenArea);
}

void GuestGroupsScreen::placeChrome() {
  const int w = area_->width() - 2 * kChromeSide;
  // The filter button's badge overhangs its circle; the row is as tall as the button's box, so the toggle
  // sits 8 px down as the circle does.
  const int overhang = GroupsFilterButton::kOverhang;
  chrome_->setGeometry(
      kChromeSide, kChromeTop - overhang - (GroupsFilterButton::kButtonSize - GroupsViewToggle::kHeight) / 2,
      std::max(0, w), GroupsFilterButton::kButtonSize + 2 * overhang);
  if (content_) content_->setGeometry(area_->rect());
}

bool GuestGroupsScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == area_ && event->type() == QEvent::Resize) placeChrome();
  return QWidget::eventFilter(watched, event);
}

void GuestGroupsScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
