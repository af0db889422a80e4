// TaskEditorForm: the values of the full task editor, and the rules that turn them into writes: filling the
// form from a draft or from the stored task, the texts of its rows, the patch of an edit (only the keys
// whose value differs from what the form was filled with), the creation of a new task and the preset saved
// from it.
//
//   TaskEditorForm form = TaskEditorForm::fromDraft(draft);
//   const TaskEditorSeed seed = TaskEditorSeed::of(edited);            // edit mode, once filled
//   const foundation::Json patch = taskEditorPatch(edited, seed);      // {} when nothing changed
//
// In the patch a removed due date is "dueAt": null and a changed project is "projectId" (null for none), so
// that neither change is lost on the way. Sets of ids keep insertion order. Values and pure functions; any
// thread.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/core/storage/db/tables/app_task_participants.h"
#include "app/features/tasks/data/task_creation.h"
#include "app/features/tasks/domain/task_detail.h"
#include "app/features/tasks/domain/task_editor_draft.h"
#include "app/features/tasks/domain/task_preset.h"
#include "app/l10n/tasks_editor_strings.h"

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

struct TaskEditorForm {
  QString title;
  QString description;
  QList<QString> checklist;
  std::optional<PickerPerson> assignee;
  QList<qint64> helperIds;
  QList<qint64> watcherIds;
  std::optional<foundation::DateTime> dueAt;
  std::optional<QString> dueLabel;
  std::optional<qint64> projectId;
  std::optional<QString> projectName;
  QString priority = QStringLiteral("NORMAL");
  bool needsAcceptance = false;
  bool isConfidential = false;
  QList<qint64> tagIds;

  static TaskEditorForm fromDraft(const TaskEditorDraft& draft);
  // `dueLabel` names a due moment; `projectNames` are the names known now (none: not read yet).
  static TaskEditorForm fromTask(const TaskDetail& task, const QList<TaskParticipantEntity>& participants,
                                 const std::optional<QHash<qint64, QString>>& projectNames,
                                 const std::function<QString(const foundation::DateTime&)>& dueLabel);

  bool operator==(const TaskEditorForm&) const = default;
};

// What an edit is compared with: the values as the form was filled.
struct TaskEditorSeed {
  QString title;
  QString description;
  std::optional<qint64> assigneeId;
  QList<qint64> helperIds;
  QList<qint64> watcherIds;
  std::optional<foundation::DateTime> dueAt;
  std::optional<qint64> projectId;
  QString priority;
  bool needsAcceptance = false;
  bool isConfidential = false;
  QList<qint64> tagIds;

  static TaskEditorSeed of(const TaskEditorForm& form);
  bool operator==(const TaskEditorSeed&) const = default;
};

// A draft with tags, review on or a priority other than "NORMAL" opens with the options shown.
bool taskEditorShowsOptionsAtStart(const TaskEditorForm& form);

// The same elements, whatever their order.
bool taskEditorSameIds(const QList<qint64>& a, const QList<qint64>& b);

// The changed keys, in the order title, description, priority, dueAt, projectId, needsAcceptance,
// isConfidential; texts trimmed; a due moment as UTC ISO text with milliseconds and "Z".
foundation::Json taskEditorPatch(const TaskEditorForm& form, const TaskEditorSeed& seed);

// The checklist to save: the items, then the input's trimmed text when it is not empty.
QList<QString> taskEditorChecklistToSave(const QList<QString>& items, const QString& input);

TaskCreation taskEditorCreation(const TaskEditorForm& form, std::optional<QString> scopeType,
                                std::optional<qint64> scopeId);

TaskPresetDraft taskEditorPresetDraft(const TaskEditorForm& form, const QString& name,
                                      const foundation::DateTime& now);

// Row texts.
QString taskEditorAssigneeLabel(const TasksEditorStrings& strings,
                                const std::optional<PickerPerson>& assignee,
                                const QHash<qint64, PickerPerson>& directory);
QString taskEditorDueLabel(const TasksEditorStrings& strings, const std::optional<QString>& dueLabel);
QString taskEditorProjectLabel(const TasksEditorStrings& strings, std::optional<qint64> projectId,
                               const std::optional<QString>& storedName,
                               const std::optional<QHash<qint64, QString>>& projectNames);
// "None", or the names of the first three ids joined by ", " ("#" + id for someone not in the directory).
QString taskEditorPeopleLabel(const TasksEditorStrings& strings, const QList<qint64>& ids,
                              const QHash<qint64, PickerPerson>& directory);

}  // namespace halvoren
