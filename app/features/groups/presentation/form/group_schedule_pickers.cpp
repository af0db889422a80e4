#include "app/features/groups/presentation/form/group_schedule_pickers.h"

#include "app/core/ui/pickers/choice_sheet.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/groups/presentation/form/group_time_entry.h"
#include "app/l10n/groups_form_strings.h"
#include "app/l10n/groups_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

struct PickedTime {
  int minutes = 0;
};

}  // namespace

QCoro::Task<std::optional<int>> pickGroupWeekday(QPointer<QWidget> context, std::optional<int> current) {
  if (!context) co_return std::nullopt;
  const GroupsStrings names = GroupsStrings::of(context);
  QList<ChoiceSheetOption> options;
  for (int day = 1; day <= 7; ++day) {
    options.append({names.groupsWeekdayFull(QString::number(day)),
                    u"group-form-day-"_s + QString::number(day), current == day});
  }
  const QString title = GroupsFormStrings::of(context).groupFormPickDay();
  const std::optional<int> picked = co_await showChoiceSheet(context, title, options);
  if (!picked) co_return std::nullopt;
  co_return *picked + 1;
}

QCoro::Task<std::optional<int>> pickGroupTimeOfDay(QPointer<QWidget> context, QString title,
                                                   int initialMinutes) {
  if (!context) co_return std::nullopt;
  const GroupsFormStrings s = GroupsFormStrings::of(context);
  const QString done = s.groupFormDone();
  const QString hint = s.groupFormTimeFieldHint();
  SheetContentBuilder content = [initialMinutes, done, hint](QWidget* sheet) -> QWidget* {
    auto* entry = new GroupTimeEntry(initialMinutes, done, hint, sheet);
    entry->setOnDone([entry](int minutes) { closeHalvorenSheet(entry, PickedTime{minutes}); });
    return entry;
  };
  const std::optional<PickedTime> picked = co_await showHalvorenSheet<PickedTime>(context, content, title);
  if (!picked) co_return std::nullopt;
  co_return picked->minutes;
}

}  // namespace halvoren
