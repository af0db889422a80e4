// The read-mostly sections of the task card, each built afresh from the task and what the card looked up:
// the header (title, status and pills), due, people, a text section (description, result), the checklist,
// the subtasks, where, history and the footer line; and the texts they are made of, as pure functions.
//
//   layout->addWidget(taskCardHeader(detail, overdue, parent));
//   if (QWidget* where = taskCardWhereSection(detail, lookups, callbacks, parent)) layout->addWidget(where);
//
// A section that has nothing to show returns null. Names that are not known yet fall back to "#" and the
// id. UI thread only (the widgets); the text functions are pure.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/core/storage/db/tables/app_task_links.h"
#include "app/core/storage/db/tables/app_task_participants.h"
#include "app/features/tasks/domain/task.h"
#include "app/features/tasks/domain/task_checklist_item.h"
#include "app/features/tasks/domain/task_detail.h"
#include "app/l10n/tasks_card_strings.h"
#include "halvoren_api/model/tasks_models.h"

#include "foundation/reactive/async_value.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

// What the card looked up about the task besides its detail; each list is empty while it loads.
struct TaskCardLookups {
  QList<TaskParticipantEntity> participants;
  QList<TaskChecklistItem> checklist;
  QList<Task> subtasks;
  QList<TaskLinkEntity> links;
  QHash<qint64, QString> memberNames;
  QHash<qint64, QString> projectNames;
  QHash<qint64, QString> tagNames;
  foundation::AsyncValue<QList<api::TaskActivityResponse>> activity;
  QString localeName;

  bool operator==(const TaskCardLookups&) const = default;
};

// What the sections' taps do; the card gives each.
struct TaskCardCallbacks {
  std::function<void(const QString& location)> open;
  std::function<void(const QString& itemId, bool isDone)> toggleItem;
  std::function<void(const QString& itemId)> deleteItem;
  std::function<void()> addItem;
  std::function<void()> addSubtask;
  // Builds the serving-rotation pill of the header; none: no pill.
  std::function<QWidget*(std::function<void()> onTap, QWidget* parent)> dutyPill;
  // Opens one person of the task (the author, or an assignee the user cannot change) by user id and name.
  std::function<void(qint64 userId, const QString& name)> openPerson;
};

// The people of a task from its participant rows, falling back to the detail's creator and assignee.
struct TaskCardPeople {
  std::optional<qint64> assigneeId;
  std::optional<qint64> authorId;
  QList<qint64> helperIds;
  QList<qint64> watcherIds;
};
TaskCardPeople taskCardPeopleOf(const TaskDetail& detail, const QList<TaskParticipantEntity>& participants);

// The display names of the member directory by user id.
QHash<qint64, QString> taskMemberNamesOf(const QHash<qint64, PickerPerson>& directory);
// The names of `ids` joined by ", ", "#" and the id for an unknown one; `placeholder` for none.
QString taskPeopleNames(const QList<qint64>& ids, const QHash<qint64, QString>& names,
                        const QString& placeholder);
// "December 5, 18:00": the "MMMMd" and "Hm" skeletons of the locale.
QString taskCardDueText(const QString& localeName, const foundation::DateTime& dueAt);
QString taskActivityLabel(const TasksCardStrings& strings, const QString& kind);
// When an entry happened, in local time: "Mar 5 14:03" (the "MMMd" and "Hm" skeletons).
QString taskActivityTime(const foundation::DateTime& at, const QString& localeName);
// One history entry: its wording and, at the end, when it happened. Not tappable.
QWidget* taskActivityRow(const TasksCardStrings& strings, const api::TaskActivityResponse& entry,
                         const QString& localeName, QWidget* parent);
QString taskCardFooterText(const TasksCardStrings& strings, const TaskDetail& detail,
                           const QHash<qint64, QString>& memberNames, const QString& localeName);

QWidget* taskCardHeader(const TaskDetail& detail, bool overdue, const TaskCardCallbacks& callbacks,
                        QWidget* parent);
QWidget* taskCardDueSection(const TaskDetail& detail, bool overdue, const QString& localeName,
                            QWidget* parent);
QWidget* taskCardPeopleSection(const TaskDetail& detail, const TaskCardLookups& lookups,
                               const TaskCardCallbacks& callbacks, QWidget* parent);
QWidget* taskCardTextSection(const QString& title, const QString& text, const QString& key, QWidget* parent);
// Null when the list is empty and the user may not add items.
QWidget* taskCardChecklistSection(const TaskDetail& detail, const QList<TaskChecklistItem>& items,
                                  const TaskCardCallbacks& callbacks, QWidget* parent);
QWidget* taskCardSubtasksSection(const TaskDetail& detail, const QList<Task>& subtasks,
                                 const TaskCardCallbacks& callbacks, QWidget* parent);
// Null without any row.
QWidget* taskCardWhereSection(const TaskDetail& detail, const TaskCardLookups& lookups,
                              const TaskCardCallbacks& callbacks, QWidget* parent);
// Null without a server id.
QWidget* taskCardHistorySection(const TaskDetail& detail, const TaskCardLookups& lookups,
                                const TaskCardCallbacks& callbacks, QWidget* parent);
QWidget* taskCardFooter(const TaskDetail& detail, const TaskCardLookups& lookups, QWidget* parent);

}  // namespace halvoren
