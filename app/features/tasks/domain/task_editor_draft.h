// TaskEditorDraft: what the quick create sheet hands to the full task editor when it is expanded: the values
// a new task starts with. It travels as the navigation's extra object of "/tasks/create" (as
// std::shared_ptr<const TaskEditorDraft>) and is never stored; any other extra means no draft.
//
//   auto draft = std::make_shared<const TaskEditorDraft>(TaskEditorDraft{.title = u"Chairs"_s});
//   router->push(u"/tasks/create"_s, std::any(draft));
//
// A value type. It sits with the domain values so that the quick create sheet can build one.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TaskEditorDraft {
  QString title;  // already trimmed
  std::optional<qint64> assigneeId;
  std::optional<QString> assigneeName;
  std::optional<foundation::DateTime> dueAt;  // local
  std::optional<QString> dueLabel;
  std::optional<qint64> projectId;
  std::optional<QString> projectName;
  std::optional<QString> description;
  std::optional<QString> priority;  // "LOW" or "HIGH"; none is "NORMAL"
  bool needsAcceptance = false;
  QList<QString> checklist;
  QList<qint64> tagIds;
  std::optional<QString> scopeType;
  std::optional<qint64> scopeId;

  bool operator==(const TaskEditorDraft&) const = default;
};

// The name the route guards know the draft by.
inline const QString kTaskEditorDraftExtraType = QStringLiteral("TaskEditorDraft");

}  // namespace halvoren
