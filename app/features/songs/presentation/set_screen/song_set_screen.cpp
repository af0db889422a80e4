#include "app/features/songs/presentation/set_screen/song_set_screen.h"

#include "app/core/ui/common/rebuilt_part.h"
#include "app/features/songs/application/sets/song_set_failure_text.h"
#include "app/features/songs/application/sets/song_sets_providers.h"
#include "app/features/songs/data/song_api_error.h"
#include "app/features/songs/data/song_sets_repository.h"
#include "app/features/songs/presentation/set_screen/song_set_screen_rules.h"
#include "app/features/songs/presentation/set_screen/song_set_screen_views.h"
#include "app/features/songs/presentation/set_screen/song_set_share.h"
#include "app/features/songs/presentation/set_sheets/row_actions/song_set_row_actions.h"
#include "app/features/songs/presentation/set_sheets/song_set_edit_sheet.h"

#include "app/features/membership/application/my_workspaces_providers.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/l10n/songs_sets_strings.h"
#include "app/l10n/songs_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

#include <any>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kSongSetSideInset = 16;
constexpr int kSongSetTopInset = 64;
constexpr int kSongSetMaxWidth = 720;
constexpr char32_t kSongSetShareGlyph = 0xE406;  // share

}  // namespace

const QString kSongSetArea = u"[SongSet]"_s;

SongSetScreen::SongSetScreen(foundation::ProviderContainer& container, qint64 setId,
                             std::optional<SongSet> initialSet, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      container_(&container),
      scope_(container, this),
      setId_(setId),
      initialSet_(std::move(initialSet)),
      onBack_(std::move(onBack)) {
  setObjectName(u"song-set-screen"_s);
  setFocusPolicy(Qt::StrongFocus);
  pages_ = new QStackedLayout(this);
  pages_->setContentsMargins(0, 0, 0, 0);

  buildStatePages();

  buildListPage();

  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setOnBack([this] { back(); });
  bar_->raise();

  scope_.watch(songSetDetailProvider(setId_),
               [this](const foundation::AsyncValue<std::optional<SongSetDetail>>& value) {
                 const std::optional<SongSetDetail>* current = value.valueOrNull();
                 if (value.isLoading() || value.hasError() || !current) {
                   if (value.hasError()) detail_.reset();
                 } else {
                   detail_ = *current;
                 }
                 rebuild();
               });
  scope_.watch(currentWorkspaceSlugProvider, [this](const foundation::AsyncValue<QString>& value) {
    const QString* slug = value.valueOrNull();
    workspaceSlug_ = slug && !value.hasError() ? std::optional<QString>(*slug) : std::nullopt;
    rebuildTopBar();
  });

  rebuild();
  QPointer<SongSetScreen> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self) foundation::spawn(self->refresh(), kSongSetArea);
      },
      Qt::QueuedConnection);
}

// The pages the set shows instead of its list: not found, the load failure and loading.
void SongSetScreen::buildStatePages() {
  const SongsSetsStrings s = SongsSetsStrings::of(this);
  notFoundText_ = new KitLabel(s.songSetNotFound(), TextStyles::body,
                               [](const QWidget* w) { return kitColors(w).labelSecondary; });
  notFoundText_->setObjectName(u"song-set-not-found"_s);
  notFoundText_->setAlignment(Qt::AlignCenter);
  auto* notFoundPage = new QWidget(this);
  auto* notFoundColumn = new QVBoxLayout(notFoundPage);
  notFoundColumn->addStretch(1);
  notFoundColumn->addWidget(notFoundText_);
  notFoundColumn->addStretch(1);
  pages_->addWidget(notFoundPage);

  failure_ = new SongSetLoadFailure(this);
  pages_->addWidget(failure_);

  loading_ = new QWidget(this);
  auto* loadingColumn = new QVBoxLayout(loading_);
  auto* spinner = new Spinner(loading_);
  spinner->setObjectName(u"song-set-loading"_s);
  spinner->setFixedSize(28, 28);
  loadingColumn->addStretch(1);
  loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
  loadingColumn->addStretch(1);
  pages_->addWidget(loading_);
}

