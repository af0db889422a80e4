#include "app/features/songs/presentation/viewer/song_set_viewer_screen.h"

#include "app/features/songs/application/audio/song_audio_controller.h"
#include "app/features/songs/application/sets/song_sets_providers.h"
#include "app/features/songs/data/song_api_error.h"
#include "app/features/songs/data/song_prefs_store.h"
#include "app/features/songs/data/song_sets_repository.h"
#include "app/features/songs/domain/sheet/transposer.h"
#include "app/features/songs/presentation/audio_controls/song_audio_player_bar.h"
#include "app/features/songs/presentation/detail/song_settings_sheet.h"
#include "app/features/songs/presentation/detail/song_sheet_insets.h"
#include "app/features/songs/presentation/set_sheets/song_set_break_sheet.h"
#include "app/features/songs/presentation/set_sheets/song_set_texts.h"
#include "app/features/songs/presentation/sheet_view/song_sheet_body.h"
#include "app/features/songs/presentation/viewer/song_set_page_slide.h"
#include "app/features/songs/presentation/viewer/song_set_pager.h"
#include "app/features/songs/presentation/viewer/song_set_viewer_page.h"
#include "app/features/songs/presentation/viewer/song_set_viewer_rules.h"
#include "app/l10n/received_text.h"
#include "app/l10n/songs_sets_strings.h"
#include "app/l10n/songs_viewer_strings.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kViewerSettingsGlyph = 0xE270;  // gear
constexpr double kViewerBarHeight = 54;
constexpr double kViewerPagerChrome = 44;
constexpr int kViewerPagerGap = 12;
constexpr int kViewerSwipeDistance = 56;

QString viewerSigned(int n) {
  if (n == 0) return u"—"_s;
  return n > 0 ? u"+"_s + QString::number(n) : QString::number(n);
}

}  // namespace

SongSetViewerScreen::SongSetViewerScreen(foundation::ProviderContainer& container, qint64 setId,
                                         int startIndex, std::optional<SongSet> set, QWidget* parent)
    : QWidget(parent),
      container_(&container),
      scope_(container, this),
      setId_(setId),
      index_(std::max(0, startIndex)),
      givenSet_(std::move(set)) {
  setObjectName(u"song-set-viewer"_s);
  setFocusPolicy(Qt::StrongFocus);
  if (const std::shared_ptr<SongPrefsStore> store = container_->read(songPrefsStoreProvider)) {
    if (const std::optional<SongPrefs> held = store->current()) prefs_ = *held;
  }

  stack_ = new QStackedWidget(this);
  stack_->setObjectName(u"song-set-pager"_s);
  buildStatePages();
  player_ = new SongAudioPlayerBar(container, this);
  pager_ = new SongSetPager(this);
  hint_ = new SongSetSwipeHint(this);
  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setOnBack([this] { back(); });

  watchSources();
  rebuild();
  foundation::spawn(loadPrefs(), u"[Songs]"_s);
  // After the first frame, as the screen's first paint needs nothing from the server.
  QPointer<SongSetViewerScreen> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self) foundation::spawn(self->refresh(), u"[Songs]"_s);
      },
      Qt::QueuedConnection);
}

// The pager's pages before the set shows: loading, and the empty set's text.
void SongSetViewerScreen::buildStatePages() {
  spinner_ = new QWidget(stack_);
  {
    auto* column = new QVBoxLayout(spinner_);
    auto* spin = new Spinner(spinner_);
    spin->setFixedSize(28, 28);
    column->addStretch(1);
    column->addWidget(spin, 0, Qt::AlignHCenter);
    column->addStretch(1);
  }
  stack_->addWidget(spinner_);
  empty_ = new QWidget(stack_);
  empty_->setObjectName(u"song-set-viewer-empty"_s);
  {
    auto* column = new QVBoxLayout(empty_);
    column->setContentsMargins(32, 0, 32, 0);
    column->addStretch(1);
    emptyText_ = new KitLabel(
        QString(), TextStyles::body, [](const QWidget* w) { return colors(w).textSecondary; }, empty_);
    emptyText_->setMaxLines(3);
    emptyText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(emptyText_);
    column->addStretch(1);
  }
  stack_->addWidget(empty_);
}

