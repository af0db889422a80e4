// Small pieces the attendance views and screens build their rows from: the texts of a widget's language, a
// label that lets clicks through to its row, and the kit's label colours.
//
//   const AttendanceTexts t = attendanceTextsOf(this);
//   column->addWidget(attendanceLabel(t.s.attendanceMeetingsHeader(), TextStyles::title, attendancePrimary(), this));
//
// UI thread only.
#pragma once

#include "app/core/ui/common/kit_label.h"
#include "app/features/groups/presentation/attendance/attendance_texts.h"

namespace halvoren {

AttendanceTexts attendanceTextsOf(const QWidget* widget);
KitLabel* attendanceLabel(const QString& text, TextStyle style, KitLabel::ColorOf color, QWidget* parent);
KitLabel::ColorOf attendancePrimary();
KitLabel::ColorOf attendanceSecondary();
KitLabel::ColorOf attendanceTertiary();

}  // namespace halvoren
