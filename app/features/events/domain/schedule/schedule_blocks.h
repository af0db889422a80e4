// How a day's entries are drawn together: runs of single entries share one card (a block), a choice slot is
// a block of its own, and on today the now line splits the runs so that it only ever stands between blocks
// or across a block of exactly one entry.
//
//   const auto line = isToday ? std::optional(nowLinePosition(entries, now)) : std::nullopt;
//   for (const ScheduleBlock& block : scheduleBlocks(entries, line)) …
//
// Pure functions; any thread.
#pragma once

#include "app/features/events/domain/schedule/schedule_entries.h"

#include <QtCore/QList>
#include <QtCore/QSet>

#include <optional>

namespace halvoren {

struct ScheduleBlock {
  int firstIndex = 0;
  int count = 0;
  bool choice = false;
  // Wholly before the now line: drawn inside the past tint.
  bool past = false;
  // Crossed by the now line (NowLineOver at its first index).
  bool crossed = false;

  int endIndex() const { return firstIndex + count; }
  bool operator==(const ScheduleBlock&) const = default;
};

// The entry indices before which a block must break: {i} for a line between, {i, i + 1} for a line across
// entry i, none without a line.
QSet<int> scheduleBreakPoints(const std::optional<NowLinePosition>& position);

// The blocks of `entries` in order, with their past and crossed marks for the line's `position` (none on a
// day that is not today).
QList<ScheduleBlock> scheduleBlocks(const QList<ScheduleEntry>& entries,
                                    const std::optional<NowLinePosition>& position);

// The time state of a single entry's row: live on today, always upcoming on another day.
ScheduleTimeState scheduleRowTimeState(const ScheduleEntry& entry, bool isToday,
                                       const foundation::DateTime& now);

}  // namespace halvoren