// The swipe hint once seen, the player's bar while something plays, and the set itself.
void SongSetViewerScreen::watchSources() {
  hintSeen_ = container_->read(songSetViewerHintProvider);
  scope_.watch(songSetViewerHintProvider, [this](bool seen) {
    hintSeen_ = seen;
    updatePageInputs();
    layOut();
  });
  scope_.watch(songAudioControllerProvider, [this](const SongAudioPlayerState& s) {
    if (s.isIdle() == !playerShown_) return;
    playerShown_ = !s.isIdle();
    for (QWidget* page : built_) {
      if (auto* song = qobject_cast<SongSetViewerPage*>(page))
        song->setInputs(
            {.prefs = prefs_, .padding = pageInsets(), .semitones = semitones_.value(song->item().id)});
    }
    layOut();
  });
  scope_.watch(songSetDetailProvider(setId_),
               [this](const foundation::AsyncValue<std::optional<SongSetDetail>>& value) {
                 if (const std::optional<SongSetDetail>* d = value.valueOrNull()) {
                   detailKnown_ = true;
                   setDetail(*d);
                 }
               });
}

SongSetViewerScreen::~SongSetViewerScreen() {
  lifetime_.end();
  QList<qint64> ids;
  for (const QList<qint64>& pageIds : audioIds_) ids.append(pageIds);
  if (!ids.isEmpty() && container_->exists(songAudioControllerProvider)) {
    foundation::spawn(container_->read(songAudioControllerProvider.notifier())->stopIfAnyOf(ids),
                      u"[Songs]"_s);
  }
}

QCoro::Task<> SongSetViewerScreen::refresh() {
  auto alive = lifetime_.token();
  const qint64 setId = setId_;
  std::exception_ptr failure;
  try {
    std::shared_ptr<SongSetsRepository> sets = container_->read(songSetsRepositoryProvider);
    static_cast<void>(co_await sets->refreshSet(setId));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure && songApiErrorCode(failure) == u"SONG_SET.NOT_FOUND"_s) notFound_ = true;
  refreshed_ = true;
  rebuild();
}

QCoro::Task<> SongSetViewerScreen::loadPrefs() {
  auto alive = lifetime_.token();
  const std::shared_ptr<SongPrefsStore> store = container_->read(songPrefsStoreProvider);
  if (!store) co_return;
  std::optional<SongPrefs> read;
  try {
    read = co_await store->read();
  } catch (const std::exception&) {
    // Unreadable settings: the viewer keeps those it started with.
  }
  if (!alive || !read || prefsTouched_ || *read == prefs_) co_return;
  prefs_ = *read;
  rebuild();
}

void SongSetViewerScreen::setDetail(std::optional<SongSetDetail> detail) {
  detail_ = std::move(detail);
  rebuild();
}

int SongSetViewerScreen::currentIndex() const {
  if (pages_.isEmpty()) return 0;
  return std::clamp(index_, 0, static_cast<int>(pages_.size()) - 1);
}

QString SongSetViewerScreen::title() const {
  const std::optional<SongSet> set = detail_ ? std::optional<SongSet>(detail_->set) : givenSet_;
  QString text;
  if (!pages_.isEmpty()) {
    const SongSetItem& item = pages_.at(currentIndex());
    text = item.isSong() ? item.songTitle.value_or(QString()) : songSetDividerLabel(item, this);
  }
  if (text.isEmpty() && set) text = set->title;
  return text;
}

QString SongSetViewerScreen::subtitle() const {
  const std::optional<SongSet> set = detail_ ? std::optional<SongSet>(detail_->set) : givenSet_;
  if (pages_.isEmpty()) return set ? set->title : QString();
  const QString position = QString::number(currentIndex() + 1) + u" / "_s + QString::number(pages_.size());
  return set && !set->title.isEmpty() ? receivedRun(set->title) + u" · "_s + position : position;
}

QMargins SongSetViewerScreen::pageInsets() const {
  const double player = playerShown_ ? songAudioPlayerReservedHeight(this) : 0;
  // While the swipe hint floats above the pager, the page's end stays clear of it too.
  const double hint = pages_.size() >= 2 && !hintSeen_ ? hint_->heightForWidth(width()) + 8 : 0;
  return QMargins(16, static_cast<int>(kViewerBarHeight + 16), 16,
                  static_cast<int>(songSheetBottomInset(this, player, kViewerPagerChrome + hint)));
}

QWidget* SongSetViewerScreen::pageFor(const SongSetItem& item) {
  if (QWidget* page = built_.value(item.id)) {
    if (auto* song = qobject_cast<SongSetViewerPage*>(page)) {
      if (song->item() != item) song->setItem(item);
    }
    return page;
  }
  QWidget* page = nullptr;
  if (item.isSong()) {
    auto* song = new SongSetViewerPage(
        *container_, item, {.prefs = prefs_, .padding = pageInsets(), .semitones = semitones_.value(item.id)},
        stack_);
    const qint64 id = item.id;
    song->setOnKey([this, id](std::optional<QString> key) {
      if (key) keys_.insert(id, *key);
    });
    song->setOnAudioIds([this, id](QList<qint64> ids) { audioIds_.insert(id, std::move(ids)); });
    song->sheetBody()->viewport()->installEventFilter(this);
    page = song;
  } else {
    page = new SongSetBreakPage(item, stack_);
    page->setObjectName(u"song-set-break-page-"_s + QString::number(item.id));
    page->installEventFilter(this);
  }
  stack_->addWidget(page);
  built_.insert(item.id, page);
  return page;
}

