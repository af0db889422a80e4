#include "app/features/tasks/presentation/task_participants_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/tasks/application/task_card_providers.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/domain/task_statuses.h"
#include "app/features/tasks/presentation/task_card_sections.h"
#include "app/features/tasks/presentation/task_people_pickers.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_screen_writes.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"
#include "app/l10n/tasks_card_strings.h"
#include "app/l10n/tasks_subscreens_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kParticipantsUnavailableGlyph = 0xE4E2;
constexpr int kParticipantsColumnWidth = 720;

QList<qint64> participantIdsOf(const std::optional<qint64>& id) {
  return id ? QList<qint64>{*id} : QList<qint64>{};
}

bool sameIdSet(const QList<qint64>& a, const QList<qint64>& b) {
  return QSet<qint64>(a.cbegin(), a.cend()) == QSet<qint64>(b.cbegin(), b.cend());
}

void appendIdOnce(QList<qint64>& ids, qint64 id) {
  if (!ids.contains(id)) ids.append(id);
}

}  // namespace

TaskParticipantsRoster taskParticipantsRosterOf(const TaskDetail& task,
                                                const QList<TaskParticipantEntity>& participants) {
  TaskParticipantsRoster roster;
  bool assigneeRow = false;
  for (const TaskParticipantEntity& p : participants) {
    if (p.role == u"ASSIGNEE"_s) {
      roster.assigneeId = p.userId;
      assigneeRow = true;
    } else if (p.role == u"CO_EXECUTOR"_s) {
      appendIdOnce(roster.helperIds, p.userId);
    } else if (p.role == u"OBSERVER"_s) {
      appendIdOnce(roster.watcherIds, p.userId);
    }
  }
  if (!assigneeRow) roster.assigneeId = task.assigneeId;
  return roster;
}

bool taskMayChangeAssignee(const TaskDetail& task) {
  return (task.roleDo || task.roleHelp || task.roleDelegated) && !TaskStatuses::isTerminal(task.status);
}

bool taskMayChangeHelpers(const TaskDetail& task) { return task.roleDelegated || task.roleDo; }

TaskParticipantsRoster withTaskAssignee(TaskParticipantsRoster roster, qint64 assigneeId) {
  roster.assigneeId = assigneeId;
  roster.helperIds.removeAll(assigneeId);
  roster.watcherIds.removeAll(assigneeId);
  return roster;
}

bool taskRosterChanged(const TaskParticipantsRoster& seed, const TaskParticipantsRoster& now) {
  return !sameIdSet(seed.helperIds, now.helperIds) || !sameIdSet(seed.watcherIds, now.watcherIds);
}

TaskParticipantsScreen::TaskParticipantsScreen(foundation::ProviderContainer& container, qint64 taskId,
                                               QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      taskId_(taskId),
      localKey_(u"s:"_s + QString::number(taskId)) {
  setObjectName(u"task-participants"_s);
  const TasksCardStrings card = TasksCardStrings::of(this);
  const TasksSubscreensStrings s = TasksSubscreensStrings::of(this);
  auto* topBar = new HalvorenTopBar(s.taskParticipantsTitle(), this);
  auto* back = new AuthTopBarIconButton(Icons::caretLeft, card.taskCardBack());
  back->setObjectName(u"task-participants-back"_s);
  QPointer<TaskParticipantsScreen> self(this);
  back->setOnTap([self] {
    if (self)
      foundation::spawn(
          BackNavigation::popOrGo(self->scope_.container(), self, AppRoutes::taskPath(self->taskId_)),
          kTasksUiArea);
  });
  topBar->setLeading(back);

  stack_ = new QStackedWidget(this);
  auto* unavailable = new TasksEmptyState(kParticipantsUnavailableGlyph, card.taskCardUnavailableTitle(),
                                          card.taskCardUnavailableSubtitle(), std::nullopt, {}, stack_);
  unavailable->setObjectName(u"task-participants-unavailable"_s);
  // Room under the button for its shadow.
  const ScrollPage page = makeScrollPage(
      stack_, {.maxWidth = kParticipantsColumnWidth, .margins = {16, 16, 16, 24}, .spacing = 20});
  QScrollArea* scroll = page.area;
  QWidget* column = page.column;
  QVBoxLayout* columnLayout = page.layout;
  assigneeRow_ = new HalvorenFormRow(card.taskCardAssignee());
  assigneeRow_->setObjectName(u"task-participants-assignee"_s);
  helpersRow_ = new HalvorenFormRow(card.taskCardHelpers());
  helpersRow_->setObjectName(u"task-participants-helpers"_s);
  watchersRow_ = new HalvorenFormRow(card.taskCardWatchers());
  watchersRow_->setObjectName(u"task-participants-observers"_s);
  columnLayout->addWidget(new HalvorenFormCard({assigneeRow_, helpersRow_, watchersRow_}, column));
  save_ = new PrimaryButton(s.taskParticipantsSave(), column);
  save_->setObjectName(u"task-participants-save"_s);
  save_->setFixedHeight(52);
  columnLayout->addWidget(save_);
  columnLayout->addSpacing(24);
  columnLayout->addStretch(1);
  stack_->addWidget(unavailable);
  stack_->addWidget(scroll);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topBar);
  layout->addWidget(stack_, 1);

  scope_.watch(taskMemberDirectoryProvider,
               [this](const foundation::AsyncValue<QHash<qint64, PickerPerson>>& v) {
                 names_ = taskMemberNamesOf(v.hasValue() ? *v.value() : QHash<qint64, PickerPerson>());
                 render();
               });
  scope_.watch(taskCardParticipantsProvider(localKey_),
               [this](const foundation::AsyncValue<QList<TaskParticipantEntity>>& v) {
                 if (v.hasValue()) participants_ = *v.value();
                 render();
               });
  scope_.watch(taskCardDetailProvider(localKey_),
               [this](const foundation::AsyncValue<std::optional<TaskDetail>>& v) {
                 task_ = v.hasValue() ? *v.value() : std::nullopt;
                 render();
               });
  render();
}

