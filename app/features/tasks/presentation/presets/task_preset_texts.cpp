#include "app/features/tasks/presentation/presets/task_preset_texts.h"

#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

QString taskPresetSummary(const TasksEditorStrings& strings, const TaskPreset& preset) {
  QStringList parts;
  if (preset.priority == u"LOW"_s) parts << strings.taskEditorPriorityLow();
  if (preset.priority == u"HIGH"_s) parts << strings.taskEditorPriorityHigh();
  if (preset.dueOffsetMinutes) {
    const qint64 minutes = *preset.dueOffsetMinutes;
    parts << (minutes >= 1440 ? strings.taskPresetSummaryDueIn(int(TaskPreset::approxDays(minutes)))
                              : strings.taskPresetSummarySameDay());
  }
  if (!preset.checklist.isEmpty()) parts << strings.taskPresetSummaryChecklist(int(preset.checklist.size()));
  if (!preset.tagIds.isEmpty()) parts << strings.taskPresetSummaryTags(int(preset.tagIds.size()));
  return parts.isEmpty() ? strings.taskPresetSummaryTitleOnly() : parts.join(u" · "_s);
}

QString taskPresetOffsetLabel(const TasksEditorStrings& strings, std::optional<qint64> offsetMinutes) {
  if (!offsetMinutes) return strings.taskEditorNoDue();
  switch (*offsetMinutes) {
    case 1440:
      return strings.taskPresetOffsetDay();
    case 4320:
      return strings.taskPresetOffsetThreeDays();
    case 10080:
      return strings.taskPresetOffsetWeek();
    default:
      return strings.taskPresetOffsetDays(int(TaskPreset::approxDays(*offsetMinutes)));
  }
}

QString taskPresetFailureText(const TasksEditorStrings& strings, bool online,
                              const std::optional<QString>& message) {
  if (!online) return strings.taskPresetOffline();
  return message && !message->isEmpty() ? *message : strings.taskPresetSaveFailed();
}

}  // namespace halvoren
