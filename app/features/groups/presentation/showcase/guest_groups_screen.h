// GuestGroupsScreen: a church's public small groups at "/c/<slug>/groups", as a list or on the map, with the
// district and metro filters.
// - Top bar "Small groups"; back pops, else goes to the church page "/c/<slug>".
// - Over the content floats the chrome: the List/Map toggle ("guest-groups-tab-toggle") and, when there is
//   anything to filter, the filter button ("guest-groups-filter-button") with the count of chosen facets
//   (+1 while a position is set); it opens the filter sheet, whose choices go to the slug's query at once.
// - The content follows the slug's guest list: a spinner while it loads ("guest-groups-loading", also on
//   every reload after a filter change), the error body on failure ("guest-groups-error" with "Retry",
//   "guest-groups-error-retry", which reads the list again), else the list body or the map.
// - A tapped card (or the map sheet's "Details") opens through openShowcaseGroup.
// The tab is the screen's only state (a new screen starts on the list); the filters live in the query.
//
//   auto* screen = new GuestGroupsScreen(container, u"grace"_s);
//
// UI thread only.
#pragma once

#include "app/features/groups/presentation/list/groups_facets.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include "halvoren_api/model/groups_models.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class GroupsFilterButton;
class GroupsViewToggle;

// Opens a tapped public card of the church `slug`: a full member of that church gets the own group page
// "/groups/<id>" without an extra, anyone else the public page "/c/<slug>/groups/<id>" with the card.
void openShowcaseGroup(foundation::ProviderContainer& container, QWidget* context,
                       const api::GroupPublicCard& card, const QString& slug);

class GuestGroupsScreen : public QWidget {
  Q_OBJECT

 public:
  GuestGroupsScreen(foundation::ProviderContainer& container, QString slug, QWidget* parent = nullptr);

  GroupsTab tab() const { return tab_; }
  void setTab(GroupsTab tab);
  // The content under the chrome: the spinner, the error body, the list body or the map.
  QWidget* content() const { return content_; }
  GroupsViewToggle* toggle() const { return toggle_; }
  // Hidden while there is nothing to filter.
  GroupsFilterButton* filterButton() const { return filter_; }
  // The top inset of the content: the chrome's top (8), the toggle's height and 8 below.
  static double chromeInset();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void placeChrome();
  void openFilters();

  foundation::ConsumerScope scope_;
  QString slug_;
  GroupsTab tab_ = GroupsTab::list;
  foundation::AsyncValue<QList<api::GroupPublicCard>> groups_;
  QWidget* area_;
  QWidget* chrome_;
  GroupsViewToggle* toggle_;
  GroupsFilterButton* filter_;
  QWidget* content_ = nullptr;
};

}  // namespace halvoren
