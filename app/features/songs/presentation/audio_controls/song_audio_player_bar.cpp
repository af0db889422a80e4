#include "app/features/songs/presentation/audio_controls/song_audio_player_bar.h"

#include "app/features/songs/application/audio/song_audio_controller.h"
#include "app/features/songs/domain/audio_domain/song_audio_files.h"
#include "app/features/songs/presentation/audio_controls/song_audio_glyphs.h"
#include "app/features/songs/presentation/audio_controls/song_audio_play_button.h"
#include "app/l10n/songs_audio_strings.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/spinner.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kBarPadding = 12;
constexpr int kBarBadge = 40;
constexpr int kBarButton = 44;
constexpr int kBarSideMargin = 16;
constexpr int kBarBottomMargin = 12;
constexpr qint64 kSeekSweepMs = 1200;
constexpr foundation::Duration kSeekFrame{16};

double songAudioBarTextScale(const QWidget* context) {
  try {
    return themeOf(context)->textScale;
  } catch (const MissingPaletteError&) {
    return 1.0;
  }
}

}  // namespace

double songAudioPlayerReservedHeight(const QWidget* context) {
  constexpr double safeAreaBottom = 0;  // a desktop window has none
  return 80 * songAudioBarTextScale(context) + 24 + safeAreaBottom;
}

SongAudioSeekLine::SongAudioSeekLine(QWidget* parent) : QWidget(parent) {
  setObjectName(u"songAudioSeekLine"_s);
  setFixedHeight(24);
  setAccessibleName(QString());
}

void SongAudioSeekLine::setInputs(double progress, bool loading, bool enabled, QString label,
                                  std::function<void(double)> onSeek) {
  progress_ = std::clamp(progress, 0.0, 1.0);
  loading_ = loading;
  enabled_ = enabled;
  onSeek_ = std::move(onSeek);
  setAccessibleName(label);
  setAccessibleDescription(valueText());
  setCursor(enabled_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  updateTicker();
  update();
}

QString SongAudioSeekLine::valueText() const {
  return QString::number(static_cast<int>(std::lround(progress_ * 100))) + u'%';
}

void SongAudioSeekLine::updateTicker() {
  if (loading_ && isVisible()) {
    if (!ticker_.isActive()) ticker_ = clockOf(this).periodic(kSeekFrame, [this] { update(); });
  } else {
    ticker_.cancel();
  }
}

void SongAudioSeekLine::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateTicker();
}

void SongAudioSeekLine::hideEvent(QHideEvent* event) {
  ticker_.cancel();
  QWidget::hideEvent(event);
}

void SongAudioSeekLine::seekTo(double x) {
  if (!enabled_ || !onSeek_ || width() <= 0) return;
  onSeek_(std::clamp(x / width(), 0.0, 1.0));
}

void SongAudioSeekLine::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) seekTo(event->position().x());
}

void SongAudioSeekLine::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) seekTo(event->position().x());
}

