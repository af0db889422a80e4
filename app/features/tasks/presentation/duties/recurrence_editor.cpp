#include "app/features/tasks/presentation/duties/recurrence_editor.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/features/tasks/presentation/duties/duty_form_rules.h"
#include "app/features/tasks/presentation/duties/duty_stepper_row.h"
#include "app/features/tasks/presentation/duties/duty_texts.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/l10n/tasks_duties_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QStringList& editorPresets() {
  static const QStringList presets = {u"DAILY"_s, u"WEEKLY"_s, u"MONTHLY_DAY"_s, u"EVERY_N_DAYS"_s};
  return presets;
}

QColor editorCaptionColor(const QWidget* w) { return kitColors(w).labelSecondary; }

QCoro::Task<std::optional<foundation::DateTime>> kitTimePicker(QWidget* context, foundation::DateTime initial,
                                                               QString title) {
  const std::optional<QString> shownTitle = title;
  co_return co_await HalvorenDatePickerSheet::show(context, initial, HalvorenDatePickerMode::time,
                                                   shownTitle);
}

}  // namespace

QString dutyPresetLabel(const TasksDutiesStrings& localizations, const QString& preset) {
  const TasksDutiesStrings s(localizations);
  if (preset == u"DAILY"_s) return s.dutyPresetDaily();
  if (preset == u"WEEKLY"_s) return s.dutyPresetWeekly();
  if (preset == u"MONTHLY_DAY"_s) return s.dutyPresetMonthly();
  if (preset == u"EVERY_N_DAYS"_s) return s.dutyPresetEveryNDays();
  return preset;
}

RecurrenceEditor::RecurrenceEditor(DutyRecurrence value, std::function<void(DutyRecurrence)> onChanged,
                                   QWidget* parent)
    : QWidget(parent),
      value_(std::move(value)),
      onChanged_(std::move(onChanged)),
      timePicker_(kitTimePicker) {
  setObjectName(u"duty-recurrence-editor"_s);
  const TasksDutiesStrings l10n = TasksDutiesStrings::of(parent ? parent : this);
  const TasksDutiesStrings s(l10n);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 12, 0, 0);
  layout->setSpacing(10);

  auto* top = new QWidget(this);
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(16, 0, 16, 0);
  topLayout->setSpacing(10);
  topLayout->addWidget(new KitLabel(s.dutyRepeats(), TextStyles::footnoteMedium, editorCaptionColor, top));
  QList<ChoicePill> options;
  for (const QString& preset : editorPresets())
    options.append({preset, dutyPresetLabel(l10n, preset), u"duty-preset-"_s + preset});
  presets_ = new HalvorenChoicePills(options, top);
  // The pills wrap to the width they get: their one-per-line height must not stretch a scrolling owner.
  presets_->setMinimumSize(1, 1);
  topLayout->addWidget(presets_);
  layout->addWidget(top);

  controlsHolder_ = new QWidget(this);
  controlsLayout_ = new QVBoxLayout(controlsHolder_);
  controlsLayout_->setContentsMargins(0, 0, 0, 0);
  controlsLayout_->setSpacing(0);
  layout->addWidget(controlsHolder_);

  timeRow_ = new HalvorenFormRow(QString(), this);
  timeRow_->setObjectName(u"duty-time-row"_s);
  timeRow_->setTitleWidget(new KitLabel(s.dutyTime(), TextStyles::body, editorCaptionColor));
  QPointer<RecurrenceEditor> self(this);
  timeRow_->setOnTap([self] {
    if (self) foundation::spawn(runTimePicker(self), kTasksUiArea);
  });
  layout->addWidget(timeRow_);
  setValue(value_);
}

void RecurrenceEditor::setValue(DutyRecurrence value) {
  value_ = std::move(value);
  presets_->setSingleChoice(value_.preset,
                            [this](const QString& preset) { report(recurrenceWithPreset(value_, preset)); });
  timeRow_->setValue(value_.atTime);
  rebuildPresetControls();
}

void RecurrenceEditor::report(DutyRecurrence next) {
  if (onChanged_) onChanged_(std::move(next));
}

void RecurrenceEditor::rebuildPresetControls() {
  // The old control goes once the current event is over (the tap that replaced it may still be running
  // inside it); a weekday or a stepper that had the keyboard hands it to its namesake.
  RebuiltPart rebuilt({});
  for (QWidget* child : controlsHolder_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!isLeaving(child)) rebuilt.add(child);
  const TasksDutiesStrings l10n = TasksDutiesStrings::of(this);
  const TasksDutiesStrings s(l10n);
  QWidget* control = nullptr;
  if (value_.preset == u"WEEKLY"_s) {
    auto* box = new QWidget(controlsHolder_);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(16, 0, 16, 8);
    QList<ChoicePill> days;
    QSet<QString> selected;
    for (int day = 1; day <= 7; ++day) {
      days.append({QString::number(day), dutyWeekdayShort(textsLocaleName(this), day),
                   u"duty-weekday-"_s + QString::number(day)});
      if (value_.byWeekday.contains(day)) selected.insert(QString::number(day));
    }
    auto* pills = new HalvorenChoicePills(days, box);
    pills->setMinimumSize(1, 1);
    pills->setMultipleChoice(
        selected, [this](const QString& day) { report(recurrenceToggledWeekday(value_, day.toLongLong())); });
    boxLayout->addWidget(pills);
    control = box;
  } else if (value_.preset == u"MONTHLY_DAY"_s) {
    control = new DutyStepperRow(
        s.dutyMonthDay(), int(value_.byMonthDay.value_or(1)), 1, 31,
        [this](int day) {
          DutyRecurrence next = value_;
          next.byMonthDay = day;
          report(next);
        },
        controlsHolder_);
    control->setObjectName(u"duty-monthday-stepper"_s);
  } else if (value_.preset == u"EVERY_N_DAYS"_s) {
    control = new DutyStepperRow(
        s.dutyIntervalDays(), int(value_.interval.value_or(1)), 1, 365,
        [this](int days) {
          DutyRecurrence next = value_;
          next.interval = days;
          report(next);
        },
        controlsHolder_);
    control->setObjectName(u"duty-interval-stepper"_s);
  }
  if (control) {
    controlsLayout_->addWidget(control);
    rebuilt.place(control);
    rebuilt.handBack(control);
  }
  rebuilt.drop();
  controlsHolder_->setVisible(control != nullptr);
}

QCoro::Task<> RecurrenceEditor::pickTime() { co_await runTimePicker(QPointer<RecurrenceEditor>(this)); }

QCoro::Task<> RecurrenceEditor::runTimePicker(QPointer<RecurrenceEditor> self) {
  if (!self) co_return;
  const QTime time = parseEditorTime(self->value_.atTime);
  const QDate today = clockOf(self).now().toLocal().date();
  const foundation::DateTime initial =
      foundation::DateTime::local(today.year(), today.month(), today.day(), time.hour(), time.minute());
  const QString title = TasksDutiesStrings::of(self).dutyTime();
  RecurrenceEditor::TimePicker picker = self->timePicker_;
  QWidget* context = self.data();
  const std::optional<foundation::DateTime> picked = co_await picker(context, initial, title);
  if (!self || !picked) co_return;
  DutyRecurrence next = self->value_;
  next.atTime = formatEditorTime(QTime(picked->toLocal().hour(), picked->toLocal().minute()));
  self->report(next);
}

}  // namespace halvoren
