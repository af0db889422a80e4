#include "app/features/songs/presentation/list/songs_list_screen.h"
#include "app/features/songs/presentation/list/songs_list_screen_impl.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/offline/offline_subtitle.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/inputs/list_search_row.h"
#include "app/core/ui/inputs/list_search_top_bar.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/songs/application/sets/song_sets_providers.h"
#include "app/features/songs/application/song_opener.h"
#include "app/features/songs/application/songs_download_controller.h"
#include "app/features/songs/application/songs_local_search_controller.h"
#include "app/features/songs/application/songs_search_controller.h"
#include "app/features/songs/application/songs_sync_controller.h"
#include "app/features/songs/data/song_catalog_provider.h"
#include "app/features/songs/domain/songs_download_phase.h"
#include "app/features/songs/presentation/list/songs_catalog_rows.h"
#include "app/features/songs/presentation/list/songs_download_sheet.h"
#include "app/features/songs/presentation/list/songs_filter_sheet.h"
#include "app/features/songs/presentation/list/songs_list_filters.h"
#include "app/features/songs/presentation/list/songs_list_plan.h"
#include "app/features/songs/presentation/list/songs_list_view.h"
#include "app/features/songs/presentation/list/songs_visible_songs.h"
#include "app/features/songs/presentation/set_sheets/song_set_edit_sheet.h"
#include "app/features/songs/presentation/set_sheets/song_sets_list_view.h"
#include "app/features/songs/presentation/widgets/songs_catalog_row.h"
#include "app/features/songs/presentation/widgets/songs_glyphs.h"
#include "app/l10n/songs_list_strings.h"
#include "app/l10n/songs_sets_strings.h"
#include "app/l10n/songs_strings.h"

#include "app/core/errors/error_description.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/microtask.h"
#include "foundation/async/spawn.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QPointer>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <any>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSongsArea = u"[Songs]"_s;
constexpr char32_t kSongsPlusGlyph = 0xE3D4;  // plus

}  // namespace

QString toString(SongsSectionTab tab) {
  return tab == SongsSectionTab::sets ? u"SongsSectionTab.sets"_s : u"SongsSectionTab.catalog"_s;
}

