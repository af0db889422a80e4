#include "app/features/chat/presentation/waveform_bars.h"

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

constexpr double kBarWidth = 2;
constexpr double kBarPitch = 4;
constexpr double kMinBarHeight = 2;

}  // namespace

QList<int> waveformBars(const QList<int>& samples) {
  const qsizetype n = samples.size();
  if (n <= kWaveformBarCount) return samples;
  QList<int> bars;
  bars.reserve(kWaveformBarCount);
  for (int i = 0; i < kWaveformBarCount; ++i) {
    const qsizetype from = i * n / kWaveformBarCount;
    const qsizetype to = std::min(n, (i + 1) * n / kWaveformBarCount);
    double sum = 0;
    for (qsizetype k = from; k < to; ++k) sum += samples[k];
    bars.append(to > from ? int(std::lround(sum / double(to - from))) : 0);
  }
  return bars;
}

WaveformLayout layoutWaveform(const QList<int>& bars, QSizeF box, double progress) {
  WaveformLayout layout;
  if (bars.isEmpty()) {
    layout.flatLine = QRectF(0, (box.height() - kMinBarHeight) / 2, box.width(), kMinBarHeight);
    return layout;
  }
  const int peak = *std::max_element(bars.begin(), bars.end());
  const int count = int(std::min<qsizetype>(bars.size(), qsizetype(std::floor(box.width() / kBarPitch))));
  layout.played = int(std::lround(std::clamp(progress, 0.0, 1.0) * count));
  for (int i = 0; i < count; ++i) {
    const double share = peak > 0 ? double(bars[i]) / peak * box.height() : 0;
    const double height = std::max(kMinBarHeight, share);
    layout.bars.append(QRectF(kBarPitch * i, (box.height() - height) / 2, kBarWidth, height));
  }
  return layout;
}

}  // namespace halvoren