void SongSetViewerScreen::rebuild() {
  pages_ = detail_ ? songSetViewerPages(detail_->items) : QList<SongSetItem>();
  // Pages of entries that left the set go.
  for (auto it = built_.begin(); it != built_.end();) {
    const qint64 id = it.key();
    const bool kept =
        std::any_of(pages_.begin(), pages_.end(), [id](const SongSetItem& i) { return i.id == id; });
    if (kept) {
      ++it;
    } else {
      it.value()->deleteLater();
      it = built_.erase(it);
    }
  }
  const SongsViewerStrings l10n = SongsViewerStrings::of(this);
  bar_->topBar()->setTitle(title());
  // Until a song or the set's title is known (the spinner), a reader hears the bar, and with it the screen,
  // by the set screen's own title.
  if (title().isEmpty()) bar_->topBar()->setAccessibleName(SongsSetsStrings::of(this).songSetScreenTitle());
  const QString sub = subtitle();
  bar_->topBar()->setSubtitle(sub.isEmpty() ? std::nullopt : std::optional<QString>(sub));
  const bool songInFront = !pages_.isEmpty() && pages_.at(currentIndex()).isSong();
  if (songInFront) {
    auto* settings = new AuthTopBarIconButton(kViewerSettingsGlyph, l10n.songsViewerSettings());
    settings->setObjectName(u"song-set-viewer-settings"_s);
    settings->setOnTap([this] { openSettings(); });
    bar_->topBar()->setEndIconButton(settings);
  } else {
    bar_->topBar()->setEndIconButton(nullptr);
  }
  if (pages_.isEmpty()) {
    // The spinner until the refresh ended, and on while nothing is cached of a set not reported missing.
    const bool waiting = !refreshed_ || (!detail_ && !notFound_);
    if (waiting) {
      stack_->setCurrentWidget(spinner_);
    } else {
      emptyText_->setText(notFound_ ? l10n.songsViewerSetNotFound() : l10n.songsViewerNothingToOpen());
      stack_->setCurrentWidget(empty_);
    }
  } else {
    showCurrent();
  }
  layOut();
}

void SongSetViewerScreen::showCurrent() {
  if (pages_.isEmpty()) return;
  const SongSetItem& item = pages_.at(currentIndex());
  QWidget* page = pageFor(item);
  if (auto* song = qobject_cast<SongSetViewerPage*>(page)) {
    song->setInputs({.prefs = prefs_, .padding = pageInsets(), .semitones = semitones_.value(item.id)});
  }
  stack_->setCurrentWidget(page);
}

void SongSetViewerScreen::goTo(int index) {
  if (pages_.isEmpty()) return;
  const int target = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
  container_->read(songSetViewerHintProvider.notifier())->markSeen();
  if (target == currentIndex()) return;
  changePage(target);
}

void SongSetViewerScreen::slideTo(int index) {
  if (pages_.isEmpty()) return;
  const int target = std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
  if (target != currentIndex())
    SongSetPageSlide::start(stack_, stack_->currentWidget(), target > currentIndex() ? 1 : -1);
  goTo(target);
}

void SongSetViewerScreen::changePage(int index) {
  const QList<qint64> leaving = leavingAudioIds(audioIds_, pages_, currentIndex());
  if (!leaving.isEmpty()) {
    foundation::spawn(container_->read(songAudioControllerProvider.notifier())->stopIfAnyOf(leaving),
                      u"[Songs]"_s);
  }
  index_ = index;
  rebuild();
}

void SongSetViewerScreen::layOut() {
  if (!bar_) return;
  bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
  stack_->setGeometry(rect());
  const int playerHeight = static_cast<int>(std::lround(songAudioPlayerReservedHeight(this)));
  player_->setGeometry(0, height() - playerHeight, width(), playerHeight);
  const int above = playerShown_ ? playerHeight : 0;
  const int pagerTop = height() - kViewerPagerGap - above - 44;
  const int count = static_cast<int>(pages_.size());
  const int index = currentIndex();
  QPointer<SongSetViewerScreen> self(this);
  pager_->setPages(index, count,
                   index > 0 ? std::function<void()>([self, index] {
                     if (self) self->slideTo(index - 1);
                   })
                             : std::function<void()>(),
                   index < count - 1 ? std::function<void()>([self, index] {
                     if (self) self->slideTo(index + 1);
                   })
                                     : std::function<void()>());
  pager_->setGeometry(16, pagerTop, std::max(0, width() - 32), 44);
  pager_->setVisible(count > 0);
  const bool showHint = count >= 2 && !hintSeen_;
  hint_->setVisible(showHint);
  if (showHint) {
    const int hintHeight = hint_->heightForWidth(width());
    hint_->setGeometry(0, pagerTop - 8 - hintHeight, width(), hintHeight);
  }
  stack_->lower();
  bar_->raise();
  player_->raise();
  pager_->raise();
  hint_->raise();
}

