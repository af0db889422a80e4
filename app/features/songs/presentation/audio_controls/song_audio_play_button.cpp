#include "app/features/songs/presentation/audio_controls/song_audio_play_button.h"

#include "app/features/songs/presentation/audio_controls/song_audio_glyphs.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/spinner.h"

#include <QtGui/QPainter>

namespace halvoren {

char32_t songAudioButtonGlyph(const SongAudioButtonFlags& flags) {
  if (flags.loading) return 0;
  if (flags.error) return SongAudioGlyphs::retry;
  return flags.playing ? SongAudioGlyphs::pause : SongAudioGlyphs::play;
}

SongAudioPlayButton::SongAudioPlayButton(QWidget* parent) : QWidget(parent) {
  setFixedSize(kSize, kSize);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  spinner_ = new Spinner(this);
  spinner_->setGeometry((kSize - 16) / 2, (kSize - 16) / 2, 16, 16);
  spinner_->hide();
}

void SongAudioPlayButton::setFlags(const SongAudioButtonFlags& flags) {
  if (flags == flags_) return;
  flags_ = flags;
  placeSpinner();
  update();
}

void SongAudioPlayButton::placeSpinner() {
  spinner_->setVisible(flags_.loading);
  if (flags_.loading) spinner_->setStyle(colors(this).onAccent, 2);
}

void SongAudioPlayButton::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) placeSpinner();
}

void SongAudioPlayButton::paintEvent(QPaintEvent*) {
  const HalvorenColors c = colors(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const bool active = flags_.playing || flags_.loading;
  p.setPen(Qt::NoPen);
  p.setBrush(active ? c.accent : c.surfaceAlt);
  p.drawEllipse(QRectF(rect()));
  const char32_t glyph = songAudioButtonGlyph(flags_);
  if (glyph == 0) return;
  const QColor tone = active ? c.onAccent : (flags_.playable ? c.textPrimary : c.textTertiary);
  paintIcon(p, QRectF(rect()), glyph, 20, tone, IconStyle::fill);
}

}  // namespace halvoren
