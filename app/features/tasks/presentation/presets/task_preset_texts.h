// The short texts of the preset screens: a preset's one-line summary on the presets list ("High · due in
// 2 d · checklist: 3", "Title only"), the label of a due offset in the preset form ("In a day", "In 5 d",
// "No due date") and the toast of a preset change the server refused.
//
//   row->setSubtitle(taskPresetSummary(TasksEditorStrings::of(this), preset));
//   const QString label = taskPresetOffsetLabel(strings, 2880);          // "In 2 d"
//   const QString failed = taskPresetFailureText(strings, online, e.message());
//
// Days are TaskPreset::approxDays of the minutes. Pure functions; any thread.
#pragma once

#include "app/features/tasks/domain/task_preset.h"
#include "app/l10n/tasks_editor_strings.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

QString taskPresetSummary(const TasksEditorStrings& strings, const TaskPreset& preset);

// The label of one due offset option; none is "No due date".
QString taskPresetOffsetLabel(const TasksEditorStrings& strings, std::optional<qint64> offsetMinutes);

// Offline: the connection text whatever the server said; online: the server's message, else the generic one.
QString taskPresetFailureText(const TasksEditorStrings& strings, bool online,
                              const std::optional<QString>& message);

}  // namespace halvoren
