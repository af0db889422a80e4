// SongsListScreen: the songs tab, in two sections (a segmented bar under the top bar): the catalogue — the songs of the list view (downloaded copy, the server's
// catalogue or the built-in songs) with the in-list search (titles here, lyrics through the search
// controllers, with snippets and the hits beyond the filters), the filter sheet, the offline-download sheet
// and a refresh (pulling the list down, or F5); and the song sets, with
// their scope sheet and the new-set button, searched by title with the same search field.
//
// The route "/songs" shows it alone; the songs pane hosts it with its callbacks and the selected song:
//
//   SongsListScreenOptions o;
//   o.onSongSelected = [this](const Song& s) { showDetail(s); };  // absent: "/songs/detail" is pushed
//   o.selectedSongKey = songDedupKey(open);                         // that song's row is tinted
//   auto* list = new SongsListScreen(container, std::move(o), this);
//   list->setActive(tabShown);                                      // hiding the tab cancels a search
//
// A song without a body but with a slug is resolved first (its row shows a spinner; a failure shows the toast
// "Couldn't load songs"). Keys: "songs-list-screen", "songs-list", "songs-top-bar", "songs-search-row",
// "songs-filter-button", "songs-download-button", "songs-download-progress", "songs-list-loading",
// "songs-list-error", the rows' (SongsCatalogRows), the toasts "songs-download-failed" and
// "songs-download-done"; the segmented bar "songs-section-segment" with its tabs "songs-section-catalog" and
// "songs-section-sets", and in the sets section "songs-sets-view", "songs-sets-filter-button",
// "songs-sets-new-button". UI thread only; the container must outlive the screen.
#pragma once

#include "app/features/home/domain/songs_section_tab.h"
#include "app/features/songs/domain/song.h"
#include "app/features/songs/domain/song_set.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class ListSearchController;
class SongsCatalogRows;
class VirtualListView;

// "SongsSectionTab.catalog", "SongsSectionTab.sets".
QString toString(SongsSectionTab tab);

struct SongsListScreenOptions {
  SongsSectionTab initialTab = SongsSectionTab::catalog;
  bool active = true;
  std::function<void(const Song&)> onSongSelected;
  // The open song's songDedupKey (its slug, else "#" and its id).
  std::optional<QString> selectedSongKey;
  // The sets section: a picked set goes here; absent: "/song-sets/detail" is pushed.
  std::function<void(const SongSet&)> onSetSelected;
  std::optional<qint64> selectedSetId;
};

class SongsListScreen : public QWidget {
  Q_OBJECT

 public:
  SongsListScreen(foundation::ProviderContainer& container, SongsListScreenOptions options = {},
                  QWidget* parent = nullptr);
  ~SongsListScreen() override;

  void setActive(bool active);
  void setSelectedSongKey(std::optional<QString> key);
  void setSelectedSetId(std::optional<qint64> id);
  SongsSectionTab tab() const;
  // What the segmented bar does: shows the catalogue or the sets.
  void setTab(SongsSectionTab tab);
  // The sets section's new-set button: the edit sheet for a new set, then the new set's page.
  void createSet();

  // Opens a song as its row does (resolving its body first when needed).
  void openSong(const Song& song);
  void openFilterSheet();
  void openDownloadSheet();

  ListSearchController* search() const;
  VirtualListView* list() const;
  SongsCatalogRows* rows() const;

  // What a pull and F5 run: a downloaded catalogue syncs once; otherwise the catalogue settings and every
  // online catalogue are read again. Completes when the new list is there.
  static QCoro::Task<> refresh(foundation::ProviderContainer* container);

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuildForLocale();

  class Impl;
  std::unique_ptr<Impl> impl_;
  bool rebuildQueued_ = false;
};

}  // namespace halvoren
