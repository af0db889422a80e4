// CalendarColorDot: a filled circle in a calendar's colour, 12 px across unless told otherwise, that stands
// before a calendar's name in pickers, lists and an event's page. A read-only calendar shows it faded.
//
//   row->setLeading(new CalendarColorDot(calendar.color()));
//   auto* faded = new CalendarColorDot(color);
//   faded->setOpacity(0.35);
//
// UI thread only.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

namespace halvoren {

class CalendarColorDot : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDiameter = 12;

  explicit CalendarColorDot(QColor color, int diameter = kDiameter, QWidget* parent = nullptr);

  QColor color() const { return color_; }
  void setColor(QColor color);
  double opacity() const { return opacity_; }
  void setOpacity(double opacity);

  QSize sizeHint() const override { return QSize(diameter_, diameter_); }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
  int diameter_;
  double opacity_ = 1.0;
};

}  // namespace halvoren
