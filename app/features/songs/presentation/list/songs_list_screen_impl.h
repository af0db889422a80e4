// SongsListScreen::Impl: what the songs list screen holds, shared by songs_list_screen.cpp (its rendering and
// behaviour) and songs_list_screen_impl.cpp (its construction). Private to the screen's sources.
//
//   impl_ = std::make_unique<Impl>(this, container, std::move(options));
//
// UI thread only; owned by the screen and destroyed with it.
#pragma once

#include "app/core/offline/list_sync_status.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/features/songs/domain/song_set.h"
#include "app/features/songs/domain/songs_download_phase.h"
#include "app/features/songs/domain/songs_search_state.h"
#include "app/features/songs/domain/songs_source_kind.h"
#include "app/features/songs/presentation/list/songs_list_plan.h"
#include "app/features/songs/presentation/list/songs_list_screen.h"
#include "app/features/songs/presentation/list/songs_list_view.h"
#include "app/features/songs/presentation/list/songs_visible_songs.h"
#include "app/features/songs/presentation/set_sheets/song_sets_list_view.h"
#include "app/l10n/songs_list_strings.h"

#include "foundation/di/consumer_scope.h"

#include <QtCore/QLocale>
#include <QtCore/QPointer>

#include <memory>
#include <optional>

class QStackedWidget;

namespace halvoren {

class GlassIconButton;
class HalvorenSegmentedBar;
class HalvorenTopBar;
class ListSearchRow;
class ListSearchTopBar;
class SongsCatalogRows;
class VirtualListView;

class SongsListScreen::Impl {
 public:
  Impl(SongsListScreen* screen, foundation::ProviderContainer& container, SongsListScreenOptions options);
  ~Impl();

  // The parts of the constructor (songs_list_screen_impl.cpp): the widgets, their layout, and what the
  // screen watches.
  void buildSearch(const SongsListStrings& s);
  void buildStack(const SongsListStrings& s);
  void buildSegments(const SongsListStrings& s);
  void layOutScreen();
  void watchProviders();

  void render();
  void renderBar();
  void renderSetsBar();
  void watchSetCount();
  void showTab(SongsSectionTab tab);
  QString searchHint() const;
  void ensureSetsView();
  void pushQuery();
  void schedulePush();
  void onRowClicked(const QString& key, const QString& part);
  std::optional<SongsListData> data() const;
  qint64 displayCount(const SongsListData& data, const SongsListPlan& plan) const;
  QString emptyText() const;

  SongsListScreen* q;
  foundation::ConsumerScope scope;
  SongsListScreenOptions options_;
  SongsSectionTab tab_;
  SongsListView view_;
  SongsSearchState localSearch_;
  SongsSearchState serverSearch_;
  SyncStatus syncStatus_ = SyncStatus::idleStatus();
  SongsDownloadPhase phase_ = SongsDownloadPhase::idle;
  bool downloaded_ = false;
  bool active_ = true;
  std::optional<SongsSourceKind> lastSource_;
  bool pushQueued_ = false;
  SongsVisibleSongs visible_;

  ListSearchController search_;
  HalvorenTopBar* topBar_ = nullptr;
  QPointer<GlassIconButton> filterButton_;
  // The top bar's trailing view: the download button, or a spinner while a download or removal runs.
  QPointer<GlassIconButton> downloadButton_;
  QPointer<QWidget> downloadProgress_;
  QWidget* searchRowBox_ = nullptr;
  ListSearchTopBar* searchBar_ = nullptr;
  ListSearchRow* searchRow_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  VirtualListView* list_ = nullptr;
  SongsCatalogRows* rows_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  HalvorenSegmentedBar* segments_ = nullptr;
  SongSetsListView* sets_ = nullptr;
  QPointer<GlassIconButton> setFilterButton_;
  QPointer<GlassIconButton> newSetButton_;
  SongSetScope setScope_ = SongSetScope::all;
  std::optional<int> setCount_;
  std::unique_ptr<foundation::ConsumerScope> setCountScope_;
  QString setCountQuery_;
  QLocale locale_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool built_ = false;
};

}  // namespace halvoren