// The list of entries, in the pull that refreshes it.
void SongSetScreen::buildListPage() {
  list_ = new ScrollPageArea(this);
  list_->setObjectName(u"song-set-list"_s);
  list_->setWidgetResizable(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->viewport()->setAutoFillBackground(false);
  // The list (with its entries, or the empty composition) is pulled down from below the bar, as F5 and Retry
  // refresh: the indicator waits for the set to be read again.
  listPull_ = new PullToRefresh(this);
  listPull_->setBody(list_);
  listPull_->setShortcutScope(this);
  // Called only while the control, and so the screen, is there.
  listPull_->setOnRefresh([this] { return refresh(); });
  pages_->addWidget(listPull_);
}

SongSetScreen::~SongSetScreen() { lifetime_.end(); }

std::optional<SongSet> SongSetScreen::shownSet() const {
  if (detail_) return detail_->set;
  return initialSet_;
}

QList<SongSetItem> SongSetScreen::shownEntries() const {
  return songSetOrdered(detail_ ? detail_->items : QList<SongSetItem>(), pendingOrder_);
}

bool SongSetScreen::editable() const {
  const std::optional<SongSet> set = shownSet();
  return set && songSetEditable(*set);
}

QWidget* SongSetScreen::rowOf(qint64 entryId) const {
  for (QWidget* row : rows_) {
    if (row->property("entryId").toLongLong() == entryId) return row;
  }
  return nullptr;
}

SongSetRowActions& SongSetScreen::actions() {
  if (!actions_) {
    QPointer<SongSetScreen> self(this);
    actions_ = std::make_unique<SongSetRowActions>(*container_, [self] {
      if (!self) return;
      self->loaded_ = true;
      self->rebuild();
    });
  }
  return *actions_;
}

QCoro::Task<> SongSetScreen::refresh() {
  auto alive = lifetime_.token();
  std::shared_ptr<SongSetsRepository> repository = container_->read(songSetsRepositoryProvider);
  std::exception_ptr failure;
  try {
    co_await repository->refreshSet(setId_);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  loaded_ = true;
  if (!failure) {
    loadError_ = nullptr;
  } else if (songApiErrorCode(failure) == u"SONG_SET.NOT_FOUND"_s) {
    notFound_ = true;
    loadError_ = nullptr;
  } else {
    loadError_ = failure;
  }
  rebuild();
}

void SongSetScreen::rebuild() {
  if (dragFrom_) {
    rebuildAfterDrag_ = true;
    return;
  }
  rebuildTopBar();
  const std::optional<SongSet> set = shownSet();
  if (notFound_) {
    pages_->setCurrentIndex(0);
  } else if (!set && loadError_) {
    const SongsSetsStrings s = SongsSetsStrings::of(this);
    auto* failure = static_cast<SongSetLoadFailure*>(failure_);
    failure->setData(songSetFailureText(s, loadError_, s.songSetsLoadFailed()), s.songSetRetry(),
                     [this] { foundation::spawn(refresh(), kSongSetArea); });
    pages_->setCurrentWidget(failure_);
  } else if (!set) {
    pages_->setCurrentWidget(loading_);
  } else {
    rebuildList();
    pages_->setCurrentWidget(listPull_);
  }
  bar_->raise();
}

void SongSetScreen::rebuildTopBar() {
  if (!bar_) return;
  const SongsSetsStrings s = SongsSetsStrings::of(this);
  const std::optional<SongSet> set = shownSet();
  AuthTopBar* top = bar_->topBar();
  headerTitle_ = set ? set->title : s.songSetScreenTitle();
  headerSubtitle_ = set ? std::optional<QString>(songSetHeaderSubtitle(SongsStrings::of(this),
                                                                       QLocale(textsLocaleName(this)), *set))
                        : std::nullopt;
  top->setTitle(headerTitle_);
  top->setSubtitle(headerSubtitle_);

  auto* trailing = new QWidget();
  auto* row = new QHBoxLayout(trailing);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  if (set && editable()) {
    auto* edit = new SongSetEditButton(
        s.songSetEdit(), [this] { openFields(); }, trailing);
    row->addWidget(edit);
  }
  if (set && workspaceSlug_ && container_->read(songSetChatSharerProvider)) {
    auto* share = new AuthTopBarIconButton(kSongSetShareGlyph, s.songSetShareTooltip(), trailing);
    share->setObjectName(u"song-set-share"_s);
    const SongSet shared = *set;
    const QString slug = *workspaceSlug_;
    share->setOnTap([this, shared, slug] {
      foundation::spawn(shareSongSetToChat(*container_, QPointer<QWidget>(this), shared, slug), kSongSetArea);
    });
    row->addWidget(share);
  }
  top->setTrailing(row->count() > 0 ? trailing : nullptr);
  if (row->count() == 0) delete trailing;
}

void SongSetScreen::rebuildList() {
  const SongSet set = *shownSet();
  const QList<SongSetItem> entries = shownEntries();
  const int scrollY = list_->verticalScrollBar() ? list_->verticalScrollBar()->value() : 0;

  // Built inside the screen, so that every row speaks the window's language from the start.
  auto* content = new QWidget(list_);
  content->setObjectName(u"song-set-content"_s);
  auto* column = new QVBoxLayout(content);
  column->setSpacing(16);
  contentColumn_ = column;
  listContentParent_ = content;
  applySideInsets();
  column->addWidget(buildPlayBlock(set, entries));
  if (entries.isEmpty()) {
    auto* empty = new KitLabel(
        loaded_ ? SongsSetsStrings::of(this).songSetEmpty() : u" "_s, TextStyles::body,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, content);
    empty->setObjectName(u"song-set-empty"_s);
    empty->setAlignment(Qt::AlignCenter);
    column->addWidget(empty);
    rows_.clear();
    card_ = nullptr;
    cardLayout_ = nullptr;
  } else {
    column->addWidget(buildCard(set, entries));
  }
  column->addWidget(buildFooter(set, !entries.isEmpty()));
  column->addStretch(1);

  // The old list goes later (a row's own tap may have led here), the keyboard on one of its rows staying on
  // the new row of the same song; the screen keeps pointers into the list, which always goes in.
  replaceScrollPage(list_, content, SamePage::replaced);
  listContent_ = content;
  if (list_->verticalScrollBar()) list_->verticalScrollBar()->setValue(scrollY);
}

// On a wide window the column keeps a readable width in the middle.
void SongSetScreen::applySideInsets() {
  if (!contentColumn_) return;
  const int side = std::max(kSongSetSideInset, (width() - kSongSetMaxWidth) / 2);
  contentColumn_->setContentsMargins(side, kSongSetTopInset, side, 24);
}

QWidget* SongSetScreen::buildPlayBlock(const SongSet& set, const QList<SongSetItem>& entries) {
  const SongsSetsStrings s = SongsSetsStrings::of(this);
  auto* block = new QWidget(listContentParent_);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* play = new PrimaryButton(s.songSetPlay(), block);
  play->setObjectName(u"song-set-play"_s);
  const QList<SongSetItem> pages = songSetViewerPages(entries);
  if (!pages.isEmpty()) {
    const qint64 first = pages.first().id;
    play->setOnPressed([this, first] { openViewer(first); });
  }
  Q_UNUSED(set);
  column->addWidget(play);
  auto* hint = new KitLabel(
      s.songSetPlayHint(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      block);
  hint->setMaxLines(4);
  column->addWidget(hint);
  return block;
}

QWidget* SongSetScreen::buildFooter(const SongSet& set, bool hasEntries) {
  const SongsSetsStrings s = SongsSetsStrings::of(this);
  auto* footer = new QWidget(listContentParent_);
  auto* column = new QVBoxLayout(footer);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  const bool canEdit = songSetEditable(set);
  if (canEdit) {
    QPointer<SongSetScreen> self(this);
    auto* addSongs = new SecondaryButton(s.songSetAddSongs(), footer);
    addSongs->setObjectName(u"song-set-add-songs"_s);
    addSongs->setOnPressed([self] {
      if (self) foundation::spawn(self->actions().addSongs(self.data(), self->setId_), kSongSetArea);
    });
    column->addWidget(addSongs);
    auto* addBreak = new SecondaryButton(s.songSetAddBreak(), footer);
    addBreak->setObjectName(u"song-set-add-break"_s);
    addBreak->setOnPressed([self] {
      if (self) foundation::spawn(self->actions().addBreak(self.data(), self->setId_), kSongSetArea);
    });
    column->addWidget(addBreak);
  }
  const QString hintText =
      canEdit && hasEntries ? s.songSetReorderHint() + u' ' + s.songSetKeyHint() : s.songSetKeyHint();
  auto* hint = new KitLabel(
      hintText, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, footer);
  hint->setObjectName(u"song-set-footer-hint"_s);
  hint->setMaxLines(6);
  column->addWidget(hint);
  return footer;
}

void SongSetScreen::openViewer(qint64 entryId) {
  const std::optional<SongSet> set = shownSet();
  if (!set) return;
  const std::optional<int> index = songSetViewerIndexOf(shownEntries(), entryId);
  if (!index) return;
  foundation::spawn(container_->read(appRouterProvider)
                        ->push(AppRoutes::songSetViewerPath(set->id, *index),
                               std::any(std::make_shared<const SongSet>(*set))),
                    kSongSetArea);
}

void SongSetScreen::back() {
  if (onBack_) {
    onBack_();
    return;
  }
  foundation::spawn(BackNavigation::popOrGo(*container_, this, u"/song-sets"_s), kSongSetArea);
}

void SongSetScreen::openFields() {
  const std::optional<SongSet> set = shownSet();
  if (!set) return;
  QPointer<SongSetScreen> self(this);
  foundation::spawn(
      [self, container = container_, existing = *set]() -> QCoro::Task<> {
        const std::optional<SongSetEditResult> result =
            co_await showSongSetEditSheet(self.data(), container, existing);
        if (!self || !result || !std::holds_alternative<SongSetDeleted>(*result)) co_return;
        self->back();
      },
      kSongSetArea);
}

void SongSetScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
  listPull_->setTopInset(bar_->height());
  applySideInsets();
  bar_->raise();
}

void SongSetScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A screen built before it reached its window speaks the window's language from then on.
  if (event->type() == QEvent::LocaleChange && bar_) {
    notFoundText_->setText(SongsSetsStrings::of(this).songSetNotFound());
    rebuild();
  }
}

void SongSetScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

}  // namespace halvoren
