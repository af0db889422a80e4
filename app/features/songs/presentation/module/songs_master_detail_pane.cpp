#include "app/features/songs/presentation/module/songs_master_detail_pane.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/features/home/domain/module_id.h"
#include "app/features/songs/application/song_opener.h"
#include "app/features/songs/application/songs_local_search_controller.h"
#include "app/features/songs/application/songs_search_controller.h"
#include "app/features/songs/data/song_catalog_provider.h"
#include "app/features/songs/presentation/detail/song_detail_screen.h"
#include "app/features/songs/presentation/list/songs_list_plan.h"
#include "app/features/songs/presentation/list/songs_list_screen.h"
#include "app/features/songs/presentation/list/songs_list_view.h"
#include "app/features/songs/presentation/set_screen/song_set_screen.h"
#include "app/l10n/songs_detail_strings.h"

#include "app/core/errors/error_description.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kSongsGlyph = 0xE340;  // music-notes
const QString kSongPath = u"/songs/detail"_s;
const QString kSetPath = u"/song-sets/detail"_s;

// The rows the list tints: the open song's, by what its row and its page share (the slug of a catalogue song,
// whose summary carries no id; else the id of a built-in song).
std::optional<QString> listSelectionOf(const std::optional<Song>& song) {
  if (!song) return std::nullopt;
  return songDedupKey(*song);
}

}  // namespace

SongsMasterDetailPane::SongsMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(&container), pages_(this) {
  setObjectName(u"songs-pane-"_s + songsSectionTabName(initialTab_));
  // Not on show until the shell says so.
  pages_.setActive(false);
  pages_.handOverAcrossWidth(
      container, paneWidthHandoverHooks(this, &SongsMasterDetailPane::openItemPage,
                                        &SongsMasterDetailPane::adoptPage, &SongsMasterDetailPane::clear));
}

SongsMasterDetailPane::~SongsMasterDetailPane() = default;

void SongsMasterDetailPane::build(SongsSectionTab tab) {
  if (built_) return;
  built_ = true;
  initialTab_ = tab;
  setObjectName(u"songs-pane-"_s + songsSectionTabName(initialTab_));

  // Without callbacks the narrow list's rows open their songs as pages of their own.
  single_ =
      new SongsListScreen(*container_, {.initialTab = tab, .active = pages_.active()}, pages_.narrowPage());
  pages_.setNarrowScreen(single_, kListMaxWidth);

  QPointer<SongsMasterDetailPane> self(this);
  master_ = new SongsListScreen(*container_,
                                {.initialTab = tab,
                                 .active = pages_.active(),
                                 .onSongSelected =
                                     [self](const Song& song) {
                                       if (self) self->select(song);
                                     },
                                 .selectedSongKey = std::nullopt,
                                 .onSetSelected =
                                     [self](const SongSet& set) {
                                       if (self) self->selectSet(set);
                                     },
                                 .selectedSetId = std::nullopt},
                                pages_.framePage());
  master_->setObjectName(u"songs-pane-master"_s);
  pages_.setMaster(master_, paneFrameOptions(this, u"songs-pane"_s, kMasterWidth, pages_.active()));
  rebuildDetail();
  applyLayout();
  // The songs the list shows (the downloaded copy a sync rewrites, and the hits of a search): the open one
  // follows them.
  scope_ = std::make_unique<foundation::ConsumerScope>(*container_, this);
  scope_->watch(offlineSongsProvider, [this](const foundation::AsyncValue<QList<Song>>& listed) {
    if (const QList<Song>* songs = listed.valueOrNull()) follow(*songs);
  });
  const auto followHits = [this](const SongsSearchState& listed) {
    QList<Song> songs;
    for (const QList<SongSearchHit>* hits : {&listed.hits, &listed.beyondHits})
      for (const SongSearchHit& hit : *hits) songs.append(hit.song);
    follow(songs);
  };
  scope_->watch(songsLocalSearchProvider, followHits);
  scope_->watch(songsSearchProvider, followHits);
  // What the list shows from any source, the server's catalogue among them.
  scope_->watch(songsListViewProvider, [this](const SongsListView& view) {
    if (const SongsListData* data = view.data.valueOrNull()) follow(data->songs);
  });
}

