// ScheduleNowLine: the live "now" mark of today's programme: a thin glowing rule across the full width (key
// "event-schedule-now-line-rule") and, near the left edge, a capsule with the time (key
// "event-schedule-now-line-time"). 24 px high; transparent to the mouse.
//
//   auto* line = new ScheduleNowLine(parent);
//   line->setNow(clockNow, localeName);
//
// UI thread only.
#pragma once

#include "foundation/time/date_time.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class ScheduleNowLine : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 24;

  explicit ScheduleNowLine(QWidget* parent = nullptr);

  void setNow(const foundation::DateTime& now, const QString& localeName);
  QString timeText() const { return time_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRectF capsuleRect() const;
  void layoutMarkers();
  QString time_;
  QWidget* rule_;
  QWidget* capsule_;
};

}  // namespace halvoren
