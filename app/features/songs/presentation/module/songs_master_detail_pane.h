// SongsMasterDetailPane: the songs tab of the home shell. On a narrow window it is the songs list alone
// (centred, at most 600 px wide), whose rows open a song's page over the window. In the two-pane layout the
// list is the 360 px master and the detail beside it shows "Select a song" until a row is picked, then that
// song's page, or a picked set's screen ("song-set-<id>"); the divider's chevron folds the list away while a
// song is open. Back, while the pane is the
// shown tab, pops the pane's pages, then clears the selection, then passes to the shell.
// registerSongsHomePane puts it in the home shell's pane registry under the Songs module.
//
//   registerSongsHomePane(*registry);      // start-up, with the other panes
//   pane->select(song);                    // what a picked row does in the two-pane layout
//   pane->selectSet(set);                  // a picked set; at most one of the two is selected
//
// The lists are built at the first inputs (the shell's songs tab chooses their section); the pane keys itself
// "songs-pane-" + that section's name. Each song picked builds a fresh page ("song-detail-<id>"), so its key
// offset starts at 0. The selection lives as long as the pane and follows the window across the two-pane
// width (PaneWidthHandover): narrowing puts the open song or set on its own page, as a narrow list's row
// opens it, and widening takes that page back into the detail. When the list (a search, a sync of the songs)
// brings a newer copy of the open song, the song's page shows it in place, at the key it was moved to; a
// changed row of the server's catalogue (a summary, matched by its slug) has the song read again first.
// UI thread only.
#pragma once

#include "app/core/navigation/panes/module_pane_pages.h"
#include "app/features/home/application/home_pane_registry.h"
#include "app/features/home/domain/songs_section_tab.h"
#include "app/features/songs/domain/song.h"
#include "app/features/songs/domain/song_set.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/route.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class SongDetailScreen;
class SongsListScreen;
struct PaneItemPage;

class SongsMasterDetailPane : public QWidget, public HomePane {
  Q_OBJECT

 public:
  static constexpr int kMasterWidth = 360;
  static constexpr int kListMaxWidth = 600;

  explicit SongsMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~SongsMasterDetailPane() override;

  void applyInputs(const HomePaneInputs& inputs) override;
  void setOnCollapsedChanged(std::function<void(bool)> onCollapsedChanged) {
    pages_.setOnCollapsedChanged(std::move(onCollapsedChanged));
  }

  void select(const Song& song);
  void selectSet(const SongSet& set);
  void clear();
  void toggleCollapsed();

  const std::optional<Song>& selected() const { return selected_; }
  const std::optional<SongSet>& selectedSet() const { return selectedSet_; }
  bool collapsed() const { return pages_.collapsed(); }
  bool showsPanes() const { return pages_.twoPane(); }
  SongsSectionTab initialTab() const { return initialTab_; }
  SongsListScreen* narrowList() const { return single_; }
  SongsListScreen* master() const { return master_; }
  PaneNavigatorController* paneController() const { return pages_.frame().pane(); }
  PaneNavigatorHost* detailHost() const { return pages_.frame().host(); }
  AdaptiveTwoPane* panes() const { return pages_.frame().panes(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void build(SongsSectionTab tab);
  void applyLayout();
  void rebuildDetail();
  QWidget* buildRoot();
  std::optional<PaneItemPage> openItemPage() const;
  bool adoptPage(const foundation::RouteState& page);
  void follow(const QList<Song>& listed);
  void followSummary(const Song& listed);
  std::optional<Song> listedSummaryOf(const QString& key) const;
  static QCoro::Task<> readAgain(QPointer<SongsMasterDetailPane> self,
                                 foundation::ProviderContainer* container, Song listed);

  foundation::ProviderContainer* container_;
  std::unique_ptr<foundation::ConsumerScope> scope_;
  QPointer<SongDetailScreen> detail_;
  SongsSectionTab initialTab_ = SongsSectionTab::catalog;
  bool built_ = false;
  std::optional<Song> selected_;
  std::optional<SongSet> selectedSet_;
  // The catalogue row of the open song as last listed (a summary: no sheet, no arrangement id).
  std::optional<Song> listedSummary_;
  SongsListScreen* single_ = nullptr;
  SongsListScreen* master_ = nullptr;
  ModulePanePages pages_;
};

void registerSongsHomePane(HomePaneRegistry& registry);

}  // namespace halvoren
