// The marks a video carries wherever it is shown (bubbles, the media viewer): the round play glyph (a white
// triangle in a dark circle) and the duration chip ("1:05" in a dark pill).
//
//   paintVideoPlayGlyph(p, box.center(), 44);
//   paintVideoDurationChip(p, box.topLeft() + QPointF(6, 6), item.durationMs, view);   // nothing below 1 ms
//
// UI thread (fonts follow the widget's scale).
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QString>

class QPainter;
class QWidget;

namespace halvoren {

// "m:ss" of whole seconds.
QString videoDurationText(qint64 ms);
void paintVideoPlayGlyph(QPainter& p, QPointF center, double diameter);
void paintVideoDurationChip(QPainter& p, QPointF topLeft, qint64 durationMs, const QWidget* view);

}  // namespace halvoren
