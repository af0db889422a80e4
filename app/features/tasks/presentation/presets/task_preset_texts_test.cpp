// The preset screens' short texts: the summary of a preset on the list, the labels of due offsets in the
// form, and which text a refused change shows.
#include "app/features/tasks/presentation/presets/task_preset_texts.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TaskPreset presetOf(QString priority, std::optional<qint64> offset, int checklist, int tags) {
  TaskPreset p;
  p.id = 1;
  p.title = u"Chairs"_s;
  p.priority = std::move(priority);
  p.dueOffsetMinutes = offset;
  for (int i = 0; i < checklist; ++i) p.checklist << u"item"_s;
  for (int i = 0; i < tags; ++i) p.tagIds << i + 1;
  return p;
}

TEST(TaskPresetTextsTest, SummaryNamesPriorityDueChecklistAndTagsInOrder) {
  struct Case {
    TaskPreset preset;
    QString en;
    QString ru;
  };
  const std::vector<Case> cases = {
      {presetOf(u"HIGH"_s, 2880, 3, 0), u"High · due in 2 d · checklist: 3"_s,
       u"Высокий · срок через 2 дн. · чек-лист: 3"_s},
      {presetOf(u"NORMAL"_s, std::nullopt, 0, 0), u"Title only"_s, u"Только заголовок"_s},
      {presetOf(u"LOW"_s, std::nullopt, 0, 2), u"Low · tags: 2"_s, u"Низкий · теги: 2"_s},
      // Days are rounded half away from zero; below one day is "same day", zero and negative too.
      {presetOf(u"NORMAL"_s, 2159, 0, 0), u"due in 1 d"_s, u"срок через 1 дн."_s},
      {presetOf(u"NORMAL"_s, 2160, 0, 0), u"due in 2 d"_s, u"срок через 2 дн."_s},
      {presetOf(u"NORMAL"_s, 1440, 0, 0), u"due in 1 d"_s, u"срок через 1 дн."_s},
      {presetOf(u"NORMAL"_s, 1439, 0, 0), u"due same day"_s, u"срок в тот же день"_s},
      {presetOf(u"NORMAL"_s, 0, 0, 0), u"due same day"_s, u"срок в тот же день"_s},
      {presetOf(u"NORMAL"_s, -60, 1, 1), u"due same day · checklist: 1 · tags: 1"_s,
       u"срок в тот же день · чек-лист: 1 · теги: 1"_s},
  };
  const TasksEditorStrings en = lookupAppLocalizations(u"en"_s);
  const TasksEditorStrings ru = lookupAppLocalizations(u"ru"_s);
  for (const Case& c : cases) {
    EXPECT_EQ(taskPresetSummary(en, c.preset), c.en);
    EXPECT_EQ(taskPresetSummary(ru, c.preset), c.ru);
  }
}

TEST(TaskPresetTextsTest, OffsetLabelsNameTheFixedChoicesAndRoundTheRest) {
  struct Case {
    std::optional<qint64> offset;
    QString en;
    QString ru;
  };
  const std::vector<Case> cases = {
      {std::nullopt, u"No due date"_s, u"Без срока"_s},
      {1440, u"In a day"_s, u"Через день"_s},
      {4320, u"In 3 days"_s, u"Через 3 дня"_s},
      {10080, u"In a week"_s, u"Через неделю"_s},
      {2880, u"In 2 d"_s, u"Через 2 дн."_s},
      {120, u"In 1 d"_s, u"Через 1 дн."_s},
      {2160, u"In 2 d"_s, u"Через 2 дн."_s},
  };
  const TasksEditorStrings en = lookupAppLocalizations(u"en"_s);
  const TasksEditorStrings ru = lookupAppLocalizations(u"ru"_s);
  for (const Case& c : cases) {
    EXPECT_EQ(taskPresetOffsetLabel(en, c.offset), c.en);
    EXPECT_EQ(taskPresetOffsetLabel(ru, c.offset), c.ru);
  }
}

TEST(TaskPresetTextsTest, OfflineWinsOverTheServersMessage) {
  const TasksEditorStrings en = lookupAppLocalizations(u"en"_s);
  EXPECT_EQ(taskPresetFailureText(en, false, u"Title taken"_s),
            u"Presets are managed online — check your connection"_s);
  EXPECT_EQ(taskPresetFailureText(en, true, u"Title taken"_s), u"Title taken"_s);
  EXPECT_EQ(taskPresetFailureText(en, true, std::nullopt), u"Couldn't save the preset"_s);
  EXPECT_EQ(taskPresetFailureText(en, true, QString()), u"Couldn't save the preset"_s);
}

}  // namespace
}  // namespace halvoren