TaskParticipantsScreen::~TaskParticipantsScreen() = default;

void TaskParticipantsScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

bool TaskParticipantsScreen::dirty() const {
  return taskRosterChanged(seed_, roster_) || roster_.assigneeId != seed_.assigneeId;
}

void TaskParticipantsScreen::pickAssignee(const PickerPerson& person) {
  roster_ = withTaskAssignee(roster_, person.id);
  render();
}

void TaskParticipantsScreen::setHelpers(QList<qint64> ids) {
  roster_.helperIds = std::move(ids);
  render();
}

void TaskParticipantsScreen::setWatchers(QList<qint64> ids) {
  roster_.watcherIds = std::move(ids);
  render();
}

void TaskParticipantsScreen::render() {
  if (!task_) {
    stack_->setCurrentIndex(0);
    return;
  }
  stack_->setCurrentIndex(1);
  if (!seeded_ && participants_) {
    seed_ = taskParticipantsRosterOf(*task_, *participants_);
    roster_ = seed_;
    seeded_ = true;
  }
  const TasksCardStrings card = TasksCardStrings::of(this);
  assigneeRow_->setValue(
      taskPeopleNames(participantIdsOf(roster_.assigneeId), names_, card.taskCardUnassigned()));
  helpersRow_->setValue(taskPeopleNames(roster_.helperIds, names_, card.taskCardNobody()));
  watchersRow_->setValue(taskPeopleNames(roster_.watcherIds, names_, card.taskCardNobody()));
  QPointer<TaskParticipantsScreen> self(this);
  const bool assigneeOpen = taskMayChangeAssignee(*task_);
  const bool rosterOpen = taskMayChangeHelpers(*task_);
  assigneeRow_->setChevron(assigneeOpen);
  assigneeRow_->setOnTap(assigneeOpen ? std::function<void()>([self] {
    if (self) foundation::spawn(openAssigneePicker(self), kTasksUiArea);
  })
                                      : std::function<void()>());
  for (bool helpers : {true, false}) {
    HalvorenFormRow* row = helpers ? helpersRow_ : watchersRow_;
    row->setChevron(rosterOpen);
    row->setOnTap(rosterOpen ? std::function<void()>([self, helpers] {
      if (self) foundation::spawn(openSetPicker(self, helpers), kTasksUiArea);
    })
                             : std::function<void()>());
  }
  if (dirty() && !saving_) {
    save_->setOnPressed([self] {
      if (self) foundation::spawn(self->save(), kTasksUiArea);
    });
  } else {
    save_->setOnPressed({});
  }
}

QCoro::Task<> TaskParticipantsScreen::save() {
  if (!task_ || saving_ || !dirty()) co_return;
  QPointer<TaskParticipantsScreen> self(this);
  foundation::ProviderContainer* container = &scope_.container();
  const QString key = task_->localKey;
  const TaskParticipantsRoster seed = seed_;
  const TaskParticipantsRoster roster = roster_;
  saving_ = true;
  render();
  auto writes = container->read(taskScreenWritesProvider);
  std::exception_ptr failure;
  try {
    // The hand-over goes first, so the new assignee is set before the helpers and watchers are replaced.
    if (roster.assigneeId && roster.assigneeId != seed.assigneeId)
      co_await writes->delegate(key, *roster.assigneeId);
    if (taskRosterChanged(seed, roster))
      co_await writes->replaceParticipants(key, roster.helperIds, roster.watcherIds);
  } catch (...) {
    failure = std::current_exception();
  }
  if (self) {
    self->saving_ = false;
    self->render();
  }
  if (failure) std::rethrow_exception(failure);
  if (!self) co_return;
  showAppToast(self, TasksSubscreensStrings::of(self).taskParticipantsSaved());
  co_await BackNavigation::popOrGo(*container, self, AppRoutes::taskPath(self->taskId_));
}

QCoro::Task<> TaskParticipantsScreen::openAssigneePicker(QPointer<TaskParticipantsScreen> self) {
  if (!self) co_return;
  QPointer<QWidget> context(self.data());
  const std::optional<qint64> current = self->roster_.assigneeId;
  const QString title = TasksCardStrings::of(self).taskCardAssignee();
  const std::optional<PickerPerson> picked =
      co_await showTaskAssigneePicker(context, &self->scope_.container(), current, title);
  if (!self || !picked) co_return;
  self->pickAssignee(*picked);
}

QCoro::Task<> TaskParticipantsScreen::openSetPicker(QPointer<TaskParticipantsScreen> self, bool helpers) {
  if (!self) co_return;
  const TaskParticipantsRoster& r = self->roster_;
  const QList<qint64> chosen = helpers ? r.helperIds : r.watcherIds;
  const QList<qint64>& others = helpers ? r.watcherIds : r.helperIds;
  QSet<qint64> excluded(others.cbegin(), others.cend());
  if (r.assigneeId) excluded.insert(*r.assigneeId);
  const TasksCardStrings s = TasksCardStrings::of(self);
  const QString title = helpers ? s.taskCardHelpers() : s.taskCardWatchers();
  QPointer<QWidget> context(self.data());
  const std::optional<QList<qint64>> picked =
      co_await showTaskPeoplePicker(context, &self->scope_.container(), chosen, title, excluded);
  if (!self || !picked) co_return;
  if (helpers) {
    self->setHelpers(*picked);
  } else {
    self->setWatchers(*picked);
  }
}

}  // namespace halvoren
