#include "app/features/tasks/presentation/task_card_actions.h"

#include "app/features/tasks/domain/task_statuses.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

bool hasTaskRole(const TaskDetail& d) { return d.roleDo || d.roleHelp || d.roleDelegated; }

}  // namespace

std::optional<TaskPrimaryAction> resolveTaskPrimaryAction(const TaskDetail& d) {
  using Kind = TaskPrimaryAction::Kind;
  if (!hasTaskRole(d)) return std::nullopt;
  if (d.status == u"NEW"_s) return TaskPrimaryAction{Kind::start, u"START"_s, true, false};
  if (d.status == u"IN_PROGRESS"_s) {
    if (d.needsAcceptance) return TaskPrimaryAction{Kind::sendForReview, std::nullopt, true, false};
    return TaskPrimaryAction{Kind::complete, u"COMPLETE"_s, true, false};
  }
  if (d.status == u"PENDING_REVIEW"_s) {
    if (d.roleDelegated) return TaskPrimaryAction{Kind::accept, std::nullopt, true, true};
    return TaskPrimaryAction{Kind::awaitingReview, std::nullopt, false, false};
  }
  if (d.status == u"DEFERRED"_s) return TaskPrimaryAction{Kind::resume, u"RESUME"_s, true, false};
  return std::nullopt;
}

QString taskPrimaryActionLabel(const TasksScreensStrings& s, TaskPrimaryAction::Kind kind) {
  using Kind = TaskPrimaryAction::Kind;
  switch (kind) {
    case Kind::start:
      return s.tasksCardPrimaryStart();
    case Kind::sendForReview:
      return s.tasksCardPrimarySendForReview();
    case Kind::complete:
      return s.tasksCardPrimaryDone();
    case Kind::accept:
      return s.tasksCardPrimaryAccept();
    case Kind::awaitingReview:
      return s.tasksCardPrimaryAwaitingReview();
    case Kind::resume:
      return s.tasksCardPrimaryResume();
  }
  return {};
}

QList<TaskCardMenuItem> taskCardMenuItems(const TaskDetail& d) {
  QList<TaskCardMenuItem> items;
  if (d.roleDelegated || d.roleDo) items << TaskCardMenuItem::edit;
  if (!hasTaskRole(d)) return items;
  items << TaskCardMenuItem::handOver;
  const bool terminal = TaskStatuses::isTerminal(d.status);
  if (!terminal && d.status != u"DEFERRED"_s) items << TaskCardMenuItem::defer;
  if (d.status == u"DEFERRED"_s) items << TaskCardMenuItem::resume;
  if (d.roleDelegated && terminal) items << TaskCardMenuItem::reopen;
  if (d.roleDelegated) items << TaskCardMenuItem::remove;
  return items;
}

QString taskCardMenuLabel(const TasksScreensStrings& s, TaskCardMenuItem item) {
  switch (item) {
    case TaskCardMenuItem::edit:
      return s.tasksCardMenuEdit();
    case TaskCardMenuItem::handOver:
      return s.tasksCardMenuHandOver();
    case TaskCardMenuItem::defer:
      return s.tasksCardMenuDefer();
    case TaskCardMenuItem::resume:
      return s.tasksCardMenuResume();
    case TaskCardMenuItem::reopen:
      return s.tasksCardMenuReopen();
    case TaskCardMenuItem::remove:
      return s.tasksCardMenuDelete();
  }
  return {};
}

std::optional<QString> taskCardMenuStatusAction(TaskCardMenuItem item) {
  switch (item) {
    case TaskCardMenuItem::defer:
      return u"DEFER"_s;
    case TaskCardMenuItem::resume:
      return u"RESUME"_s;
    case TaskCardMenuItem::reopen:
      return u"REOPEN"_s;
    default:
      return std::nullopt;
  }
}

}  // namespace halvoren