void SongAudioSeekLine::paintEvent(QPaintEvent*) {
  const HalvorenColors c = colors(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF track(0, (height() - 3) / 2.0, width(), 3);
  p.fillPath(pillPath(track), withOpacity(c.textTertiary, 0.3));
  if (loading_) {
    // A third of the line sweeping across it.
    const double t = static_cast<double>(clockOf(this).elapsed().count() % kSeekSweepMs) / kSeekSweepMs;
    const double span = track.width() / 3;
    const double left = -span + t * (track.width() + span);
    const QRectF part = QRectF(left, track.top(), span, track.height()).intersected(track);
    if (!part.isEmpty()) p.fillPath(pillPath(part), c.accent);
    return;
  }
  if (progress_ <= 0) return;
  p.fillPath(pillPath(QRectF(track.left(), track.top(), track.width() * progress_, track.height())),
             c.accent);
}

SongAudioBarButton::SongAudioBarButton(Kind kind, QWidget* parent) : TapTarget(parent), kind_(kind) {
  setFixedSize(kBarButton, kBarButton);
  if (kind_ == Kind::rewind) {
    setObjectName(u"songAudioRewind"_s);
    glyph_ = SongAudioGlyphs::rewind;
  } else {
    setObjectName(u"songAudioTransport"_s);
    glyph_ = SongAudioGlyphs::play;
    spinner_ = new Spinner(this);
    spinner_->setGeometry((kBarButton - 16) / 2, (kBarButton - 16) / 2, 16, 16);
    spinner_->hide();
  }
}

void SongAudioBarButton::setTransport(bool playing, bool loading, bool error) {
  loading_ = loading;
  glyph_ = songAudioButtonGlyph({.playing = playing, .loading = loading, .error = error});
  if (spinner_) {
    spinner_->setVisible(loading);
    if (loading) spinner_->setStyle(colors(this).onAccent, 2);
  }
  update();
}

void SongAudioBarButton::paintEvent(QPaintEvent*) {
  const HalvorenColors c = colors(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  if (kind_ == Kind::rewind) {
    paintInk(p, pillPath(box));
    paintIcon(p, box, glyph_, 20, isEnabled() ? c.textPrimary : c.textTertiary);
    return;
  }
  const QRectF circle(2, 2, 40, 40);
  p.setPen(Qt::NoPen);
  p.setBrush(c.accent);
  p.drawEllipse(circle);
  paintInk(p, pillPath(circle));
  if (glyph_ != 0 && !loading_) paintIcon(p, circle, glyph_, 20, c.onAccent, IconStyle::fill);
}

SongAudioPlayerBar::SongAudioPlayerBar(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(&container), scope_(container, this) {
  setObjectName(u"songAudioPlayerBar"_s);
  rewind_ = new SongAudioBarButton(SongAudioBarButton::Kind::rewind, this);
  transport_ = new SongAudioBarButton(SongAudioBarButton::Kind::transport, this);
  seek_ = new SongAudioSeekLine(this);
  transport_->setOnTap([this] {
    foundation::spawn(container_->read(songAudioControllerProvider.notifier())->toggleLoaded(), u"[Songs]"_s);
  });
  hide();
  scope_.watch(songAudioControllerProvider, [this](const SongAudioPlayerState& s) { render(s); });
}

QString SongAudioPlayerBar::elapsedText() const { return formatSongAudioDuration(state_.position); }

QString SongAudioPlayerBar::totalText() const {
  return state_.duration.count() <= 0 ? u"–:––"_s : formatSongAudioDuration(state_.duration);
}

void SongAudioPlayerBar::render(const SongAudioPlayerState& s) {
  state_ = s;
  const bool shown = !s.isIdle();
  setVisible(shown);
  if (!shown) return;
  const SongsAudioStrings l10n = SongsAudioStrings::of(this);
  const bool playing = s.status == SongAudioStatus::playing;
  const bool loading = s.status == SongAudioStatus::loading;
  const bool failed = s.status == SongAudioStatus::error;
  const bool seekable = !failed && s.duration.count() > 0;
  transport_->setTransport(playing, loading, failed);
  transport_->setAccessibleName(playing ? l10n.songsAudioPauseLabel(s.audioTitle)
                                        : l10n.songsAudioPlayLabel(s.audioTitle));
  rewind_->setAccessibleName(l10n.songsAudioRewind());
  if (seekable) {
    rewind_->setOnTap([this] { container_->read(songAudioControllerProvider.notifier())->rewind(); });
  } else {
    rewind_->setOnTap({});
  }
  foundation::ProviderContainer* container = container_;
  seek_->setInputs(s.progressFor(s.audioId.value_or(-1)), loading, seekable, l10n.songsAudioSeek(),
                   [container](double fraction) {
                     container->read(songAudioControllerProvider.notifier())->seekFraction(fraction);
                   });
  place();
  update();
}

int SongAudioPlayerBar::cardHeight() const {
  return static_cast<int>(std::lround(songAudioPlayerReservedHeight(this) - kBarBottomMargin));
}

QSize SongAudioPlayerBar::sizeHint() const {
  return {360, static_cast<int>(std::lround(songAudioPlayerReservedHeight(this)))};
}

void SongAudioPlayerBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void SongAudioPlayerBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) render(state_);
}

void SongAudioPlayerBar::place() {
  const QRect card(kBarSideMargin, 0, width() - 2 * kBarSideMargin, cardHeight());
  const int right = card.right() - kBarPadding + 4;
  transport_->move(right - kBarButton + 1, card.top() + kBarPadding - 2);
  rewind_->move(right - 2 * kBarButton - 4 + 1, card.top() + kBarPadding - 2);
  const QFont small = kitFont(this, TextStyles::caption);
  const int timeWidth = static_cast<int>(std::ceil(textWidth(u"00:00"_s, small)));
  const int seekLeft = card.left() + kBarPadding + timeWidth + 8;
  const int seekRight = card.right() - kBarPadding - timeWidth - 8;
  seek_->setGeometry(seekLeft, card.bottom() - kBarPadding - 24 + 4, std::max(0, seekRight - seekLeft), 24);
}

void SongAudioPlayerBar::paintEvent(QPaintEvent*) {
  const HalvorenColors c = colors(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card(kBarSideMargin, 0, width() - 2 * kBarSideMargin, cardHeight());
  const QPainterPath shape = roundedRect(card, 18);
  paintShadow(p, shape, withOpacity(Qt::black, 0.18), {0, 4}, 16);
  p.fillPath(shape, c.surfaceElevated);
  p.setPen(QPen(c.border, 1));
  p.drawPath(shape);

  // The badge: an accent square with a note.
  const QRectF badge(card.left() + kBarPadding, card.top() + kBarPadding, kBarBadge, kBarBadge);
  p.fillPath(roundedRect(badge, 10), c.accent);
  paintIcon(p, badge, SongAudioGlyphs::musicNote, 20, c.onAccent, IconStyle::fill);

  // The titles between the badge and the buttons.
  const double textLeft = badge.right() + 10;
  const double textRight = rewind_->geometry().left() - 6;
  const QFont titleFont = kitFont(this, TextStyles::calloutSemibold);
  const QFont songFont = kitFont(this, TextStyles::footnote);
  const double titleHeight = textHeight(u"Ag"_s, titleFont, 1000);
  const double songHeight = state_.songTitle.isEmpty() ? 0 : textHeight(u"Ag"_s, songFont, 1000);
  double y = badge.center().y() - (titleHeight + songHeight) / 2;
  const double available = std::max(0.0, textRight - textLeft);
  drawText(p, QRectF(textLeft, y, available, titleHeight), state_.audioTitle, titleFont, c.textPrimary,
           {.maxLines = 1, .wrap = false});
  if (!state_.songTitle.isEmpty()) {
    y += titleHeight;
    drawText(p, QRectF(textLeft, y, available, songHeight), state_.songTitle, songFont, c.textSecondary,
             {.maxLines = 1, .wrap = false});
  }

  // The scrubber's two times beside the seek line.
  const QFont small = kitFont(this, TextStyles::caption);
  const QRect line = seek_->geometry();
  drawText(p,
           QRectF(card.left() + kBarPadding, line.top(), line.left() - 8 - card.left() - kBarPadding,
                  line.height()),
           elapsedText(), small, c.textTertiary,
           {.alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  drawText(
      p, QRectF(line.right() + 9, line.top(), card.right() - kBarPadding - line.right() - 8, line.height()),
      totalText(), small, c.textTertiary, {.alignment = Qt::AlignRight | Qt::AlignVCenter, .wrap = false});
}

}  // namespace halvoren
