#include "app/features/songs/presentation/viewer/song_set_viewer_page.h"

#include "app/features/songs/data/song_audio_repository.h"
#include "app/features/songs/domain/sheet/chordpro_parser.h"
#include "app/features/songs/domain/sheet/transposer.h"
#include "app/features/songs/presentation/audio_controls/song_audio_section.h"
#include "app/features/songs/presentation/sheet_view/song_meta_header.h"
#include "app/features/songs/presentation/sheet_view/song_sheet_body.h"
#include "app/features/songs/presentation/viewer/song_set_viewer_rules.h"
#include "app/l10n/songs_viewer_strings.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString viewerSignedSemitones(int n) {
  if (n > 0) return u"+"_s + QString::number(n);
  return QString::number(n);
}

}  // namespace

SongSetViewerPage::SongSetViewerPage(foundation::ProviderContainer& container, SongSetItem item,
                                     SongSetViewerPageInputs inputs, QWidget* parent)
    : QWidget(parent),
      container_(&container),
      scope_(container, this),
      item_(std::move(item)),
      inputs_(std::move(inputs)) {
  setObjectName(u"song-set-page-"_s + QString::number(item_.id));
  pages_ = new QStackedLayout(this);
  spinnerPage_ = new QWidget(this);
  {
    auto* column = new QVBoxLayout(spinnerPage_);
    auto* spinner = new Spinner(spinnerPage_);
    spinner->setFixedSize(28, 28);
    column->addStretch(1);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addStretch(1);
  }
  pages_->addWidget(spinnerPage_);
  failurePage_ = new QWidget(this);
  {
    auto* column = new QVBoxLayout(failurePage_);
    column->setContentsMargins(32, 0, 32, 0);
    column->addStretch(1);
    failureText_ = new KitLabel(
        SongsViewerStrings::of(this).songsViewerSongFailed(), TextStyles::body,
        [](const QWidget* w) { return colors(w).textSecondary; }, failurePage_);
    failureText_->setMaxLines(3);
    failureText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(failureText_);
    column->addSpacing(16);
    auto* retry = new SecondaryButton(SongsViewerStrings::of(this).songsViewerTryAgain(), failurePage_);
    retry->setObjectName(u"song-set-page-retry"_s);
    retry->setOnPressed([this] { foundation::spawn(load(), u"[Songs]"_s); });
    column->addWidget(retry);
    column->addStretch(1);
  }
  pages_->addWidget(failurePage_);
  body_ = new SongSheetBody(this);
  header_ = new SongMetaHeader({}, nullptr);
  body_->setHeader(header_);
  audio_ = new SongAudioSection(container);
  body_->addTrailing(audio_);
  pages_->addWidget(body_);
  pages_->setCurrentWidget(spinnerPage_);
  // On a later turn, so that the viewer's callbacks are in place before the first answer.
  QPointer<SongSetViewerPage> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self) foundation::spawn(self->load(), u"[Songs]"_s);
      },
      Qt::QueuedConnection);
}

SongSetViewerPage::~SongSetViewerPage() { lifetime_.end(); }

QCoro::Task<> SongSetViewerPage::load() {
  if (loading_) co_return;
  auto alive = lifetime_.token();
  loading_ = true;
  failed_ = false;
  pages_->setCurrentWidget(spinnerPage_);
  std::optional<Song> resolved;
  try {
    const SongSetBodyLoader loader = container_->read(songSetBodyLoaderProvider);
    resolved = co_await loader(item_);
  } catch (const std::exception& e) {
    foundation::debugPrint(u"[Songs] a song of the set could not be opened: "_s +
                           QString::fromUtf8(e.what()));
  }
  if (!alive) co_return;
  loading_ = false;
  if (!resolved || resolved->body.isEmpty()) {
    failed_ = true;
    pages_->setCurrentWidget(failurePage_);
    co_return;
  }
  song_ = std::move(*resolved);
  parsed_ = parseChordPro(song_->body);
  if (onKey_ && parsed_->key) onKey_(parsed_->key);
  QList<qint64> ids;
  for (const SongAudio& a : song_->audio) ids.append(a.id);
  if (onAudioIds_) onAudioIds_(ids);
  showRecordings(song_->audio);
  if (song_->slug && !recordingsWatched_) {
    recordingsWatched_ = true;
    scope_.watch(songAudioStreamProvider(*song_->slug),
                 [this](const foundation::AsyncValue<QList<SongAudio>>& v) {
                   if (const QList<SongAudio>* cached = v.valueOrNull()) showRecordings(*cached);
                 });
  }
  render();
}