SongsListScreen::Impl::~Impl() {
  if (list_) list_->setModel(nullptr);
  // The search row, bar and back handler use the search controller: they go while it is still here.
  *alive_ = false;
  delete q->layout();
  qDeleteAll(q->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

std::optional<SongsListData> SongsListScreen::Impl::data() const {
  if (const SongsListData* d = view_.data.valueOrNull();
      d && (view_.data.kind() == foundation::AsyncValue<SongsListData>::Kind::Data || view_.data.isLoading()))
    return *d;
  return std::nullopt;
}

// The query reaches the search controllers after the change that caused it, once the screen is still here.
void SongsListScreen::Impl::schedulePush() {
  if (pushQueued_) return;
  pushQueued_ = true;
  std::weak_ptr<bool> guard = alive_;
  foundation::postMicrotask([this, guard] {
    if (guard.expired()) return;
    pushQueued_ = false;
    pushQuery();
  });
}

void SongsListScreen::Impl::pushQuery() {
  const QString query = tab_ == SongsSectionTab::catalog ? search_.query() : QString();
  dispatchSongsSearchQuery(scope.container(), query);
}

qint64 SongsListScreen::Impl::displayCount(const SongsListData& data, const SongsListPlan& plan) const {
  if (!search_.query().trimmed().isEmpty() || !scope.read(songsThemesFilterProvider).isEmpty())
    return plan.songCount;
  if (data.source != SongsSourceKind::offline) return data.total;
  return scope.read(songsWithChordsFilterProvider) ? plan.songCount : data.total;
}

QString SongsListScreen::Impl::emptyText() const {
  const SongsListStrings s = SongsListStrings::of(q);
  if (!search_.query().trimmed().isEmpty()) return s.songsListNothingFound();
  if (view_.filtersActive || view_.scope == SongsScope::active) return s.songsListNoFilterMatch();
  return s.songsListNoLanguageSongs();
}

// The sets bar's count follows the sets that match the query (the list view's own family member).
void SongsListScreen::Impl::watchSetCount() {
  if (setCountScope_ && setCountQuery_ == search_.query()) return;
  setCountQuery_ = search_.query();
  setCountScope_ = std::make_unique<foundation::ConsumerScope>(scope.container(), q);
  setCountScope_->watch(visibleSongSetsProvider(setCountQuery_),
                        [this](const foundation::AsyncValue<QList<SongSet>>& value) {
                          const QList<SongSet>* sets = value.valueOrNull();
                          setCount_ = sets && !value.isLoading() && !value.hasError()
                                          ? std::optional<int>(static_cast<int>(sets->size()))
                                          : std::nullopt;
                          renderBar();
                        });
}

// The sets section is built the first time it is shown: the catalogue alone reads no sets.
void SongsListScreen::Impl::ensureSetsView() {
  if (sets_) return;
  SongSetsListView::Options setOptions;
  setOptions.query = search_.query();
  if (options_.onSetSelected) setOptions.onOpen = options_.onSetSelected;
  setOptions.selectedSetId = options_.selectedSetId;
  setOptions.onCreate = [this] { q->createSet(); };
  sets_ = new SongSetsListView(scope.container(), std::move(setOptions), stack_);
  sets_->setObjectName(u"songs-sets-view"_s);
  stack_->addWidget(sets_);
  scope.watch(songSetsScopeProvider, [this](const SongSetScope& value) {
    setScope_ = value;
    renderBar();
  });
  watchSetCount();
}

QString SongsListScreen::Impl::searchHint() const {
  return tab_ == SongsSectionTab::sets ? SongsSetsStrings::of(q).songSetsSearchHint()
                                       : SongsListStrings::of(q).songsListSearchHint();
}

void SongsListScreen::Impl::showTab(SongsSectionTab tab) {
  if (tab == tab_) return;
  tab_ = tab;
  segments_->setSelectedIndex(tab_ == SongsSectionTab::sets ? 1 : 0);
  // One search field for both sections; it says what the shown one searches.
  searchBar_->setHint(searchHint());
  searchRow_->setHint(searchHint());
  // Each section's bar builds its own buttons again.
  filterButton_ = nullptr;
  downloadButton_ = nullptr;
  downloadProgress_ = nullptr;
  setFilterButton_ = nullptr;
  newSetButton_ = nullptr;
  topBar_->setLeading(nullptr);
  topBar_->setTrailing(nullptr);
  schedulePush();
  render();
}

void SongsListScreen::Impl::renderSetsBar() {
  const SongsSetsStrings s = SongsSetsStrings::of(q);
  topBar_->setSubtitle(setCount_ ? std::optional<QString>(SongsStrings::of(q).songSetsCount(*setCount_))
                                 : std::nullopt);
  if (!setFilterButton_) {
    setFilterButton_ = new GlassIconButton(SongsGlyphs::funnel, s.songSetsFilterButton());
    setFilterButton_->setObjectName(u"songs-sets-filter-button"_s);
    setFilterButton_->setSizes(44, 24);
    setFilterButton_->setOnTap(
        [this] { foundation::spawn(showSongSetsScopeSheet(q, &scope.container()), kSongsArea); });
    topBar_->setLeading(setFilterButton_);
  }
  setFilterButton_->setIconStyle(setScope_ == SongSetScope::all ? IconStyle::regular : IconStyle::fill);
  if (!newSetButton_) {
    newSetButton_ = new GlassIconButton(kSongsPlusGlyph, s.songSetsNewSet());
    newSetButton_->setObjectName(u"songs-sets-new-button"_s);
    newSetButton_->setSizes(44, 24);
    newSetButton_->setToolTip(s.songSetsNewSet());
    newSetButton_->setOnTap([this] { q->createSet(); });
    topBar_->setTrailing(newSetButton_);
  }
}

void SongsListScreen::Impl::renderBar() {
  if (!built_) return;
  if (tab_ == SongsSectionTab::sets) {
    renderSetsBar();
    return;
  }
  const SongsListStrings s = SongsListStrings::of(q);
  const std::optional<SongsListData> d = data();
  std::optional<QString> countText;
  if (d) {
    const QList<Song> visible = visible_.filter(search_.query(), d->songs, view_.signature, d->source);
    const SongsListPlan plan = songsListPlanFor(*d, visible, localSearch_, serverSearch_);
    countText = SongsStrings::of(q).songsCount(int(displayCount(*d, plan)));
  }
  topBar_->setSubtitle(offlineSubtitle(q, syncStatus_, countText, false));

  const bool showFilter = d && d->source != SongsSourceKind::bundled;
  if (showFilter && !filterButton_) {
    filterButton_ = new GlassIconButton(SongsGlyphs::funnel, s.songsListFilterButton());
    filterButton_->setObjectName(u"songs-filter-button"_s);
    filterButton_->setSizes(44, 24);
    filterButton_->setOnTap([this] { q->openFilterSheet(); });
    topBar_->setLeading(filterButton_);
  } else if (!showFilter && filterButton_) {
    topBar_->setLeading(nullptr);
    filterButton_ = nullptr;
  }
  if (filterButton_) filterButton_->setIconStyle(view_.filtersActive ? IconStyle::fill : IconStyle::regular);

  if (phase_ == SongsDownloadPhase::idle) {
    if (!downloadButton_) {
      downloadProgress_ = nullptr;
      downloadButton_ = new GlassIconButton(SongsGlyphs::download, s.songsListOffline());
      downloadButton_->setObjectName(u"songs-download-button"_s);
      downloadButton_->setSizes(44, 24);
      downloadButton_->setOnTap([this] { q->openDownloadSheet(); });
      topBar_->setTrailing(downloadButton_);
    }
    downloadButton_->setIconStyle(downloaded_ ? IconStyle::fill : IconStyle::regular);
    downloadButton_->setAccessibleName(downloaded_ ? s.songsListDownloaded() : s.songsListOffline());
    downloadButton_->setToolTip(downloadButton_->accessibleName());
  } else if (!downloadProgress_) {
    downloadButton_ = nullptr;
    downloadProgress_ = new QWidget;
    downloadProgress_->setObjectName(u"songs-download-progress"_s);
    downloadProgress_->setFixedSize(44, 44);
    auto* progressColumn = new QVBoxLayout(downloadProgress_);
    progressColumn->setContentsMargins(12, 12, 12, 12);
    progressColumn->addWidget(new Spinner(downloadProgress_));
    topBar_->setTrailing(downloadProgress_);
  }
}

void SongsListScreen::Impl::render() {
  if (!built_) return;
  renderBar();
  if (tab_ == SongsSectionTab::sets) {
    ensureSetsView();
    searchRowBox_->setVisible(!search_.isActive());
    stack_->setCurrentWidget(sets_);
    return;
  }
  const std::optional<SongsListData> d = data();
  if (!d) {
    searchRowBox_->setVisible(false);
    stack_->setCurrentWidget(view_.data.hasError() && !view_.data.isLoading() ? error_ : loading_);
    return;
  }
  const QList<Song> visible = visible_.filter(search_.query(), d->songs, view_.signature, d->source);
  const SongsListPlan plan = songsListPlanFor(*d, visible, localSearch_, serverSearch_);
  const bool showLoader = d->loadingMore || (d->source == SongsSourceKind::online && serverSearch_.loading);
  rows_->setContent({.plan = plan, .showLoader = showLoader, .emptyText = emptyText()});
  rows_->setSelectedSongKey(options_.selectedSongKey);
  searchRowBox_->setVisible(!search_.isActive() && !d->songs.isEmpty());
  stack_->setCurrentWidget(list_);
}

void SongsListScreen::Impl::onRowClicked(const QString& key, const QString& part) {
  if (key == SongsCatalogRows::kBeyondHeaderKey) {
    if (part == SongsCatalogRows::kShowAllPart) scope.read(songsSearchProvider.notifier())->showAll();
    return;
  }
  const SongsListSongRow* row = rows_->songRowOfKey(key);
  if (!row || rows_->isBusy(key)) return;
  q->openSong(row->song);
}

namespace {

void openResolved(foundation::ProviderContainer* container, const SongsListScreenOptions& options,
                  const Song& song) {
  if (options.onSongSelected) return options.onSongSelected(song);
  foundation::spawn(container->read(appRouterProvider)
                        ->push(u"/songs/detail"_s, std::any(std::make_shared<const Song>(song))),
                    kSongsArea);
}

QCoro::Task<> resolveAndOpen(QPointer<SongsListScreen> screen, foundation::ProviderContainer* container,
                             SongsListScreenOptions options, Song song, QString key) {
  std::optional<Song> resolved;
  try {
    std::shared_ptr<SongBodyResolver> resolver = container->read(songBodyResolverProvider);
    resolved = co_await resolver->resolve(song);
  } catch (...) {
    // Shown below as the toast, once the screen is known to be still here.
    foundation::debugPrint(u"[Songs] opening a song failed: "_s + describeError(std::current_exception()));
  }
  if (!screen) co_return;
  if (SongsCatalogRows* rows = screen->rows()) rows->setBusy(key, false);
  if (!resolved) {
    showAppToast(screen, SongsListStrings::of(screen).songsListLoadFailed(),
                 {.kind = FeedbackKind::info, .toastKey = u"songs-open-failed"_s});
    co_return;
  }
  openResolved(container, options, *resolved);
}

QCoro::Task<> downloadOrRemove(QPointer<SongsListScreen> screen, foundation::ProviderContainer* container,
                               qint64 approxBytes, bool downloaded, int count) {
  const std::optional<SongsDownloadSheetResult> result =
      co_await showSongsDownloadSheet(screen, approxBytes, downloaded, count);
  if (!result || !screen) co_return;
  bool ok = false;
  std::shared_ptr<SongsDownloadController> controller =
      container->read(songsDownloadControllerProvider.notifier());
  if (*result == SongsDownloadSheetResult::remove) {
    ok = co_await controller->removeDownload();
  } else {
    ok = co_await controller->download();
  }
  if (!screen) co_return;
  const SongsListStrings s = SongsListStrings::of(screen);
  if (!ok) {
    showAppToast(screen, s.songsListDownloadFailed(),
                 {.kind = FeedbackKind::error, .toastKey = u"songs-download-failed"_s});
  } else if (*result == SongsDownloadSheetResult::download) {
    showAppToast(screen, s.songsListDownloadDone(),
                 {.kind = FeedbackKind::success, .toastKey = u"songs-download-done"_s});
  }
}

}  // namespace

SongsListScreen::SongsListScreen(foundation::ProviderContainer& container, SongsListScreenOptions options,
                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"songs-list-screen"_s);
  impl_ = std::make_unique<Impl>(this, container, std::move(options));
}

SongsListScreen::~SongsListScreen() = default;

void SongsListScreen::setActive(bool active) {
  const bool leaving = impl_->active_ && !active;
  impl_->active_ = active;
  if (leaving) impl_->search_.cancel();
}

void SongsListScreen::setSelectedSongKey(std::optional<QString> key) {
  impl_->options_.selectedSongKey = key;
  impl_->rows_->setSelectedSongKey(std::move(key));
}

void SongsListScreen::setSelectedSetId(std::optional<qint64> id) {
  impl_->options_.selectedSetId = id;
  if (impl_->sets_) impl_->sets_->setSelectedSetId(id);
}

SongsSectionTab SongsListScreen::tab() const { return impl_->tab_; }

void SongsListScreen::setTab(SongsSectionTab tab) { impl_->showTab(tab); }

void SongsListScreen::createSet() {
  QPointer<SongsListScreen> self(this);
  foundation::ProviderContainer* container = &impl_->scope.container();
  foundation::spawn(
      [self, container]() -> QCoro::Task<> {
        const std::optional<SongSetEditResult> result =
            co_await showSongSetEditSheet(self.data(), container, std::nullopt);
        if (!self || !result || !std::holds_alternative<SongSetSaved>(*result)) co_return;
        const SongSet set = std::get<SongSetSaved>(*result).set;
        if (self->impl_->options_.onSetSelected) {
          self->impl_->options_.onSetSelected(set);
          co_return;
        }
        co_await container->read(appRouterProvider)
            ->push(AppRoutes::songSetPath(set.id), std::any(std::make_shared<const SongSet>(set)));
      },
      kSongsArea);
}

void SongsListScreen::openSong(const Song& song) {
  foundation::ProviderContainer* container = &impl_->scope.container();
  if (!song.body.isEmpty() || !song.slug) return openResolved(container, impl_->options_, song);
  QString key;
  for (int i = 0; i < impl_->rows_->rowCount(); ++i) {
    const QString k = impl_->rows_->rowKey(i);
    if (const SongsListSongRow* row = impl_->rows_->songRowOfKey(k); row && row->song == song) {
      key = k;
      break;
    }
  }
  if (!key.isEmpty()) impl_->rows_->setBusy(key, true);
  foundation::spawn(resolveAndOpen(QPointer<SongsListScreen>(this), container, impl_->options_, song, key),
                    kSongsArea);
}

void SongsListScreen::openFilterSheet() {
  foundation::spawn(showSongsFilterSheet(this, &impl_->scope.container(), impl_->view_.themes), kSongsArea);
}

void SongsListScreen::openDownloadSheet() {
  const std::optional<SongsListData> d = impl_->data();
  const int count = d ? int(d->total) : 0;
  const qint64 bytes = songsDownloadApproxBytes(d ? d->songs : QList<Song>(), count);
  foundation::spawn(downloadOrRemove(QPointer<SongsListScreen>(this), &impl_->scope.container(), bytes,
                                     impl_->downloaded_, count),
                    kSongsArea);
}

ListSearchController* SongsListScreen::search() const { return &impl_->search_; }
VirtualListView* SongsListScreen::list() const { return impl_->list_; }
SongsCatalogRows* SongsListScreen::rows() const { return impl_->rows_; }

QCoro::Task<> SongsListScreen::refresh(foundation::ProviderContainer* container) {
  const foundation::AsyncValue<bool> downloaded = container->read(songsDownloadedProvider);
  if (downloaded.valueOrNull() && *downloaded.valueOrNull()) {
    std::shared_ptr<SongsSync> sync = container->read(songsSyncProvider);
    co_await sync->refresh();
    co_return;
  }
  container->invalidate(onlineCatalogSettingsProvider);
  container->invalidate(onlineSongCatalogProvider);
  auto settings = container->future(onlineCatalogSettingsProvider);
  try {
    co_await std::move(settings);
  } catch (...) {
    // The settings provider falls back by itself; the list shows what comes.
  }
  const SongsListView view = container->read(songsListViewProvider);
  // Named before the await: a temporary in the awaited expression would be destroyed twice by g++ 12.
  const OnlineSongCatalogKey key{.language = view.language,
                                 .activeOnly = view.scope == SongsScope::active,
                                 .withChords = container->read(songsWithChordsFilterProvider)};
  auto catalogue = container->future(onlineSongCatalogProvider(key));
  try {
    co_await std::move(catalogue);
  } catch (...) {
    // A failed catalogue is the list's own state (the built-in songs); the refresh is over.
  }
}

void SongsListScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A screen made before it joined its window learns the window's language here; its chrome is built again
  // on a later turn (the locale is still being handed down to the children now).
  if (event->type() == QEvent::LocaleChange && impl_ && impl_->locale_ != locale() && !rebuildQueued_) {
    rebuildQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { rebuildForLocale(); }, Qt::QueuedConnection);
  }
}

void SongsListScreen::rebuildForLocale() {
  rebuildQueued_ = false;
  if (impl_->locale_ == locale()) return;
  SongsListScreenOptions options = impl_->options_;
  options.active = impl_->active_;
  foundation::ProviderContainer& container = impl_->scope.container();
  impl_.reset();
  impl_ = std::make_unique<Impl>(this, container, std::move(options));
}

void SongsListScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
