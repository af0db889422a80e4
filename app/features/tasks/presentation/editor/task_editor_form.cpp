#include "app/features/tasks/presentation/editor/task_editor_form.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

void appendOnce(QList<qint64>& ids, qint64 id) {
  if (!ids.contains(id)) ids.append(id);
}

Json utcIsoOf(const foundation::DateTime& moment) {
  const foundation::DateTime utc =
      foundation::DateTime::fromMillisecondsSinceEpoch(moment.millisecondsSinceEpoch(),
                                                       /*isUtc=*/true);
  return utc.toIso8601String().toStdString();
}

}  // namespace

TaskEditorForm TaskEditorForm::fromDraft(const TaskEditorDraft& draft) {
  TaskEditorForm form;
  form.title = draft.title;
  form.description = draft.description.value_or(QString());
  if (draft.assigneeId)
    form.assignee = PickerPerson{.id = *draft.assigneeId, .name = draft.assigneeName.value_or(QString())};
  form.dueAt = draft.dueAt;
  form.dueLabel = draft.dueLabel;
  form.projectId = draft.projectId;
  form.projectName = draft.projectName;
  form.priority = draft.priority.value_or(u"NORMAL"_s);
  form.needsAcceptance = draft.needsAcceptance;
  for (qint64 id : draft.tagIds) appendOnce(form.tagIds, id);
  form.checklist = draft.checklist;
  return form;
}

TaskEditorForm TaskEditorForm::fromTask(const TaskDetail& task,
                                        const QList<TaskParticipantEntity>& participants,
                                        const std::optional<QHash<qint64, QString>>& projectNames,
                                        const std::function<QString(const foundation::DateTime&)>& dueLabel) {
  TaskEditorForm form;
  for (const TaskParticipantEntity& p : participants) {
    if (p.role == u"CO_EXECUTOR"_s) appendOnce(form.helperIds, p.userId);
    if (p.role == u"OBSERVER"_s) appendOnce(form.watcherIds, p.userId);
  }
  form.title = task.title;
  form.description = task.description.value_or(QString());
  if (task.assigneeId) form.assignee = PickerPerson{.id = *task.assigneeId};
  form.dueAt = task.dueAt;
  if (task.dueAt && dueLabel) form.dueLabel = dueLabel(*task.dueAt);
  form.projectId = task.projectId;
  if (task.projectId && projectNames) {
    const auto it = projectNames->constFind(*task.projectId);
    if (it != projectNames->cend()) form.projectName = *it;
  }
  form.priority = task.priority.isEmpty() ? u"NORMAL"_s : task.priority;
  form.needsAcceptance = task.needsAcceptance;
  form.isConfidential = task.isConfidential;
  for (qint64 id : task.tagIds) appendOnce(form.tagIds, id);
  return form;
}

TaskEditorSeed TaskEditorSeed::of(const TaskEditorForm& form) {
  TaskEditorSeed seed;
  seed.title = form.title;
  seed.description = form.description;
  if (form.assignee) seed.assigneeId = form.assignee->id;
  seed.helperIds = form.helperIds;
  seed.watcherIds = form.watcherIds;
  seed.dueAt = form.dueAt;
  seed.projectId = form.projectId;
  seed.priority = form.priority;
  seed.needsAcceptance = form.needsAcceptance;
  seed.isConfidential = form.isConfidential;
  seed.tagIds = form.tagIds;
  return seed;
}

bool taskEditorShowsOptionsAtStart(const TaskEditorForm& form) {
  return !form.tagIds.isEmpty() || form.needsAcceptance || form.priority != u"NORMAL"_s;
}

bool taskEditorSameIds(const QList<qint64>& a, const QList<qint64>& b) {
  return QSet<qint64>(a.cbegin(), a.cend()) == QSet<qint64>(b.cbegin(), b.cend());
}

