#include "app/features/chat/presentation/composer/recording_waveform.h"

#include "app/core/theme/halvoren_colors.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {
constexpr double kPitch = 4;
constexpr double kBarWidth = 2;
constexpr double kMinBarHeight = 2;
constexpr double kBarRadius = 2;
}  // namespace

RecordingWaveformLayout layOutRecordingWaveform(const QList<int>& levels, double width, double height) {
  RecordingWaveformLayout out;
  if (levels.isEmpty()) {
    out.flat = true;
    out.bars.append(QRectF(0, (height - kMinBarHeight) / 2, width, kMinBarHeight));
    return out;
  }
  const int fit = std::max(1, static_cast<int>(std::floor(width / kPitch)));
  const qsizetype count = std::min<qsizetype>(fit, levels.size());
  const qsizetype first = levels.size() - count;
  for (qsizetype i = 0; i < count; ++i) {
    const int level = std::clamp(levels[first + i], 0, 100);
    const double h = std::max(kMinBarHeight, level / 100.0 * height);
    const double x = width - static_cast<double>(count - i) * kPitch;
    if (x < 0) continue;
    out.bars.append(QRectF(x, (height - h) / 2, kBarWidth, h));
  }
  return out;
}

RecordingWaveformView::RecordingWaveformView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RecordingWaveformView::setLevels(const QList<int>& levels) {
  const bool changed = levels.size() != levels_.size();
  levels_ = levels;
  if (changed) {
    ++repaints_;
    update();
  }
}

void RecordingWaveformView::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  ++repaints_;
  update();
}

void RecordingWaveformView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const RecordingWaveformLayout bars = layOutRecordingWaveform(levels_, width(), height());
  p.setBrush(bars.flat ? withOpacity(color_, 0.4) : color_);
  for (const QRectF& bar : bars.bars) p.drawRoundedRect(bar, kBarRadius, kBarRadius);
}

}  // namespace halvoren