std::optional<Song> SongsMasterDetailPane::listedSummaryOf(const QString& key) const {
  // A search hit not in the list becomes the baseline when it is next listed.
  const SongsListView view = container_->read(songsListViewProvider);
  const SongsListData* data = view.data.valueOrNull();
  if (!data) return std::nullopt;
  for (const Song& song : data->songs)
    if (song.isSummary() && songDedupKey(song) == key) return song;
  return std::nullopt;
}

void SongsMasterDetailPane::followSummary(const Song& listed) {
  // A catalogue row carries neither the sheet nor the arrangement's id, and names the original title where
  // the page names the authors: a changed row is read again in full, an unchanged one reads nothing.
  if (!listedSummary_) {
    listedSummary_ = listed;
    return;
  }
  if (*listedSummary_ == listed) return;
  listedSummary_ = listed;
  foundation::spawn(readAgain(QPointer<SongsMasterDetailPane>(this), container_, listed), u"[Songs]"_s);
}

QCoro::Task<> SongsMasterDetailPane::readAgain(QPointer<SongsMasterDetailPane> self,
                                               foundation::ProviderContainer* container, Song listed) {
  std::optional<Song> fresh;
  try {
    std::shared_ptr<SongBodyResolver> resolver = container->read(songBodyResolverProvider);
    fresh = co_await resolver->resolve(listed);
  } catch (...) {
    // The page keeps the copy it shows.
    foundation::debugPrint(u"[Songs] reading the open song again failed: "_s +
                           describeError(std::current_exception()));
  }
  if (!self || !fresh) co_return;
  // Only the read of the newest row of the song still open is shown.
  if (!self->selected_ || self->selectedSet_ || self->listedSummary_ != listed ||
      songDedupKey(*self->selected_) != songDedupKey(listed) || *fresh == *self->selected_)
    co_return;
  self->selected_ = fresh;
  if (self->detail_) self->detail_->setSong(*fresh);
}

void SongsMasterDetailPane::follow(const QList<Song>& listed) {
  if (!selected_ || selectedSet_) return;
  const QString key = songDedupKey(*selected_);
  for (const Song& song : listed) {
    if (songDedupKey(song) != key) continue;
    if (song.isSummary()) return followSummary(song);
    // A copy without a sheet is the same song when all else agrees.
    Song compared = song;
    if (compared.body.isEmpty()) compared.body = selected_->body;
    if (compared == *selected_) return;
    // A newer copy of the open song: shown in place, and the one a narrower window's page opens with.
    selected_ = compared;
    if (detail_) detail_->setSong(compared);
    return;
  }
}

void SongsMasterDetailPane::applyInputs(const HomePaneInputs& inputs) {
  pages_.setActive(inputs.active);
  build(inputs.songsTab);
  single_->setActive(inputs.active);
  master_->setActive(inputs.active);
}

void SongsMasterDetailPane::showEvent(QShowEvent* event) {
  // A pane shown before the shell told it anything starts on the catalogue.
  build(initialTab_);
  QWidget::showEvent(event);
}

void SongsMasterDetailPane::select(const Song& song) {
  const bool same = !selectedSet_ && selected_ && songDedupKey(*selected_) == songDedupKey(song);
  selected_ = song;
  selectedSet_.reset();
  if (same) return;
  // The row the song was opened from, for telling a changed catalogue row from the same one.
  listedSummary_ = listedSummaryOf(songDedupKey(song));
  rebuildDetail();
}

void SongsMasterDetailPane::selectSet(const SongSet& set) {
  const bool same = selectedSet_ && selectedSet_->id == set.id;
  selectedSet_ = set;
  selected_.reset();
  if (!same) rebuildDetail();
}

std::optional<PaneItemPage> SongsMasterDetailPane::openItemPage() const {
  // The pages a narrow list's rows open, with the same extras.
  if (selectedSet_) {
    return PaneItemPage{AppRoutes::songSetPath(selectedSet_->id),
                        std::any(std::make_shared<const SongSet>(*selectedSet_))};
  }
  if (selected_) return PaneItemPage{kSongPath, std::any(std::make_shared<const Song>(*selected_))};
  return std::nullopt;
}

