// AttendanceStatusChips: the row of four equal chips a leader marks one person with: Present, Late, Told us,
// Absent. The selected chip is filled with its status's light tint and labelled in its strong colour (present
// green, late orange, excused blue, absent red); the others are neutral.
//
//   auto* chips = new AttendanceStatusChips(labels, draft.markOf(id), [this, id](AttendanceStatus s) {
//     mark(id, s);
//   }, u"survey-chip-"_s + QString::number(id));
//
// Each chip is keyed by the prefix, "-" and the status's wire word in lower case ("survey-chip-12-late") and
// is announced as a checkable button. UI thread only.
#pragma once

#include "app/features/groups/domain/attendance_status.h"

#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <optional>

namespace halvoren {

class AttendanceStatusChip;

class AttendanceStatusChips : public QWidget {
  Q_OBJECT

 public:
  // The label of each status, in the order present, late, excused, absent.
  using Labels = std::array<QString, 4>;

  AttendanceStatusChips(Labels labels, std::optional<AttendanceStatus> selected,
                        std::function<void(AttendanceStatus)> onSelected, const QString& keyPrefix,
                        QWidget* parent = nullptr);

  void setSelected(std::optional<AttendanceStatus> selected);
  std::optional<AttendanceStatus> selected() const { return selected_; }

  QSize sizeHint() const override { return QSize(320, 32); }
  QSize minimumSizeHint() const override { return QSize(200, 32); }

 private:
  std::optional<AttendanceStatus> selected_;
  std::array<AttendanceStatusChip*, 4> chips_{};
};

// The statuses in the order of the chips.
inline constexpr std::array<AttendanceStatus, 4> kAttendanceStatusOrder = {
    AttendanceStatus::present, AttendanceStatus::late, AttendanceStatus::excused, AttendanceStatus::absent};

}  // namespace halvoren
