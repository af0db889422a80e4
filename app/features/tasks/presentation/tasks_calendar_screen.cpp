#include "app/features/tasks/presentation/tasks_calendar_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/calendar/month_grid_calendar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_count_texts.h"
#include "app/features/tasks/presentation/task_create_sheet.h"
#include "app/features/tasks/presentation/task_due_times.h"
#include "app/features/tasks/presentation/task_list_view.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/tasks_card_strings.h"
#include "app/l10n/tasks_screens_strings.h"
#include "app/l10n/tasks_subscreens_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/l10n/texts_locale.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kCalendarBackGlyph = 0xE138;
constexpr int kCalendarColumnWidth = 560;

foundation::DateTime calendarMidnight(QDate day) {
  return foundation::DateTime::local(day.year(), day.month(), day.day());
}

QString upperFirst(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

QCoro::Task<> openCalendarTask(foundation::ProviderContainer* container, QPointer<QWidget> context,
                               qint64 id) {
  if (!context) co_return;
  co_await adaptivePush(*container, context, AppRoutes::taskPath(id));
}

TaskCardLine* addLine(const QString& text, const QString& key, QWidget* parent) {
  auto* line = new TaskCardLine(TaskGlyphs::plus, text, taskAccent, parent);
  line->setTextStyle(TextStyles::body, taskAccent);
  line->setObjectName(key);
  return line;
}

}  // namespace

TasksCalendarScreen::TasksCalendarScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"tasks-calendar"_s);
  const QDate now = today();
  selectedDay_ = now;
  visibleMonth_ = QDate(now.year(), now.month(), 1);
  QWidget* topBar = buildTopBar();
  auto* column = new QWidget(this);
  column->setMaximumWidth(kCalendarColumnWidth);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(16, 8, 16, 0);
  columnLayout->setSpacing(8);
  buildGrid(column, columnLayout);
  body_ = new QStackedWidget(column);
  body_->addWidget(buildEmptyDay());
  body_->addWidget(buildAgendaPage());
  columnLayout->addWidget(body_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topBar);
  layout->addWidget(column, 1, Qt::AlignHCenter);

  scope_.watch(tasksCalendarProvider, [this](const TasksCalendar& calendar) {
    calendar_ = calendar;
    render();
  });
  render();
}

QWidget* TasksCalendarScreen::buildTopBar() {
  const TasksScreensStrings screens = TasksScreensStrings::of(this);
  auto* topBar = new HalvorenTopBar(screens.tasksHubCalendar(), this);
  auto* back = new AuthTopBarIconButton(kCalendarBackGlyph, TasksCardStrings::of(this).taskCardBack());
  back->setObjectName(u"calendar-back"_s);
  QPointer<TasksCalendarScreen> self(this);
  back->setOnTap([self] {
    if (self)
      foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self, u"/tasks"_s), kTasksUiArea);
  });
  topBar->setLeading(back);
  auto* todayButton = new KitTextButton;
  todayButton->setText(screens.tasksDueToday());
  todayButton->setStyle(TextStyles::body, taskAccent);
  todayButton->setMetrics(12, 44, 12);
  todayButton->setObjectName(u"calendar-today-button"_s);
  todayButton->setOnTap([self] {
    if (self) self->goToday();
  });
  topBar->setTrailing(todayButton);
  return topBar;
}

// The month grid and, under a divider, the selected day's header.
void TasksCalendarScreen::buildGrid(QWidget* column, QVBoxLayout* columnLayout) {
  QPointer<TasksCalendarScreen> self(this);
  grid_ = new MonthGridCalendar(column);
  grid_->setObjectName(u"calendar-grid"_s);
  grid_->setLocaleName(textsLocaleName(this));
  grid_->setMaxMarkers(1);
  // A reader hears what a day's dot shows: how many tasks are due, and how many of them are overdue (the
  // dot's colour).
  grid_->setMarkersForDay([self](QDate day) { return self ? self->markersFor(day) : QList<QColor>{}; },
                          [self](QDate day) { return self ? self->spokenTasksOn(day) : QString(); });
  grid_->setOnDaySelected([self](QDate day) {
    if (self) self->selectDay(day);
  });
  grid_->setOnPreviousMonth([self] {
    if (self) self->shiftMonth(-1);
  });
  grid_->setOnNextMonth([self] {
    if (self) self->shiftMonth(1);
  });
  columnLayout->addWidget(grid_);
  auto* divider = new QWidget(column);
  divider->setFixedHeight(1);
  divider->setObjectName(u"calendar-divider"_s);
  divider->setAutoFillBackground(false);
  columnLayout->addWidget(divider);
  header_ = new KitLabel(QString(), TextStyles::headline, taskLabelPrimary, column);
  header_->setObjectName(u"calendar-agenda-header"_s);
  columnLayout->addWidget(header_);
}

QWidget* TasksCalendarScreen::buildEmptyDay() {
  const TasksSubscreensStrings s = TasksSubscreensStrings::of(this);
  QPointer<TasksCalendarScreen> self(this);
  auto* empty = new QWidget(body_);
  empty->setObjectName(u"calendar-empty-day"_s);
  auto* emptyLayout = new QVBoxLayout(empty);
  emptyLayout->setContentsMargins(0, 16, 0, 16);
  emptyLayout->setSpacing(8);
  auto* emptyIcon = new TaskCardLine(TaskGlyphs::calendar, QString(), taskLabelTertiary, empty);
  emptyIcon->setIcon(TaskGlyphs::calendar, 40, taskLabelTertiary);
  emptyIcon->setFixedSize(48, 48);
  auto* emptyText = new KitLabel(s.taskCalendarEmptyDay(), TextStyles::body, taskLabelSecondary, empty);
  emptyText->setAlignment(Qt::AlignHCenter);
  TaskCardLine* addOnEmpty = addLine(s.taskCalendarAddOnDay(), u"calendar-add-on-empty-day"_s, empty);
  addOnEmpty->setOnTap([self] {
    if (self) self->addOnSelected();
  });
  emptyLayout->addWidget(emptyIcon, 0, Qt::AlignHCenter);
  emptyLayout->addWidget(emptyText);
  emptyLayout->addWidget(addOnEmpty, 0, Qt::AlignHCenter);
  emptyLayout->addStretch(1);
  return empty;
}

