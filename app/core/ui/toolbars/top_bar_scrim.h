// TopBarScrim: the gradient behind a floating top bar: opaque at the top, 70 % at 85 % of the height,
// transparent at the bottom, so content fades as it scrolls under the bar.
//
//   auto* scrim = new TopBarScrim(this);              // default colour: the kit's bgPrimary
//   scrim->setColor(colors(this).background);
//
// UI thread only.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

class QPainter;

namespace halvoren {

void paintTopBarScrim(QPainter& painter, const QRectF& box, const QColor& color);

class TopBarScrim : public QWidget {
  Q_OBJECT

 public:
  explicit TopBarScrim(QWidget* parent = nullptr);
  void setColor(std::optional<QColor> color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QColor> color_;
};

}  // namespace halvoren
