// TaskPreset: a saved set of values for a new task (a task template without recurrence on the server), with
// its cache form and the due-date arithmetic of applying and saving a preset. TaskPresetDraft holds the
// values of the preset form.
//
//   const std::optional<QList<TaskPreset>> cached = TaskPreset::decodeList(kvText);   // none when damaged
//   const auto due = TaskPreset::dueDateFromOffset(now, preset.dueOffsetMinutes);    // whole days: 18:00
//   const int days = TaskPreset::approxDays(2160);                                    // 2
//
// toJson writes the optional values only when set and the lists only when not empty; fromJson reads numbers
// leniently (truncated) and throws TaskPresetFormatException for a value of the wrong type. Days are local
// calendar days (task_days.h). A value type; any thread.
#pragma once

#include "foundation/async/error.h"
#include "foundation/json/json.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/model/task_templates_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class TaskPresetFormatException : public Error {
 public:
  using Error::Error;
};

struct TaskPresetDraft {
  QString title;
  std::optional<QString> description;
  QString priority = QStringLiteral("NORMAL");
  std::optional<qint64> dueOffsetMinutes;
  std::optional<qint64> fixedAssigneeId;
  std::optional<qint64> projectId;
  bool needsAcceptance = false;
  QList<QString> checklist;
  QList<qint64> tagIds;

  bool operator==(const TaskPresetDraft&) const = default;
};

struct TaskPreset {
  qint64 id = 0;
  QString title;
  std::optional<QString> description;
  QString priority = QStringLiteral("NORMAL");
  std::optional<qint64> dueOffsetMinutes;
  std::optional<qint64> fixedAssigneeId;
  std::optional<qint64> projectId;
  bool needsAcceptance = false;
  QList<QString> checklist;
  QList<qint64> tagIds;

  static TaskPreset fromTemplate(const api::TaskTemplateResponse& response);
  static TaskPreset fromJson(const foundation::Json& json);
  foundation::Json toJson() const;

  static QString encodeList(const QList<TaskPreset>& presets);
  // None when the text is not JSON, not an array, or an element does not fit.
  static std::optional<QList<TaskPreset>> decodeList(const QString& text);

  // Minutes as whole days for labels: rounded half away from zero, at least 1.
  static qint64 approxDays(qint64 minutes);
  // Whole days (a positive multiple of 1440) give 18:00 local on that day; other offsets count from now.
  static std::optional<foundation::DateTime> dueDateFromOffset(const foundation::DateTime& now,
                                                               std::optional<qint64> offsetMinutes);
  // Whole calendar days to the due date times 1440; 1440 when that is below one day.
  static std::optional<qint64> offsetFromDueDate(const foundation::DateTime& now,
                                                 const std::optional<foundation::DateTime>& dueAt);

  bool operator==(const TaskPreset&) const = default;
};

}  // namespace halvoren