QWidget* TasksCalendarScreen::buildAgendaPage() {
  const TasksSubscreensStrings s = TasksSubscreensStrings::of(this);
  QPointer<TasksCalendarScreen> self(this);
  auto* agendaPage = new QWidget(body_);
  auto* agendaLayout = new QVBoxLayout(agendaPage);
  agendaLayout->setContentsMargins(0, 0, 0, 24);
  agendaLayout->setSpacing(4);
  agenda_ = new TaskListView(agendaPage);
  agenda_->setObjectName(u"calendar-agenda"_s);
  connect(agenda_, &TaskListView::taskOpened, this, [this](const Task& task) {
    if (task.serverId)
      foundation::spawn(openCalendarTask(&scope_.container(), QPointer<QWidget>(this), *task.serverId),
                        kTasksUiArea);
  });
  addOnDay_ = addLine(s.taskCalendarAddOnDay(), u"calendar-add-on-day"_s, agendaPage);
  static_cast<TaskCardLine*>(addOnDay_)->setOnTap([self] {
    if (self) self->addOnSelected();
  });
  agendaLayout->addWidget(agenda_, 1);
  agendaLayout->addWidget(addOnDay_);
  agendaLayout->addStretch(0);
  return agendaPage;
}

QDate TasksCalendarScreen::today() const {
  return scope_.read(foundation::clockProvider)->now().toLocal().date();
}

void TasksCalendarScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgPrimary);
}

QString TasksCalendarScreen::spokenTasksOn(QDate day) const {
  const foundation::DateTime at = calendarMidnight(day);
  const int total = int(calendar_.tasksOn(at).size());
  if (total == 0) return {};
  return taskDaySummary(TasksStrings::of(this), TasksScreensStrings::of(this), total,
                        calendar_.overdueOn(at));
}

QList<QColor> TasksCalendarScreen::markersFor(QDate day) const {
  const foundation::DateTime at = calendarMidnight(day);
  if (!calendar_.hasTasks(at)) return {};
  return {calendar_.hasOverdue(at) ? colors(this).warning : colors(this).accent};
}

void TasksCalendarScreen::selectDay(QDate day) {
  selectedDay_ = day;
  if (day.month() != visibleMonth_.month() || day.year() != visibleMonth_.year())
    visibleMonth_ = QDate(day.year(), day.month(), 1);
  render();
}

void TasksCalendarScreen::shiftMonth(int delta) {
  visibleMonth_ = visibleMonth_.addMonths(delta);
  render();
}

void TasksCalendarScreen::goToday() {
  const QDate now = today();
  selectedDay_ = now;
  visibleMonth_ = QDate(now.year(), now.month(), 1);
  render();
}

void TasksCalendarScreen::render() {
  grid_->setMonth(calendarMidnight(visibleMonth_));
  grid_->setSelectedDay(calendarMidnight(selectedDay_));
  grid_->update();
  const QString localeName = textsLocaleName(this);
  header_->setText(upperFirst(SkeletonDateFormat(u"MMMMEEEEd"_s, localeName).format(selectedDay_)));
  // A reader hears which list it is in (the screen and the day above it), not only "list".
  agenda_->listView()->setAccessibleName(TasksScreensStrings::of(this).tasksHubCalendar() + u", "_s +
                                         header_->text());
  const QList<Task> tasks = calendar_.tasksOn(calendarMidnight(selectedDay_));
  body_->setCurrentIndex(tasks.isEmpty() ? 0 : 1);
  QList<TaskListItem> items;
  for (const Task& task : tasks) items << TaskListItem::ofRow(TaskRowData{.task = task});
  agenda_->setItems(items, calendar_.now);
  fitAgenda();
}

void TasksCalendarScreen::fitAgenda() {
  // The add line follows the last row: the agenda is as tall as its rows, and scrolls only beyond the space.
  const QList<TaskListItem>& items = agenda_->items();
  agenda_->setMaximumHeight(QWIDGETSIZE_MAX);
  if (items.isEmpty()) return;
  const std::optional<QRectF> last = agenda_->listView()->rowRect(items.last().key());
  const std::optional<QRectF> first = agenda_->listView()->rowRect(items.first().key());
  if (!last || !first) return;
  agenda_->setMaximumHeight(int(std::ceil(last->bottom() - first->top())) + 8);
}

void TasksCalendarScreen::addOnSelected() {
  const foundation::DateTime dueAt = taskDueAtWorkdayEnd(calendarMidnight(selectedDay_));
  TaskCreateSheetArgs args;
  args.initialDueAt = dueAt;
  args.initialDueLabel =
      SkeletonDateFormat(u"MMMMd"_s, textsLocaleName(this)).format(dueAt.toLocal().toQDateTime());
  foundation::spawn(showTaskCreateSheet(QPointer<QWidget>(this), &scope_.container(), args), kTasksUiArea);
}

}  // namespace halvoren
