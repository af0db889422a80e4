// The bars of a voice message's waveform: the samples cut down to at most 28 bars (each the rounded mean of
// its bucket), and where each bar goes in a painter's box with how many of them are played.
//
//   const auto bars = waveformBars(voice.waveform);            // 100 samples → 28 bars
//   const auto layout = layoutWaveform(bars, {224, 24}, 0.5);   // 14 of 28 bars played
//   if (layout.flatLine) painter.drawRoundedRect(*layout.flatLine, 2, 2);
//
// Bars are 2 wide every 4 pixels from the left edge, as tall as their share of the loudest bar (at least 2),
// centred vertically; a box too narrow for all of them shows the first floor(width / 4). Pure; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <optional>

namespace halvoren {

inline constexpr int kWaveformBarCount = 28;

QList<int> waveformBars(const QList<int>& samples);

struct WaveformLayout {
  QList<QRectF> bars;
  int played = 0;                  // bars [0, played) are drawn in the played colour
  std::optional<QRectF> flatLine;  // without bars: one line across the box, 2 high
};

WaveformLayout layoutWaveform(const QList<int>& bars, QSizeF box, double progress);

}  // namespace halvoren
