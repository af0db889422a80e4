#include "app/features/songs/presentation/audio_controls/song_audio_section.h"

#include "app/features/songs/application/audio/song_audio_controller.h"
#include "app/features/songs/domain/audio_domain/song_audio_files.h"
#include "app/features/songs/presentation/audio_controls/song_audio_play_button.h"
#include "app/l10n/songs_audio_strings.h"

#include "app/core/theme/kit_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/rebuilt_part.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kAudioRowSidePadding = 16;
constexpr int kAudioRowHeight = 64;
constexpr int kAudioRowTextStart = kAudioRowSidePadding + SongAudioPlayButton::kSize + 12;

// A one-pixel rule, indented by `indent` from the start.
class SongAudioDivider : public QWidget {
 public:
  explicit SongAudioDivider(int indent, QWidget* parent = nullptr) : QWidget(parent), indent_(indent) {
    setFixedHeight(1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRect(indent_, 0, width() - indent_, 1), colors(this).border);
  }

 private:
  int indent_;
};

// `view` inside a holder that keeps `margins` around it (the kit's labels paint over their whole box).
QWidget* songAudioPadded(QWidget* view, QMargins margins, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* box = new QVBoxLayout(holder);
  box->setContentsMargins(margins);
  box->addWidget(view);
  return holder;
}

}  // namespace

SongAudioRow::SongAudioRow(SongAudio audio, QWidget* parent) : TapTarget(parent), audio_(std::move(audio)) {
  setObjectName(u"songAudioRow-"_s + QString::number(audio_.id));
  setFixedHeight(kAudioRowHeight);
  button_ = new SongAudioPlayButton(this);
  refresh();
}

void SongAudioRow::setRowState(const SongAudioRowState& state) {
  if (state == state_) return;
  state_ = state;
  refresh();
}

QString SongAudioRow::statusText() const {
  const SongsAudioStrings l10n = SongsAudioStrings::of(this);
  if (!audio_.isPlayable()) return l10n.songsAudioUnavailable();
  if (status(SongAudioStatus::loading)) return l10n.songsAudioLoading();
  if (status(SongAudioStatus::error)) return l10n.songsAudioFailed();
  if (status(SongAudioStatus::playing)) return l10n.songsAudioPlaying();
  return {};
}

void SongAudioRow::refresh() {
  const bool playable = audio_.isPlayable();
  button_->setFlags({.playing = status(SongAudioStatus::playing),
                     .loading = status(SongAudioStatus::loading),
                     .error = status(SongAudioStatus::error),
                     .playable = playable});
  const SongsAudioStrings l10n = SongsAudioStrings::of(this);
  setAccessibleName(!playable                          ? audio_.title
                    : status(SongAudioStatus::playing) ? l10n.songsAudioPauseLabel(audio_.title)
                                                       : l10n.songsAudioPlayLabel(audio_.title));
  // The painted status line ("Loading…", "Playing", a failure) and the recording's length are read after the
  // name.
  QStringList said;
  if (const QString status = statusText(); !status.isEmpty()) said.append(status);
  if (audio_.duration) said.append(formatSongAudioDuration(*audio_.duration));
  setAccessibleDescription(said.join(u", "_s));
  update();
}

QSize SongAudioRow::sizeHint() const { return {320, kAudioRowHeight}; }

void SongAudioRow::resizeEvent(QResizeEvent* event) {
  TapTarget::resizeEvent(event);
  button_->move(kAudioRowSidePadding, (height() - SongAudioPlayButton::kSize) / 2);
}

void SongAudioRow::changeEvent(QEvent* event) {
  TapTarget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) refresh();
}

