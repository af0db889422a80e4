#include "app/features/chat/application/voice/voice_levels.h"

#include <algorithm>
#include <cmath>

namespace halvoren {

int normalizeAmplitude(double db) {
  if (!std::isfinite(db)) return 0;
  const double clamped = std::clamp(db, -60.0, 0.0);
  return static_cast<int>(std::lround((clamped + 60.0) / 60.0 * 100.0));
}

QList<int> downsampleWaveform(const QList<int>& samples) {
  const qsizetype n = samples.size();
  if (n <= kVoiceWaveformBars) return samples;
  QList<int> bars;
  bars.reserve(kVoiceWaveformBars);
  for (qsizetype i = 0; i < kVoiceWaveformBars; ++i) {
    const qsizetype start = i * n / kVoiceWaveformBars;
    const qsizetype end = std::clamp((i + 1) * n / kVoiceWaveformBars, start + 1, n);
    double sum = 0;
    for (qsizetype k = start; k < end; ++k) sum += samples[k];
    bars.append(static_cast<int>(std::lround(sum / static_cast<double>(end - start))));
  }
  return bars;
}

}  // namespace halvoren
