#include "app/features/songs/presentation/detail/song_detail_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/songs/application/audio/song_audio_controller.h"
#include "app/features/songs/application/song_edit_providers.h"
#include "app/features/songs/application/song_opener.h"
#include "app/features/songs/data/song_audio_repository.h"
#include "app/features/songs/data/song_prefs_store.h"
#include "app/features/songs/domain/sheet/chordpro_parser.h"
#include "app/features/songs/domain/sheet/transposer.h"
#include "app/features/songs/domain/song_arrangement.h"
#include "app/features/songs/presentation/audio_controls/song_audio_player_bar.h"
#include "app/features/songs/presentation/audio_controls/song_audio_section.h"
#include "app/features/songs/presentation/detail/song_settings_sheet.h"
#include "app/features/songs/presentation/detail/song_sheet_insets.h"
#include "app/features/songs/presentation/detail/songs_detail_screens.h"
#include "app/features/songs/presentation/sheet_view/song_meta_header.h"
#include "app/features/songs/presentation/sheet_view/song_sheet_body.h"
#include "app/l10n/songs_audio_strings.h"
#include "app/l10n/songs_detail_strings.h"
#include "app/l10n/songs_editor_strings.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/ui/feedback/show_app_toast.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kSettingsGlyph = 0xE270;  // gear
constexpr char32_t kEditGlyph = 0xE3B4;      // pencil-simple
constexpr int kSheetSidePadding = 16;

QWidget* centredSpinner(QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(u"song-detail-loading"_s);
  auto* column = new QVBoxLayout(page);
  auto* spinner = new Spinner(page);
  spinner->setFixedSize(28, 28);
  column->addStretch(1);
  column->addWidget(spinner, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return page;
}

}  // namespace