void SongAudioRow::paintEvent(QPaintEvent*) {
  const HalvorenColors c = colors(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintInk(p, roundedRect(QRectF(rect()), 0));
  const bool playable = audio_.isPlayable();
  double end = width() - kAudioRowSidePadding;
  if (audio_.duration) {
    const QFont font = kitFont(this, TextStyles::footnote);
    const QString text = formatSongAudioDuration(*audio_.duration);
    const double w = textWidth(text, font) + 1;
    drawText(p, QRectF(end - w, 0, w, height()), text, font, c.textTertiary,
             {.alignment = Qt::AlignRight | Qt::AlignVCenter});
    end -= w + 12;
  }
  const QString status = statusText();
  const QFont titleFont = kitFont(this, TextStyles::body);
  const QFont statusFont = kitFont(this, TextStyles::footnote);
  const double titleHeight = textHeight(audio_.title, titleFont, 1000);
  const double statusHeight = status.isEmpty() ? 0 : textHeight(status, statusFont, 1000) + 2;
  double y = (height() - titleHeight - statusHeight) / 2;
  const double textWidthAvailable = std::max(0.0, end - kAudioRowTextStart);
  drawText(p, QRectF(kAudioRowTextStart, y, textWidthAvailable, titleHeight), audio_.title, titleFont,
           playable ? c.textPrimary : c.textTertiary, {.maxLines = 1, .wrap = false});
  if (status.isEmpty()) return;
  y += titleHeight + 2;
  const QColor tone = this->status(SongAudioStatus::error) ? c.error : c.textSecondary;
  drawText(p, QRectF(kAudioRowTextStart, y, textWidthAvailable, statusHeight), status, statusFont, tone,
           {.maxLines = 1, .wrap = false});
}

SongAudioSection::SongAudioSection(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(&container), scope_(container, this) {
  setObjectName(u"songAudioSection"_s);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 16, 0, 16);
  column_->setSpacing(0);
  hide();
  scope_.watch(songAudioControllerProvider, [this](const SongAudioPlayerState& s) {
    const SongAudioRowState next = songAudioRowStateOf(s);
    if (next == rowState_) return;
    rowState_ = next;
    for (SongAudioRow* row : rows_) row->setRowState(rowState_);
  });
}

QList<qint64> SongAudioSection::recordingIds() const {
  QList<qint64> ids;
  for (const SongAudio& a : recordings_) ids.append(a.id);
  return ids;
}

void SongAudioSection::setRecordings(QList<SongAudio> recordings, QString songTitle) {
  recordings = sortedSongAudio(std::move(recordings));
  if (recordings == recordings_ && songTitle == songTitle_ && !rows_.isEmpty() == !recordings_.isEmpty())
    return;
  recordings_ = std::move(recordings);
  songTitle_ = std::move(songTitle);
  rebuild();
}

void SongAudioSection::rebuild() {
  // The recordings come with the song's audio, after the sheet was built: their rows take the section's place
  // in the Tab order, under the sheet, and the keyboard on one stays on its namesake.
  RebuiltPart rebuilt({});
  rebuilt.addLaidOut(column_);
  rows_.clear();
  heading_ = nullptr;
  note_ = nullptr;
  setVisible(!recordings_.isEmpty());
  if (recordings_.isEmpty()) return;
  const SongsAudioStrings l10n = SongsAudioStrings::of(this);
  column_->addWidget(new SongAudioDivider(0, this));
  heading_ = new KitLabel(l10n.songsAudioHeading().toUpper(), TextStyles::caption2Semibold,
                          [](const QWidget* w) { return colors(w).textSecondary; });
  column_->addWidget(
      songAudioPadded(heading_, QMargins(kAudioRowSidePadding, 16, kAudioRowSidePadding, 8), this));
  for (qsizetype i = 0; i < recordings_.size(); ++i) {
    if (i > 0) column_->addWidget(new SongAudioDivider(kAudioRowTextStart, this));
    auto* row = new SongAudioRow(recordings_[i], this);
    row->setRowState(rowState_);
    if (recordings_[i].isPlayable()) {
      const SongAudio audio = recordings_[i];
      row->setOnTap([this, audio] { onRowTapped(audio); });
    }
    rows_.append(row);
    column_->addWidget(row);
  }
  note_ = new KitLabel(l10n.songsAudioNote(), TextStyles::footnote,
                       [](const QWidget* w) { return colors(w).textTertiary; });
  note_->setMaxLines(3);
  note_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  column_->addWidget(
      songAudioPadded(note_, QMargins(kAudioRowSidePadding, 12, kAudioRowSidePadding, 0), this));
  rebuilt.placeLaidOut(column_);
  rebuilt.handBack(this);
}

void SongAudioSection::onRowTapped(const SongAudio& audio) {
  std::shared_ptr<SongAudioController> player = container_->read(songAudioControllerProvider.notifier());
  foundation::spawn(player->toggle(audio, songTitle_), u"[Songs]"_s);
}

void SongAudioSection::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange && !recordings_.isEmpty()) rebuild();
}

}  // namespace halvoren
