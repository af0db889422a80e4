// SongsListScreen::Impl's construction: the top bar with its search and segments, the stack of the list and
// its loading and error states, the screen's layout with its pull and back handling, and what it watches.
#include "app/features/songs/presentation/list/songs_list_screen_impl.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/inputs/list_search_back_handler.h"
#include "app/core/ui/inputs/list_search_row.h"
#include "app/core/ui/inputs/list_search_top_bar.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/core/ui/toolbars/scroll_to_top_binding.h"
#include "app/core/ui/toolbars/scroll_to_top_registry_provider.h"
#include "app/features/songs/application/songs_download_controller.h"
#include "app/features/songs/application/songs_local_search_controller.h"
#include "app/features/songs/application/songs_search_controller.h"
#include "app/features/songs/application/songs_sync_controller.h"
#include "app/features/songs/presentation/list/songs_catalog_rows.h"
#include "app/features/songs/presentation/widgets/songs_catalog_row.h"
#include "app/features/songs/presentation/widgets/songs_glyphs.h"
#include "app/l10n/songs_sets_strings.h"

#include "foundation/reactive/async_value.h"

#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSongsListKey = u"songs"_s;
constexpr int kInset = 16;
constexpr char32_t kSongsSetsGlyph = 0xE2F2;  // list-bullets

}  // namespace

SongsListScreen::Impl::Impl(SongsListScreen* screen, foundation::ProviderContainer& container,
                            SongsListScreenOptions options)
    : q(screen),
      scope(container, screen),
      options_(std::move(options)),
      tab_(options_.initialTab),
      active_(options_.active),
      locale_(screen->locale()) {
  const SongsListStrings s = SongsListStrings::of(q);
  topBar_ = new HalvorenTopBar(s.songsListTitle(), q);
  topBar_->setObjectName(u"songs-top-bar"_s);
  buildSearch(s);
  buildStack(s);
  buildSegments(s);
  layOutScreen();
  watchProviders();
  built_ = true;
  render();
}

void SongsListScreen::Impl::buildSearch(const SongsListStrings& s) {
  auto* searchBar = new ListSearchTopBar(&search_, searchHint(), s.songsListCancel(), topBar_, q);
  auto* searchRow = new ListSearchRow(&search_, searchHint(), q);
  searchRow->setObjectName(u"songs-search-row"_s);
  searchBar_ = searchBar;
  searchRow_ = searchRow;
  searchRowBox_ = new QWidget(q);
  auto* searchRowLayout = new QVBoxLayout(searchRowBox_);
  searchRowLayout->setContentsMargins(kInset, 0, kInset, 0);
  searchRowLayout->addWidget(searchRow);
}

void SongsListScreen::Impl::buildStack(const SongsListStrings& s) {
  stack_ = new QStackedWidget(q);
  list_ = new VirtualListView(stack_);
  list_->setObjectName(u"songs-list"_s);
  // Its screen's bar lies in the search bar, not beside the list: the list is named after it here.
  list_->setAccessibleName(s.songsListTitle());
  list_->setPadding(QMarginsF(0, 8, 0, 24));
  list_->setPreloadDistance(SongsCatalogRow::kMinHeight * 6);
  rows_ = new SongsCatalogRows(q);
  list_->setModel(rows_);
  QObject::connect(list_, &VirtualListView::rowClicked, q,
                   [this](const QString& key, const QString& part) { onRowClicked(key, part); });

  loading_ = new QWidget(stack_);
  loading_->setObjectName(u"songs-list-loading"_s);
  auto* loadingColumn = new QVBoxLayout(loading_);
  loadingColumn->setContentsMargins(kInset, 24, kInset, kInset);
  loadingColumn->addWidget(new Spinner(loading_), 0, Qt::AlignHCenter | Qt::AlignTop);
  loadingColumn->addStretch(1);

  error_ = new QWidget(stack_);
  auto* errorColumn = new QVBoxLayout(error_);
  errorColumn->setContentsMargins(kInset, 24, kInset, kInset);
  auto* errorText = new KitLabel(
      s.songsListLoadFailed(), TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      error_);
  errorText->setObjectName(u"songs-list-error"_s);
  errorText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  errorText->setMaxLines(3);
  errorColumn->addWidget(errorText);
  errorColumn->addStretch(1);
  for (QWidget* w : {static_cast<QWidget*>(list_), loading_, error_}) stack_->addWidget(w);
  stack_->setCurrentWidget(loading_);
}

