// RecurrenceEditor: the schedule part of the rotation form: the caption "Repeats", the preset pills (every
// day, weekly, monthly, every N days), the preset's own control (weekday pills, day-of-month or interval
// stepper) and the time row that opens the time picker. It keeps no value of its own: each change is
// reported as a whole new schedule, and the owner hands it back with setValue.
//
//   auto* editor = new RecurrenceEditor(recurrence, [this](DutyRecurrence r) { setRecurrence(r); }, this);
//   editor->setValue(recurrence);                                      // after each change
//
// Keys: "duty-preset-<PRESET>", "duty-weekday-<1..7>", "duty-monthday-stepper", "duty-interval-stepper",
// "duty-time-row". The time zone is carried over unchanged. UI thread only.
#pragma once

#include "app/features/tasks/domain/duty_recurrence.h"
#include "app/l10n/tasks_duties_strings.h"

#include "foundation/async/task.h"
#include "foundation/time/date_time.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class HalvorenFormRow;
class HalvorenChoicePills;

// The label of a preset pill; any other text is returned as it is.
QString dutyPresetLabel(const TasksDutiesStrings& localizations, const QString& preset);

class RecurrenceEditor : public QWidget {
  Q_OBJECT

 public:
  // Opens the time picker at `initial`; none when dismissed.
  using TimePicker = std::function<QCoro::Task<std::optional<foundation::DateTime>>(
      QWidget* context, foundation::DateTime initial, QString title)>;

  RecurrenceEditor(DutyRecurrence value, std::function<void(DutyRecurrence)> onChanged,
                   QWidget* parent = nullptr);

  void setValue(DutyRecurrence value);
  const DutyRecurrence& value() const { return value_; }
  // Replaces the kit's time picker sheet (tests).
  void setTimePicker(TimePicker picker) { timePicker_ = std::move(picker); }

  // What a tap on the time row does: opens the picker and reports the picked time.
  QCoro::Task<> pickTime();

 private:
  void rebuildPresetControls();
  void report(DutyRecurrence next);
  static QCoro::Task<> runTimePicker(QPointer<RecurrenceEditor> self);

  DutyRecurrence value_;
  std::function<void(DutyRecurrence)> onChanged_;
  TimePicker timePicker_;
  HalvorenChoicePills* presets_ = nullptr;
  QWidget* controlsHolder_ = nullptr;
  QVBoxLayout* controlsLayout_ = nullptr;
  HalvorenFormRow* timeRow_ = nullptr;
};

}  // namespace halvoren
