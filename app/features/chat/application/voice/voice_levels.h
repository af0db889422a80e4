// The numbers of a voice note's waveform: an input level in dBFS as a bar height 0..100, and the samples of a
// recording reduced to the at most 64 bars a message carries.
//
//   normalizeAmplitude(-30.0);              // 50
//   downsampleWaveform(samples).size();     // at most 64
//
// Pure functions; any thread.
#pragma once

#include <QtCore/QList>

namespace halvoren {

inline constexpr int kVoiceWaveformBars = 64;

// -60 dB and below (and a level that is not a finite number) give 0, 0 dB and above give 100.
int normalizeAmplitude(double db);
// At most 64 samples come back unchanged; more are averaged in 64 buckets of about equal length.
QList<int> downsampleWaveform(const QList<int>& samples);

}  // namespace halvoren
