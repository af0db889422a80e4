// The views of the viewer's own attendance in a group:
// - MyAttendanceHeaderCard: the ring of the rate (accent over a neutral track) with the percentage and the
//   word "attendance" in its middle, "<attended> of <eligible> meetings you could attend", the join day, and
//   the counters of present, late, excused and absent;
// - MyAttendanceRibbonCard: "Last <n> meetings" over the strip of the last eight marked-or-unmarked meetings
//   with their "d.MM" days (absent when there are none);
// - MyAttendanceMeetings: "Meetings", newest first, one row per entry (day, weekday, the excused line, a
//   state chip or a neutral label), the first eight until "All meetings · <n>" is tapped.
//
//   column->addWidget(new MyAttendanceHeaderCard(mine, attendanceRatePercent(mine.attendanceRate).value_or(0)));
//
// Keys: "my-attendance-percent", "my-attendance-ring", "my-attendance-counter-<present|late|excused|absent>",
// "my-attendance-ribbon", "my-attendance-entry-<meetingId>", "my-attendance-expander". UI thread only.
#pragma once

#include "app/features/groups/domain/attendance_summary.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

// The ring alone: 152 px, stroke 14, filled to percent / 100 from the top, clockwise.
class AttendanceRing : public QWidget {
  Q_OBJECT

 public:
  explicit AttendanceRing(int percent, QWidget* parent = nullptr);

  int percent() const { return percent_; }
  QSize sizeHint() const override { return QSize(152, 152); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int percent_;
};

class MyAttendanceHeaderCard : public QWidget {
  Q_OBJECT

 public:
  MyAttendanceHeaderCard(const MyAttendance& mine, int percent, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class MyAttendanceRibbonCard : public QWidget {
  Q_OBJECT

 public:
  explicit MyAttendanceRibbonCard(const MyAttendance& mine, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class MyAttendanceMeetings : public QWidget {
  Q_OBJECT

 public:
  explicit MyAttendanceMeetings(MyAttendance mine, QWidget* parent = nullptr);

  bool isExpanded() const { return expanded_; }
  void expand();

 private:
  void rebuildCard();

  QList<MyAttendanceEntry> newestFirst_;
  QVBoxLayout* cardHost_ = nullptr;
  QWidget* card_ = nullptr;
  bool expanded_ = false;
};

}  // namespace halvoren