void SongSetViewerPage::showRecordings(const QList<SongAudio>& recordings) {
  audio_->setRecordings(recordings, item_.songTitle.value_or(QString()));
  QList<qint64> ids = audio_->recordingIds();
  if (onAudioIds_) onAudioIds_(ids);
}

std::optional<QString> SongSetViewerPage::arrangementKey() const {
  const QString own = item_.arrangementKey.value_or(QString()).trimmed();
  if (!own.isEmpty()) return own;
  if (parsed_ && parsed_->key && !parsed_->key->trimmed().isEmpty()) return parsed_->key->trimmed();
  return std::nullopt;
}

std::optional<int> SongSetViewerPage::setDistance() const {
  const QString setKey = item_.songKey.value_or(QString()).trimmed();
  const std::optional<QString> from = arrangementKey();
  if (setKey.isEmpty() || !from) return std::nullopt;
  return keyDistanceSemitones(from, setKey);
}

QString SongSetViewerPage::keyLabel() const {
  QString key = rendered_ && rendered_->key ? rendered_->key->trimmed() : QString();
  if (key.isEmpty()) key = item_.songKey.value_or(QString()).trimmed();
  if (key.isEmpty()) key = item_.arrangementKey.value_or(QString()).trimmed();
  if (key.isEmpty()) key = u"—"_s;
  if (!item_.songKey.value_or(QString()).trimmed().isEmpty())
    key += SongsViewerStrings::of(this).songsViewerFromSet();
  return key;
}

std::optional<QString> SongSetViewerPage::originalNote() const {
  const std::optional<int> distance = setDistance();
  if (!distance || *distance == 0) return std::nullopt;
  return SongsViewerStrings::of(this).songsViewerOriginal(*arrangementKey(),
                                                          viewerSignedSemitones(*distance));
}

void SongSetViewerPage::render() {
  if (!parsed_) return;
  const QString setKey = item_.songKey.value_or(QString()).trimmed();
  // A body without {key} is in the key the entry gives its arrangement: the set's key moves it from there.
  const SongSheet keyed = withFallbackKey(*parsed_, item_.arrangementKey);
  const SongSheet base = setKey.isEmpty() ? keyed : transposeToKey(keyed, setKey);
  rendered_ = inputs_.semitones != 0 ? transpose(base, inputs_.semitones) : base;
  body_->setSheet(*rendered_);
  body_->setPrefs(inputs_.prefs);
  body_->setPadding(inputs_.padding);
  const std::optional<int> distance = setDistance();
  header_->setData({.subtitle = QString(),
                    .key = keyLabel(),
                    .capo = rendered_->capo,
                    .tempo = rendered_->tempo,
                    .keyHighlighted = distance && *distance != 0,
                    .note = originalNote()});
  pages_->setCurrentWidget(body_);
}

void SongSetViewerPage::setInputs(SongSetViewerPageInputs inputs) {
  const bool resemitone = inputs.semitones != inputs_.semitones;
  inputs_ = std::move(inputs);
  if (!rendered_) return;
  if (resemitone) {
    render();
    return;
  }
  body_->setPrefs(inputs_.prefs);
  body_->setPadding(inputs_.padding);
}

void SongSetViewerPage::setItem(SongSetItem item) {
  const bool sameSong = item.id == item_.id && item.songSlug == item_.songSlug;
  const bool rekeyed = item.songKey != item_.songKey;
  item_ = std::move(item);
  if (!sameSong) {
    song_.reset();
    parsed_.reset();
    rendered_.reset();
    foundation::spawn(load(), u"[Songs]"_s);
    return;
  }
  if (rekeyed) render();
}

void SongSetViewerPage::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && failureText_) {
    failureText_->setText(SongsViewerStrings::of(this).songsViewerSongFailed());
    if (rendered_) render();
  }
}

}  // namespace halvoren
