// The two lists of the attendance summary:
// - AttendanceSummaryPeople: "People", the strip hint and legend when held meetings exist, then one row per
//   person from the worst rate (avatar, name, percentage, and the strip of their marks at the last held
//   meetings or their caption alone), the first eight until the expander "<n> more people" is tapped;
// - AttendanceSummaryMeetings: "Meetings", newest first, one tappable row per meeting (day, weekday, "No
//   mark" chip while it waits for its survey, status line, the note's first line), the first six until the
//   row "All meetings · <n>" is tapped.
//
//   column->addWidget(new AttendanceSummaryPeople(summary, this));
//   column->addWidget(new AttendanceSummaryMeetings(summary, [this](qint64 id) { openMeeting(id); }, this));
//
// A section with nothing to list is empty and hidden. Keys: "attendance-person-<userId>",
// "attendance-people-expander", "attendance-meeting-<id>", "attendance-meetings-expander". The expanded flag
// only turns on. UI thread only.
#pragma once

#include "app/features/groups/domain/attendance_summary.h"

#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

namespace halvoren {

class AttendanceSummaryPeople : public QWidget {
  Q_OBJECT

 public:
  explicit AttendanceSummaryPeople(AttendanceSummary summary, QWidget* parent = nullptr);

  bool isExpanded() const { return expanded_; }
  void expand();

 private:
  void rebuildRows();

  AttendanceSummary summary_;
  QList<AttendanceSummaryPerson> people_;
  QList<AttendanceSummaryMeeting> strip_;
  QVBoxLayout* rowsHost_ = nullptr;
  QWidget* card_ = nullptr;
  QWidget* expander_ = nullptr;
  bool expanded_ = false;
};

class AttendanceSummaryMeetings : public QWidget {
  Q_OBJECT

 public:
  AttendanceSummaryMeetings(AttendanceSummary summary, std::function<void(qint64)> onOpenMeeting,
                            QWidget* parent = nullptr);

  bool isExpanded() const { return expanded_; }
  void expand();

 private:
  void rebuildCard();

  AttendanceSummary summary_;
  QList<AttendanceSummaryMeeting> newestFirst_;
  std::function<void(qint64)> onOpenMeeting_;
  QVBoxLayout* cardHost_ = nullptr;
  QWidget* card_ = nullptr;
  bool expanded_ = false;
};

}  // namespace halvoren