bool SongsMasterDetailPane::adoptPage(const foundation::RouteState& page) {
  if (!built_) return false;
  if (page.path == kSongPath) {
    if (const auto* song = page.extraAs<std::shared_ptr<const Song>>(); song && *song) {
      select(**song);
      return true;
    }
    if (const auto* song = page.extraAs<Song>()) {
      select(*song);
      return true;
    }
    return false;
  }
  if (page.path == kSetPath) {
    if (const auto* set = page.extraAs<std::shared_ptr<const SongSet>>(); set && *set) {
      selectSet(**set);
      return true;
    }
    if (const auto* set = page.extraAs<SongSet>()) {
      selectSet(*set);
      return true;
    }
  }
  return false;
}

void SongsMasterDetailPane::clear() {
  selected_.reset();
  selectedSet_.reset();
  rebuildDetail();
  pages_.expand();
}

void SongsMasterDetailPane::toggleCollapsed() { pages_.toggleCollapsed(); }

void SongsMasterDetailPane::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The placeholder's text follows the window's language.
  if (event->type() == QEvent::LocaleChange && built_ && !selected_ && !selectedSet_) rebuildDetail();
}

void SongsMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void SongsMasterDetailPane::applyLayout() {
  if (!built_) return;
  pages_.followWidth();
}

QWidget* SongsMasterDetailPane::buildRoot() {
  QPointer<SongsMasterDetailPane> self(this);
  if (selectedSet_) {
    // The set's screen carries its own key inside a frame that carries the selection's.
    auto* frame = new QWidget(pages_.frame().detail());
    frame->setObjectName(u"song-set-"_s + QString::number(selectedSet_->id));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new SongSetScreen(
        *container_, selectedSet_->id, *selectedSet_,
        [self] {
          if (self) self->clear();
        },
        frame));
    return frame;
  }
  if (!selected_) {
    auto* empty = new EmptyDetailPane(kSongsGlyph, SongsDetailStrings::of(this).songsDetailSelectSong(),
                                      nullptr, pages_.frame().detail());
    empty->setObjectName(u"songs-pane-empty"_s);
    return empty;
  }
  // The song's page keeps its own key inside a frame that carries the selection's.
  auto* frame = new QWidget(pages_.frame().detail());
  frame->setObjectName(u"song-detail-"_s + QString::number(selected_->id));
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  detail_ = new SongDetailScreen(
      *container_, *selected_,
      [self] {
        if (self) self->clear();
      },
      frame);
  column->addWidget(detail_);
  return frame;
}

void SongsMasterDetailPane::rebuildDetail() {
  // A new host for every selection: the pages pushed over the old root leave with it.
  QWidget* root = buildRoot();
  const bool hasDetail = selected_.has_value() || selectedSet_.has_value();
  QPointer<SongsMasterDetailPane> self(this);
  // Only a song's page folds the list away.
  const bool collapsible = selected_.has_value();
  // Keyed by what it shows: a host of another name is another item, which a screen reader is told of.
  const QString host = selectedSet_ ? u"songs-pane-host-set-"_s + QString::number(selectedSet_->id)
                       : selected_  ? u"songs-pane-host-song-"_s + songDedupKey(*selected_)
                                    : u"songs-pane-host"_s;
  pages_.showDetail({.root = root,
                     .name = host,
                     .elevateRoot = true,
                     .hasDetail = hasDetail,
                     .collapsible = collapsible,
                     .onClose = [self] {
                       if (self) self->clear();
                     }});
  master_->setSelectedSongKey(listSelectionOf(selected_));
  master_->setSelectedSetId(selectedSet_ ? std::optional<qint64>(selectedSet_->id) : std::nullopt);
}

void registerSongsHomePane(HomePaneRegistry& registry) {
  addCollapsingPane<SongsMasterDetailPane>(registry, HomePaneKey::ofModule(ModuleId::worship));
}

}  // namespace halvoren
