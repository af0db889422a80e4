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
// Tests only; UI thread. No painter may be active on it when it is destroyed.
#pragma once

#include <QtCore/QSize>
#include <QtCore/QStringList>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>

namespace halvoren::foundation::testing {

class PaintedTexts final : public QPaintDevice {
 public:
  explicit PaintedTexts(QSize size);
  ~PaintedTexts() override;

  QPaintEngine* paintEngine() const override;
  // Each run of text as it was handed to the paint engine (a line may come in several runs).
  const QStringList& texts() const;
  // Every run, one after the other, separated by a line break.
  QString joined() const;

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
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& position, const QTextItem& item) override;
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
  };

  QSize size_;
  mutable Engine engine_;
};

}  // namespace halvoren::foundation::testing
