// The rules of the rotation form and its schedule editor, apart from the widgets so that each can be checked
// on its own:
// - recurrenceWithPreset: the schedule after a preset is chosen; the parameters of the preset left are
//   dropped and the new one starts from its default (Sunday, day 1, every 2 days) unless it already has one;
// - recurrenceToggledWeekday: a weekday added or removed, the list kept ascending (it may become empty);
// - parseEditorTime / formatEditorTime: the time of day the time picker opens on (an unreadable hour is 9)
//   and the "HH:mm" text it stores;
// - poolMergedWithPicked, poolReordered, poolWithout: the rotation queue after the people sheet, a drag
//   and the remove button.
//
//   DutyRecurrence next = recurrenceWithPreset(current, u"WEEKLY"_s);   // byWeekday {7} when it had none
//   QList<qint64> pool = poolMergedWithPicked({3, 1}, {1, 5});          // {1, 5}
//
// Pure; any thread.
#pragma once

#include "app/features/tasks/domain/duty_recurrence.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTime>

namespace halvoren {

DutyRecurrence recurrenceWithPreset(const DutyRecurrence& current, const QString& preset);
DutyRecurrence recurrenceToggledWeekday(const DutyRecurrence& current, qint64 weekday);

// Hour from the text before ":" (9 when it is not a number), minute after it (0 when missing or not a
// number), clamped to 0-23 and 0-59.
QTime parseEditorTime(const QString& text);
QString formatEditorTime(const QTime& time);

// Members of `pool` that are not in `picked` leave, the others keep their places; picked ids not yet queued
// join at the end in the order given.
QList<qint64> poolMergedWithPicked(const QList<qint64>& pool, const QList<qint64>& picked);
// The entry at `from` moved so that it lands before the entry that was at `to` (`to` counted before the
// entry is taken out; pool.size() moves it to the end). Indexes outside the pool change nothing.
QList<qint64> poolReordered(const QList<qint64>& pool, int from, int to);
// The first occurrence of `userId` removed.
QList<qint64> poolWithout(const QList<qint64>& pool, qint64 userId);

}  // namespace halvoren
