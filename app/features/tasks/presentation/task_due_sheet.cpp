#include "app/features/tasks/presentation/task_due_sheet.h"

#include "app/core/theme/icons.h"
#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_due_label.h"
#include "app/features/tasks/presentation/task_due_times.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/l10n/tasks_screens_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kDueTodayGlyph = 0xE472;
constexpr char32_t kDueTomorrowGlyph = 0xE06C;
constexpr char32_t kDueWeekendGlyph = 0xE8B0;
constexpr char32_t kDueNextWeekGlyph = 0xE714;
constexpr char32_t kDueNoneGlyph = 0xE3DE;
constexpr char32_t kDuePickGlyph = 0xE10A;

// The accent icon at the start of a row.
class DueRowIcon : public QWidget {
 public:
  explicit DueRowIcon(char32_t glyph) : glyph_(glyph) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  QSize sizeHint() const override { return QSize(24, 24); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), glyph_, 20, taskAccent(this));
  }

 private:
  char32_t glyph_;
};

QWidget* dueRowIcon(char32_t glyph) { return new DueRowIcon(glyph); }

QString duePresetTitle(const TasksScreensStrings& s, TaskDuePresetKind kind) {
  switch (kind) {
    case TaskDuePresetKind::today:
      return s.tasksDueToday();
    case TaskDuePresetKind::tomorrow:
      return s.tasksDueTomorrow();
    case TaskDuePresetKind::weekend:
      return s.tasksDueWeekend();
    case TaskDuePresetKind::nextWeek:
      return s.tasksDueInAWeek();
  }
  return {};
}

char32_t duePresetGlyph(TaskDuePresetKind kind) {
  switch (kind) {
    case TaskDuePresetKind::today:
      return kDueTodayGlyph;
    case TaskDuePresetKind::tomorrow:
      return kDueTomorrowGlyph;
    case TaskDuePresetKind::weekend:
      return kDueWeekendGlyph;
    case TaskDuePresetKind::nextWeek:
      return kDueNextWeekGlyph;
  }
  return kDueTodayGlyph;
}

}  // namespace

foundation::DateTime taskDueLatest(const foundation::DateTime& now) {
  return foundation::DateTime::local(now.toLocal().date().year() + 5, 1, 1);
}

foundation::DateTime taskDueEarliestPastYear(const foundation::DateTime& now) {
  return foundation::DateTime::local(now.toLocal().date().year() - 1, 1, 1);
}

TaskDueSheetBody::TaskDueSheetBody(TaskDueSheetOptions options, foundation::DateTime now, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), now_(now) {
  setObjectName(u"task-due-sheet"_s);
  QPointer<TaskDueSheetBody> self(this);
  onChosen_ = [self](const TaskDueSelection& selection) {
    if (self) closeHalvorenSheet(self.data(), selection);
  };
  const TasksScreensStrings s = TasksScreensStrings::of(this);
  const QString localeName = textsLocaleName(this);
  QList<QWidget*> rows;
  for (const TaskDuePreset& preset : taskDuePresets(now_)) {
    const QString title = duePresetTitle(s, preset.kind);
    auto* row = new HalvorenFormRow(title);
    row->setObjectName(preset.key);
    row->setLeading(dueRowIcon(duePresetGlyph(preset.kind)));
    row->setValue(preset.hint == TaskDueHint::near ? taskDueNearHint(preset.dueAt, localeName)
                                                   : taskDueFarHint(preset.dueAt, localeName));
    const TaskDueSelection selection{preset.dueAt, title};
    row->setOnTap([self, selection] {
      if (self) self->choose(selection);
    });
    rows << row;
  }
  if (options_.allowNone) {
    auto* none = new HalvorenFormRow(s.tasksDueNone());
    none->setObjectName(u"task-due-none"_s);
    none->setLeading(dueRowIcon(kDueNoneGlyph));
    none->setOnTap([self] {
      if (self) self->choose(TaskDueSelection{});
    });
    rows << none;
  }
  auto* pickRow = new HalvorenFormRow(s.tasksDuePick());
  pickRow->setObjectName(u"task-due-pick"_s);
  pickRow->setLeading(dueRowIcon(kDuePickGlyph));
  pickRow->setChevron(true);
  pickRow->setOnTap([self] {
    if (self) foundation::spawn(pick(self), kTasksUiArea);
  });
  rows << pickRow;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 4, 16, 16);
  layout->addWidget(new HalvorenFormCard(rows, this));
}

foundation::DateTime TaskDueSheetBody::pickerStart() const {
  return options_.initial.value_or(taskDueAtWorkdayEnd(taskDayAfter(now_)));
}

void TaskDueSheetBody::choose(const TaskDueSelection& selection) {
  if (onChosen_) onChosen_(selection);
}

QCoro::Task<> TaskDueSheetBody::pick(QPointer<TaskDueSheetBody> self) {
  if (!self) co_return;
  // Every value the awaited call takes is a named local: g++ 12 mishandles temporaries inside co_await.
  const foundation::DateTime initial = self->pickerStart();
  const std::optional<QString> title = self->options_.title;
  const std::optional<foundation::DateTime> minimum = self->options_.earliest;
  const std::optional<foundation::DateTime> maximum = self->options_.latest;
  const std::optional<foundation::DateTime> picked = co_await HalvorenDatePickerSheet::show(
      self, initial, HalvorenDatePickerMode::dateAndTime, title, minimum, maximum);
  // A dismissed picker leaves the due sheet open.
  if (!self || !picked) co_return;
  self->choose(TaskDueSelection{*picked, taskDueFarHint(*picked, textsLocaleName(self))});
}

QCoro::Task<std::optional<TaskDueSelection>> showTaskDueSheet(QPointer<QWidget> context,
                                                              TaskDueSheetOptions options,
                                                              foundation::DateTime now) {
  if (!context) co_return std::nullopt;
  const QString title = options.title;
  SheetContentBuilder content = [options, now](QWidget* sheet) -> QWidget* {
    return new TaskDueSheetBody(options, now, sheet);
  };
  co_return co_await showHalvorenSheet<TaskDueSelection>(context, content, title);
}

}  // namespace halvoren
