// GroupsListScreen::Impl: the groups list's state (the own groups, the directory's query and value, the
// selection) and its widgets. Private to the list: the screen's source files (the screen with its pages and
// render, the directory's watch, facets, map and cards, the pin action sheet) share it, nothing else includes it.
//
//   impl_->render();              // after any change of what the list shows
//   impl_->openCard(card);        // a directory card: the guest's public page, the host, or "/groups/<id>"
//
// Owned by its GroupsListScreen for the screen's life; UI thread only.
#pragma once

#include "app/core/offline/sync_status.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/features/groups/application/directory/groups_catalog_source.h"
#include "app/features/groups/application/directory/groups_directory_query.h"
#include "app/features/groups/domain/groups_directory_page.h"
#include "app/features/groups/presentation/list/groups_facets.h"
#include "app/features/groups/presentation/list/groups_list_screen.h"
#include "app/features/groups/presentation/list/groups_own_rows.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <optional>

class QStackedWidget;

namespace halvoren {

struct ActionMenuAnchor;
class GroupListRows;
class GroupsEmptyPage;
class GroupsErrorBody;
class GroupsTopBar;
class GuestGroupsMapView;
class KitLabel;
class ListKeyFocus;
class ListSwipe;
class SecondaryButton;
class VirtualListView;

// The area the list's background work is spawned under, and the inset of its rows and sheets.
extern const QString kGroupsListArea;
constexpr int kGroupsListInset = 16;

class GroupsListScreen::Impl {
 public:
  Impl(GroupsListScreen* screen, foundation::ProviderContainer& container, GroupsListScreenHost host);
  ~Impl();

  GroupsFilterSelection selection() const {
    return {.districtId = query_.districtId, .metroStationId = query_.metroStationId};
  }
  bool inlineMapUp() const { return !host_.tab && ownTab_ == GroupsTab::map; }
  bool directoryMode() const { return nearby_ || inlineMapUp(); }
  GroupsTab effectiveTab() const { return host_.tab.value_or(ownTab_); }
  QList<GroupsFacetOption> districtOptions() const;
  QList<GroupsFacetOption> metroOptions() const;

  void buildOwnPages();
  void buildDirectoryPages();
  void watchSources();
  void render();
  // Prepares the own rows again after a change of the groups, the rights or the waiting meetings.
  void prepareOwn();
  void renderBar();
  void renderOwn();
  void renderDirectory();
  void syncDirectoryWatch();
  void rememberFacets(const QList<api::GroupPublicCard>& cards);
  void onSearchChanged();
  void openFilterSheet();
  void compose();
  void onOwnRowClicked(const QString& key, const QString& part);
  void onCardClicked(const QString& key);
  void openCard(const api::GroupPublicCard& card);
  void selectTab(GroupsTab tab);
  void renderMap(const QList<api::GroupPublicCard>& cards);
  void dropMap();
  void showActionMenu(const QString& key, const ActionMenuAnchor& at);
  void togglePin(const SmallGroupPtr& group);

  GroupsListScreen* q;
  foundation::ConsumerScope scope;
  GroupsListScreenHost host_;
  const bool nearby_;
  GroupsTab ownTab_ = GroupsTab::list;
  QList<SmallGroupPtr> groups_;
  QHash<qint64, SmallGroupPtr> ownById_;
  QSet<qint64> pendingGroupIds_;
  GroupsOwnRows own_;
  bool active_ = false;
  std::optional<qint64> selectedGroupId_;
  std::optional<qint64> selectedCardId_;
  bool canManage_ = false;
  GroupsDirectoryQueryState query_;
  SyncStatus syncStatus_;
  std::optional<GroupsCatalogSource> catalog_;
  std::optional<foundation::AsyncValue<GroupsDirectoryData>> directory_;
  foundation::Subscription directoryWatch_;
  QList<GroupsFacetOption> rememberedDistricts_;
  QList<GroupsFacetOption> rememberedStations_;

  ListSearchController search_;
  GroupsTopBar* topBar_ = nullptr;
  QWidget* searchRowBox_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  VirtualListView* ownList_ = nullptr;
  GroupListRows* ownRows_ = nullptr;
  ListSwipe* swipe_ = nullptr;
  ListKeyFocus* ownKeys_ = nullptr;
  GroupsEmptyPage* ownEmpty_ = nullptr;
  QWidget* directoryLoading_ = nullptr;
  GroupsErrorBody* directoryError_ = nullptr;
  QWidget* directoryPage_ = nullptr;
  VirtualListView* directoryList_ = nullptr;
  GroupListRows* directoryRows_ = nullptr;
  QWidget* footer_ = nullptr;
  KitLabel* partialHint_ = nullptr;
  SecondaryButton* loadMore_ = nullptr;
  GroupsEmptyPage* directoryEmpty_ = nullptr;
  GuestGroupsMapView* map_ = nullptr;
  bool built_ = false;
  bool subscribing_ = false;
};

}  // namespace halvoren
