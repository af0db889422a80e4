#include "app/features/groups/presentation/attendance/attendance_view_parts.h"

#include "app/core/theme/theme_lookup.h"
#include "app/features/groups/presentation/attendance/attendance_labels.h"

namespace halvoren {

AttendanceTexts attendanceTextsOf(const QWidget* widget) {
  return {GroupsAttendanceStrings::of(widget), GroupsStrings::of(widget), attendanceLocale(widget)};
}

KitLabel* attendanceLabel(const QString& text, TextStyle style, KitLabel::ColorOf color, QWidget* parent) {
  auto* label = new KitLabel(text, style, std::move(color), parent);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

KitLabel::ColorOf attendancePrimary() {
  return [](const QWidget* w) { return kitColors(w).labelPrimary; };
}

KitLabel::ColorOf attendanceSecondary() {
  return [](const QWidget* w) { return kitColors(w).labelSecondary; };
}

KitLabel::ColorOf attendanceTertiary() {
  return [](const QWidget* w) { return kitColors(w).labelTertiary; };
}

}  // namespace halvoren