SongDetailScreen::SongDetailScreen(foundation::ProviderContainer& container, Song song,
                                   std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      container_(&container),
      song_(std::move(song)),
      onClose_(std::move(onClose)),
      scope_(container, this) {
  setObjectName(u"song-detail"_s);
  source_ = song_.body;
  fallbackKey_ = song_.key.trimmed();

  // The reader's settings from the first frame when the store already knows them.
  const std::shared_ptr<SongPrefsStore> store = container_->read(songPrefsStoreProvider);
  if (store) {
    if (const std::optional<SongPrefs> held = store->current()) prefs_ = *held;
  }

  pages_ = new QStackedLayout(this);
  pages_->setContentsMargins(0, 0, 0, 0);
  loading_ = centredSpinner(this);
  pages_->addWidget(loading_);

  buildFailurePage();
  pages_->addWidget(failure_);

  body_ = new SongSheetBody(this);
  body_->setObjectName(u"song-detail-sheet"_s);
  header_ = new SongMetaHeader({}, nullptr);
  body_->setHeader(header_);
  audio_ = new SongAudioSection(container);
  body_->addTrailing(audio_);
  pages_->addWidget(body_);
  player_ = new SongAudioPlayerBar(container, this);

  buildBar();
  listenToAudio();
  playerShown_ = !container_->read(songAudioControllerProvider).isIdle();
  scope_.watch(songEditAccessProvider, [this](SongEditAccess access) {
    canEdit_ = access == SongEditAccess::allowed;
    setEditButton();
  });

  if (song_.isSummary()) {
    foundation::spawn(resolveBody(), u"[Songs]"_s);
  } else {
    showSong();
  }
  foundation::spawn(loadPrefs(), u"[Songs]"_s);
}

// The load failure with Retry.
void SongDetailScreen::buildFailurePage() {
  failure_ = new QWidget(this);
  failure_->setObjectName(u"song-detail-load-error"_s);
  {
    auto* column = new QVBoxLayout(failure_);
    column->setContentsMargins(32, 0, 32, 0);
    column->addStretch(1);
    failureText_ = new KitLabel(
        SongsDetailStrings::of(this).songsDetailLoadFailed(), TextStyles::body,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, failure_);
    failureText_->setAlignment(Qt::AlignHCenter);
    column->addWidget(failureText_);
    column->addSpacing(16);
    retry_ = new SecondaryButton(SongsDetailStrings::of(this).songsDetailRetry(), failure_);
    retry_->setObjectName(u"song-detail-retry"_s);
    retry_->setOnPressed([this] { foundation::spawn(resolveBody(), u"[Songs]"_s); });
    column->addWidget(retry_);
    column->addStretch(1);
  }
}

// The bar: the song's title, back, and the reader's settings.
void SongDetailScreen::buildBar() {
  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setObjectName(u"song-detail-bar"_s);
  bar_->topBar()->setTitle(song_.title);
  bar_->topBar()->setOnBack([this] { back(); });
  auto* settings =
      new AuthTopBarIconButton(kSettingsGlyph, SongsDetailStrings::of(this).songsDetailSettingsButton());
  settings->setObjectName(u"song-detail-settings"_s);
  settings->setOnTap([this] { openSettings(); });
  bar_->topBar()->setEndIconButton(settings);
  bar_->raise();
}

// A playback that fails is toasted with Retry; the player's bar shows while something plays.
void SongDetailScreen::listenToAudio() {
  scope_.listen(songAudioControllerProvider, [this](const std::optional<SongAudioPlayerState>& previous,
                                                    const SongAudioPlayerState& next) {
    if (previous && shouldReportSongAudioFailure(*previous, next, audio_->recordingIds())) {
      const SongsAudioStrings l10n = SongsAudioStrings::of(this);
      foundation::ProviderContainer* c = container_;
      showAppToast(this, l10n.songsAudioFailed(),
                   {.kind = FeedbackKind::error, .actionLabel = l10n.songsAudioRetry(), .onAction = [c] {
                      foundation::spawn(c->read(songAudioControllerProvider.notifier())->toggleLoaded(),
                                        u"[Songs]"_s);
                    }});
    }
    if (!next.isIdle() != playerShown_) {
      playerShown_ = !next.isIdle();
      rebuild();
    }
  });
}

SongDetailScreen::~SongDetailScreen() {
  lifetime_.end();
  // Leaving the song stops its own recording; another song's keeps playing.
  const QList<qint64> ids = audio_->recordingIds();
  if (!ids.isEmpty() && container_->exists(songAudioControllerProvider)) {
    foundation::spawn(container_->read(songAudioControllerProvider.notifier())->stopIfAnyOf(ids),
                      u"[Songs]"_s);
  }
}

void SongDetailScreen::setEditButton() {
  if (!canEdit_ || song_.slug.value_or(QString()).isEmpty()) {
    bar_->topBar()->setTrailing(nullptr);
    return;
  }
  auto* edit = new AuthTopBarIconButton(kEditGlyph, SongsEditorStrings::of(this).songsEditorAction());
  edit->setObjectName(u"song-edit-action"_s);
  edit->setOnTap([this] { foundation::spawn(editLyrics(), u"[Songs]"_s); });
  bar_->topBar()->setTrailing(edit);
}

QCoro::Task<> SongDetailScreen::editLyrics() {
  const QString slug = song_.slug.value_or(QString());
  if (slug.isEmpty()) co_return;
  auto alive = lifetime_.token();
  const QString location = AppRoutes::songEditPath(slug);
  std::any result = co_await adaptivePush(*container_, this, location, songRouteExtra(song_));
  if (!alive) co_return;
  const auto* saved = std::any_cast<SongArrangement>(&result);
  if (!saved) co_return;
  source_ = saved->body;
  base_.reset();
  fallbackKey_ = saved->key.value_or(QString()).trimmed();
  semitones_ = 0;
  showSong();
  showAppToast(this, SongsEditorStrings::of(this).songsEditorSaved(), {.kind = FeedbackKind::success});
}

void SongDetailScreen::setSong(Song song) {
  if (song.body.isEmpty()) song.body = song_.body;
  if (song == song_) return;
  const bool newSheet = song.body != song_.body || song.key != song_.key;
  song_ = std::move(song);
  bar_->topBar()->setTitle(song_.title);
  if (resolving_) return;  // the song being found replaces this copy
  if (newSheet && !song_.body.isEmpty()) {
    source_ = song_.body;
    fallbackKey_ = song_.key.trimmed();
    base_.reset();
    showSong();
    return;
  }
  rebuild();
}

void SongDetailScreen::showRecordings(const QList<SongAudio>& recordings) {
  audio_->setRecordings(recordings, song_.title);
}

void SongDetailScreen::watchRecordings() {
  showRecordings(song_.audio);
  const QString slug = song_.slug.value_or(QString());
  if (slug.isEmpty() || recordingsWatched_) return;
  recordingsWatched_ = true;
  // The cached list of the slug once it arrives; the song's own until then.
  scope_.watch(songAudioStreamProvider(slug), [this](const foundation::AsyncValue<QList<SongAudio>>& value) {
    if (const QList<SongAudio>* cached = value.valueOrNull()) showRecordings(*cached);
  });
}

void SongDetailScreen::setSettingsButton() {
  auto* settings =
      new AuthTopBarIconButton(kSettingsGlyph, SongsDetailStrings::of(this).songsDetailSettingsButton());
  settings->setObjectName(u"song-detail-settings"_s);
  settings->setOnTap([this] { openSettings(); });
  bar_->topBar()->setEndIconButton(settings);
}

void SongDetailScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A page built before it reached its window speaks the window's language from then on.
  if (event->type() != QEvent::LocaleChange || !bar_) return;
  const SongsDetailStrings l10n = SongsDetailStrings::of(this);
  failureText_->setText(l10n.songsDetailLoadFailed());
  retry_->setLabel(l10n.songsDetailRetry());
  setSettingsButton();
  setEditButton();
  rebuild();
}

const SongSheet& SongDetailScreen::base() {
  // A body without {key} is in the song's key: a move starts from it, so the subtitle follows the chords.
  if (!base_) base_ = withFallbackKey(parseChordPro(source_), fallbackKey_);
  return *base_;
}