Json taskEditorPatch(const TaskEditorForm& form, const TaskEditorSeed& seed) {
  Json patch = Json::object();
  const QString title = form.title.trimmed();
  if (title != seed.title) patch["title"] = title.toStdString();
  const QString description = form.description.trimmed();
  if (description != seed.description) patch["description"] = description.toStdString();
  if (form.priority != seed.priority) patch["priority"] = form.priority.toStdString();
  const auto millisOf = [](const std::optional<foundation::DateTime>& d) {
    return d ? std::optional<qint64>(d->millisecondsSinceEpoch()) : std::nullopt;
  };
  if (millisOf(form.dueAt) != millisOf(seed.dueAt))
    patch["dueAt"] = form.dueAt ? utcIsoOf(*form.dueAt) : Json();
  if (form.projectId != seed.projectId) patch["projectId"] = form.projectId ? Json(*form.projectId) : Json();
  if (form.needsAcceptance != seed.needsAcceptance) patch["needsAcceptance"] = form.needsAcceptance;
  if (form.isConfidential != seed.isConfidential) patch["isConfidential"] = form.isConfidential;
  return patch;
}

QList<QString> taskEditorChecklistToSave(const QList<QString>& items, const QString& input) {
  QList<QString> all = items;
  const QString typed = input.trimmed();
  if (!typed.isEmpty()) all.append(typed);
  return all;
}

TaskCreation taskEditorCreation(const TaskEditorForm& form, std::optional<QString> scopeType,
                                std::optional<qint64> scopeId) {
  TaskCreation c;
  c.title = form.title.trimmed();
  if (form.assignee) c.assigneeId = form.assignee->id;
  const QString description = form.description.trimmed();
  if (!description.isEmpty()) c.description = description;
  c.dueAt = form.dueAt;
  c.needsAcceptance = form.needsAcceptance;
  if (form.priority != u"NORMAL"_s) c.priority = form.priority;
  c.projectId = form.projectId;
  c.scopeType = std::move(scopeType);
  c.scopeId = scopeId;
  c.isConfidential = form.isConfidential;
  c.coExecutorIds = form.helperIds;
  c.observerIds = form.watcherIds;
  return c;
}

TaskPresetDraft taskEditorPresetDraft(const TaskEditorForm& form, const QString& name,
                                      const foundation::DateTime& now) {
  TaskPresetDraft d;
  d.title = name;
  const QString description = form.description.trimmed();
  if (!description.isEmpty()) d.description = description;
  d.priority = form.priority;
  d.dueOffsetMinutes = TaskPreset::offsetFromDueDate(now, form.dueAt);
  if (form.assignee) d.fixedAssigneeId = form.assignee->id;
  d.projectId = form.projectId;
  d.needsAcceptance = form.needsAcceptance;
  d.tagIds = form.tagIds;
  return d;
}

QString taskEditorAssigneeLabel(const TasksEditorStrings& strings,
                                const std::optional<PickerPerson>& assignee,
                                const QHash<qint64, PickerPerson>& directory) {
  if (!assignee) return strings.taskEditorUnassigned();
  const auto it = directory.constFind(assignee->id);
  if (it != directory.cend()) return it->name;
  if (!assignee->name.isEmpty()) return assignee->name;
  return u"#"_s + QString::number(assignee->id);
}

QString taskEditorDueLabel(const TasksEditorStrings& strings, const std::optional<QString>& dueLabel) {
  return dueLabel ? *dueLabel : strings.taskEditorNoDue();
}

QString taskEditorProjectLabel(const TasksEditorStrings& strings, std::optional<qint64> projectId,
                               const std::optional<QString>& storedName,
                               const std::optional<QHash<qint64, QString>>& projectNames) {
  if (!projectId) return strings.taskEditorNoProject();
  if (projectNames) {
    const auto it = projectNames->constFind(*projectId);
    if (it != projectNames->cend()) return *it;
  }
  if (storedName) return *storedName;
  if (!projectNames) return u"\u2026"_s;
  return strings.taskEditorProjectUnavailable();
}

QString taskEditorPeopleLabel(const TasksEditorStrings& strings, const QList<qint64>& ids,
                              const QHash<qint64, PickerPerson>& directory) {
  if (ids.isEmpty()) return strings.taskEditorNobody();
  QStringList names;
  for (qint64 id : ids.mid(0, 3)) {
    const auto it = directory.constFind(id);
    names << (it != directory.cend() ? it->name : u"#"_s + QString::number(id));
  }
  return names.join(u", "_s);
}

}  // namespace halvoren