void SongSetViewerScreen::updatePageInputs() {
  if (!hint_) return;
  for (QWidget* page : built_) {
    if (auto* song = qobject_cast<SongSetViewerPage*>(page))
      song->setInputs(
          {.prefs = prefs_, .padding = pageInsets(), .semitones = semitones_.value(song->item().id)});
  }
}

void SongSetViewerScreen::setSemitones(qint64 itemId, int semitones) {
  semitones_.insert(itemId, semitones);
  showCurrent();
}

void SongSetViewerScreen::applyPrefs(const SongPrefs& prefs) {
  prefsTouched_ = true;
  if (prefs == prefs_) return;
  prefs_ = prefs;
  for (QWidget* page : built_) {
    if (auto* song = qobject_cast<SongSetViewerPage*>(page))
      song->setInputs(
          {.prefs = prefs_, .padding = pageInsets(), .semitones = semitones_.value(song->item().id)});
  }
  // The song page shares the view settings; a failed write keeps them on screen.
  if (const std::shared_ptr<SongPrefsStore> store = container_->read(songPrefsStoreProvider)) {
    foundation::spawn(store->write(prefs_), u"[Songs]"_s);
  }
}

QString SongSetViewerScreen::keyLabelFor(int semitones) const {
  if (pages_.isEmpty()) return viewerSigned(semitones);
  const SongSetItem& item = pages_.at(currentIndex());
  QString key = item.songKey.value_or(QString()).trimmed();
  if (key.isEmpty()) key = item.arrangementKey.value_or(QString()).trimmed();
  if (key.isEmpty()) key = keys_.value(item.id).trimmed();
  if (key.isEmpty()) return viewerSigned(semitones);
  return shiftKey(key, semitones).value_or(key);
}

void SongSetViewerScreen::openSettings() {
  if (pages_.isEmpty() || !pages_.at(currentIndex()).isSong()) return;
  const qint64 id = pages_.at(currentIndex()).id;
  QPointer<SongSetViewerScreen> self(this);
  SongSettingsSheetInputs inputs;
  inputs.initialSemitones = semitones_.value(id);
  inputs.initialPrefs = prefs_;
  inputs.keyLabel = [self](int n) { return self ? self->keyLabelFor(n) : QString(); };
  inputs.onSemitonesChanged = [self, id](int n) {
    if (self) self->setSemitones(id, n);
  };
  inputs.onPrefsChanged = [self](const SongPrefs& prefs) {
    if (self) self->applyPrefs(prefs);
  };
  foundation::spawn(showSongSettingsSheet(this, std::move(inputs)), u"[Songs]"_s);
}

SongSetViewerPage* SongSetViewerScreen::currentPage() const {
  return qobject_cast<SongSetViewerPage*>(stack_->currentWidget());
}

void SongSetViewerScreen::back() {
  foundation::spawn(BackNavigation::popOrGo(*container_, this, AppRoutes::songSetPath(setId_)), u"[Songs]"_s);
}

bool SongSetViewerScreen::eventFilter(QObject* watched, QEvent* event) {
  // A horizontal drag over a page turns it.
  if (event->type() == QEvent::MouseButtonPress) {
    dragStart_ = static_cast<QMouseEvent*>(event)->globalPosition();
  } else if (event->type() == QEvent::MouseButtonRelease && dragStart_) {
    const QPointF delta = static_cast<QMouseEvent*>(event)->globalPosition() - *dragStart_;
    dragStart_.reset();
    if (std::abs(delta.x()) >= kViewerSwipeDistance && std::abs(delta.x()) > 2 * std::abs(delta.y())) {
      goTo(currentIndex() + (delta.x() < 0 ? 1 : -1));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void SongSetViewerScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Right) {
    goTo(currentIndex() + 1);
  } else if (event->key() == Qt::Key_Left) {
    goTo(currentIndex() - 1);
  } else {
    QWidget::keyPressEvent(event);
  }
}

void SongSetViewerScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && bar_) {
    for (auto it = built_.begin(); it != built_.end();) {
      // Break pages carry their label: build them again in the new language.
      if (!qobject_cast<SongSetViewerPage*>(it.value())) {
        it.value()->deleteLater();
        it = built_.erase(it);
      } else {
        ++it;
      }
    }
    rebuild();
  }
}

void SongSetViewerScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

void SongSetViewerScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
