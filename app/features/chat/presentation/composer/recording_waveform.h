// The live waveform of a recording in progress: bars 2 px wide at a 4 px pitch, the newest level rightmost
// and older ones scrolling off to the left; before the first level, one faint flat line.
//
//   const RecordingWaveformLayout bars = layOutRecordingWaveform(state.waveform, width, height);
//   for (const QRectF& bar : bars.bars) painter.drawRoundedRect(bar, 2, 2);
//
// RecordingWaveformView paints it in one colour and repaints only when the colour or the number of levels
// changes. Pure layout function; the view is UI thread only.
#pragma once

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

namespace halvoren {

struct RecordingWaveformLayout {
  QList<QRectF> bars;
  bool flat = false;  // no level yet: one line across the width, drawn at 40 % opacity

  bool operator==(const RecordingWaveformLayout&) const = default;
};

// Bars for the last floor(width / 4) levels (at least one bar fits), each level clamped to 0..100 and at
// least 2 px tall, centred vertically.
RecordingWaveformLayout layOutRecordingWaveform(const QList<int>& levels, double width, double height);

class RecordingWaveformView : public QWidget {
  Q_OBJECT

 public:
  explicit RecordingWaveformView(QWidget* parent = nullptr);

  void setLevels(const QList<int>& levels);
  void setColor(const QColor& color);
  int repaintRequests() const { return repaints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<int> levels_;
  QColor color_;
  int repaints_ = 0;
};

}  // namespace halvoren