QString SongDetailScreen::keyFor(int semitones) const {
  if (!base_) return fallbackKey_;
  const SongSheet& sheet = *base_;
  // At 0 the sheet is shown as written, so its key is too.
  const std::optional<QString> key = semitones == 0 ? sheet.key : transpose(sheet, semitones).key;
  const QString trimmed = key.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? fallbackKey_ : trimmed;
}

QString SongDetailScreen::shownKey() const { return keyFor(semitones_); }

void SongDetailScreen::showSong() {
  watchRecordings();
  base();
  body_->setSheet(*base_);
  pages_->setCurrentWidget(body_);
  rebuild();
}

void SongDetailScreen::rebuild() {
  const QString key = shownKey();
  bar_->topBar()->setSubtitle(
      key.isEmpty() ? std::nullopt
                    : std::optional<QString>(SongsDetailStrings::of(this).songsDetailKeySubtitle(key)));
  if (pages_->currentWidget() != body_) return;
  body_->setSemitones(semitones_);
  body_->setPrefs(prefs_);
  const double playerHeight = playerShown_ ? songAudioPlayerReservedHeight(this) : 0;
  body_->setPadding(QMargins(kSheetSidePadding, static_cast<int>(kSongSheetTopInset), kSheetSidePadding,
                             static_cast<int>(songSheetBottomInset(this, playerHeight))));
  placePlayer();
  header_->setData({.subtitle = song_.author.trimmed(),
                    .key = key,
                    .capo = base_ ? base_->capo : std::nullopt,
                    .tempo = base_ ? base_->tempo : std::nullopt,
                    .keyHighlighted = false,
                    .note = std::nullopt});
}

void SongDetailScreen::setSemitones(int semitones) {
  const int clamped =
      std::clamp(semitones, -SongSettingsSheet::kMaxSemitones, SongSettingsSheet::kMaxSemitones);
  if (clamped == semitones_) return;
  semitones_ = clamped;
  rebuild();
}

void SongDetailScreen::applyPrefs(const SongPrefs& prefs) {
  prefsTouched_ = true;
  if (prefs == prefs_) return;
  prefs_ = prefs;
  rebuild();
  // The next song opens with them; a failed write keeps them on screen and is not reported.
  if (const std::shared_ptr<SongPrefsStore> store = container_->read(songPrefsStoreProvider)) {
    foundation::spawn(store->write(prefs_), u"[Songs]"_s);
  }
}

QCoro::Task<> SongDetailScreen::loadPrefs() {
  auto alive = lifetime_.token();
  const std::shared_ptr<SongPrefsStore> store = container_->read(songPrefsStoreProvider);
  if (!store) co_return;
  std::optional<SongPrefs> read;
  try {
    read = co_await store->read();
  } catch (const std::exception&) {
    // Unreadable settings: the screen keeps those it started with.
  }
  if (!alive || !read) co_return;
  // A change the reader made meanwhile wins over the stored value.
  if (prefsTouched_ || *read == prefs_) co_return;
  prefs_ = *read;
  rebuild();
}

QCoro::Task<> SongDetailScreen::resolveBody() {
  if (resolving_) co_return;
  auto alive = lifetime_.token();
  resolving_ = true;
  pages_->setCurrentWidget(loading_);
  std::optional<Song> resolved;
  try {
    const std::shared_ptr<SongBodyResolver> resolver = container_->read(songBodyResolverProvider);
    resolved = co_await resolver->resolve(song_);
  } catch (const std::exception& e) {
    foundation::debugPrint(u"[Songs] the song could not be opened: "_s + QString::fromUtf8(e.what()));
  }
  if (!alive) co_return;
  resolving_ = false;
  if (!resolved || resolved->body.isEmpty()) {
    pages_->setCurrentWidget(failure_);
    co_return;
  }
  song_ = std::move(*resolved);
  source_ = song_.body;
  fallbackKey_ = song_.key.trimmed();
  base_.reset();
  bar_->topBar()->setTitle(song_.title);
  showSong();
}

void SongDetailScreen::openSettings() {
  if (pages_->currentWidget() != body_) return;
  QPointer<SongDetailScreen> self(this);
  SongSettingsSheetInputs inputs;
  inputs.initialSemitones = semitones_;
  inputs.initialPrefs = prefs_;
  inputs.keyLabel = [self](int n) { return self ? self->keyFor(n) : QString(); };
  inputs.onSemitonesChanged = [self](int n) {
    if (self) self->setSemitones(n);
  };
  inputs.onPrefsChanged = [self](const SongPrefs& prefs) {
    if (self) self->applyPrefs(prefs);
  };
  foundation::spawn(showSongSettingsSheet(this, std::move(inputs)), u"[Songs]"_s);
}

void SongDetailScreen::back() {
  if (onClose_) {
    onClose_();
    return;
  }
  foundation::spawn(BackNavigation::popOrGo(*container_, this, u"/songs"_s), u"[Songs]"_s);
}

void SongDetailScreen::placePlayer() {
  const int height = static_cast<int>(std::lround(songAudioPlayerReservedHeight(this)));
  player_->setGeometry(0, this->height() - height, width(), height);
  player_->raise();
}

void SongDetailScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
  bar_->raise();
  placePlayer();
}

void SongDetailScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