void SongsListScreen::Impl::buildSegments(const SongsListStrings& s) {
  segments_ = new HalvorenSegmentedBar(
      {HalvorenSegment{
           .label = s.songsListTitle(), .icon = SongsGlyphs::musicNotes, .key = u"songs-section-catalog"_s},
       HalvorenSegment{.label = SongsSetsStrings::of(q).songSetsSegmentSets(),
                       .icon = kSongsSetsGlyph,
                       .key = u"songs-section-sets"_s}},
      tab_ == SongsSectionTab::sets ? 1 : 0,
      [this](int index) { showTab(index == 1 ? SongsSectionTab::sets : SongsSectionTab::catalog); });
  segments_->setObjectName(u"songs-section-segment"_s);
  topBar_->setBottom(segments_);
}

void SongsListScreen::Impl::layOutScreen() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(searchBar_);
  column->addWidget(searchRowBox_);
  // The catalogue's pull (and F5); the sets tab inside has a pull of its own.
  auto* pull = new PullToRefresh(body);
  pull->setBody(stack_);
  pull->setShortcutScope(q);
  foundation::ProviderContainer* pullContainer = &scope.container();
  pull->setOnRefresh([pullContainer] { return SongsListScreen::refresh(pullContainer); });
  column->addWidget(pull, 1);
  // Back closes an open search first; a second tap on the tab brings the list to its top.
  search_.setScrollController(list_);
  auto* back = new ListSearchBackHandler(&search_, body);
  auto* binding =
      new ScrollToTopBinding(scope.read(scrollToTopRegistryProvider), list_, HomeScrollSlot::songs, back);
  auto* outer = new QVBoxLayout(q);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(binding);
}

void SongsListScreen::Impl::watchProviders() {
  QObject::connect(&search_, &ListSearchController::changed, q, [this] {
    schedulePush();
    if (sets_) sets_->setQuery(search_.query());
    if (tab_ == SongsSectionTab::sets) watchSetCount();
    render();
  });

  // Kept alive while the list is shown: the downloaded copy's background refresh and both searches.
  scope.watch(songsSyncProvider, [](const std::shared_ptr<SongsSync>&) {});
  scope.watch(songsLocalSearchProvider, [this](const SongsSearchState& state) {
    localSearch_ = state;
    render();
  });
  scope.watch(songsSearchProvider, [this](const SongsSearchState& state) {
    serverSearch_ = state;
    render();
  });
  scope.watch(songsDownloadControllerProvider, [this](SongsDownloadPhase phase) {
    phase_ = phase;
    renderBar();
  });
  scope.watch(songsDownloadedProvider, [this](const foundation::AsyncValue<bool>& value) {
    downloaded_ = value.valueOrNull() && *value.valueOrNull();
    renderBar();
  });
  scope.watch(listSyncStatusProvider(kSongsListKey), [this](const SyncStatus& status) {
    syncStatus_ = status;
    renderBar();
  });
  scope.watch(songsListViewProvider, [this](const SongsListView& view) {
    view_ = view;
    const std::optional<SongsListData> d = data();
    const std::optional<SongsSourceKind> source = d ? std::optional(d->source) : std::nullopt;
    if (source != lastSource_) {
      lastSource_ = source;
      schedulePush();
    }
    render();
  });
}

}  // namespace halvoren
