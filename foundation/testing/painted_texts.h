// PaintedTexts: a paint device that keeps the texts painted on it, in the order they were drawn, and draws
// nothing: a test paints a widget (widget->render(&texts)) or a painted list row on it and reads what a
// reader would have seen written, elisions included.
//
//   foundation::testing::PaintedTexts texts(QSize(400, 80));
//   {
//     QPainter p(&texts);
//     GroupListTile::paint(p, box, data, {}, pictures, view);
//   }
//   EXPECT_FALSE(texts.joined().contains(u'…'));
//
// runs() keeps where each run was drawn and whether it was laid out right to left, so that a test can read a
// line in the order it shows on screen, not only in the order it was written:
//
//   EXPECT_EQ(texts.shownLines(), (QStringList{u"Anna: hi"_s}));
//
// Each run also keeps the font and the pen it was drawn with, so that a test can tell a link or a mention
// from the plain text around it by its weight and colour.
//
// It keeps the outlines drawn too (paths, polygons, lines and ellipses, each with its pen), for a test that
// tells one drawn glyph from another (a clock from a tick).
//
// Tests only; UI thread. No painter may be active on it when it is destroyed.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QSize>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>

namespace halvoren::foundation::testing {

// The metrics of a paint device of `size` that draws nothing, at 96 dpi and a pixel ratio of 1: what a test's
// text-keeping device answers Qt.
int blankDeviceMetric(QPaintDevice::PaintDeviceMetric metric, QSize size);

class PaintedTexts final : public QPaintDevice {
 public:
  struct Run {
    QString text;
    QPointF position;  // the start of its baseline, in device coordinates
    bool rightToLeft = false;
    QFont font;
    QColor color;  // the pen's
  };

  // An outline as it was drawn, in device coordinates: a line comes as a polygon of its two ends.
  struct Outline {
    QPainterPath path;
    bool closed = false;  // a shape (a ring, a polygon) rather than an open stroke
    QColor color;         // the pen's
  };

  explicit PaintedTexts(QSize size);
  ~PaintedTexts() override;

  QPaintEngine* paintEngine() const override;
  // Each run of text as it was handed to the paint engine (a line may come in several runs).
  const QStringList& texts() const;
  // Every run, one after the other, separated by a line break.
  QString joined() const;
  const QList<Run>& runs() const;
  const QList<Outline>& outlines() const;
  // The runs of each baseline, left to right as they show, one text a baseline from the top down (a run laid
  // out right to left is read backwards: its characters show in the opposite order to the written one); a run
  // painted twice at one place reads once, and the isolates (U+2066-U+2069), which show nothing, are left out.
  QStringList shownLines() const;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  class Engine final : public QPaintEngine {
   public:
    Engine();
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawTextItem(const QPointF& position, const QTextItem& item) override;
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
    QList<Run> runs;
    QList<Outline> outlines;
  };

  QSize size_;
  mutable Engine engine_;
};

}  // namespace halvoren::foundation::testing
