#include "app/features/events/domain/schedule/schedule_blocks.h"

namespace halvoren {

QSet<int> scheduleBreakPoints(const std::optional<NowLinePosition>& position) {
  if (!position) return {};
  if (const auto* between = std::get_if<NowLineBetween>(&*position)) return {between->index};
  const auto& over = std::get<NowLineOver>(*position);
  return {over.index, over.index + 1};
}

QList<ScheduleBlock> scheduleBlocks(const QList<ScheduleEntry>& entries,
                                    const std::optional<NowLinePosition>& position) {
  const QSet<int> breaks = scheduleBreakPoints(position);
  QList<ScheduleBlock> blocks;
  const int count = static_cast<int>(entries.size());
  int i = 0;
  while (i < count) {
    ScheduleBlock block{i, 1, entries[i].isChoice()};
    if (!block.choice) {
      while (block.endIndex() < count && !entries[block.endIndex()].isChoice() &&
             !breaks.contains(block.endIndex())) {
        ++block.count;
      }
    }
    i = block.endIndex();
    blocks.append(block);
  }
  if (!position) return blocks;
  const int lineIndex = std::holds_alternative<NowLineBetween>(*position)
                            ? std::get<NowLineBetween>(*position).index
                            : std::get<NowLineOver>(*position).index;
  for (ScheduleBlock& block : blocks) {
    block.past = block.endIndex() <= lineIndex;
    block.crossed = std::holds_alternative<NowLineOver>(*position) && block.firstIndex == lineIndex;
  }
  return blocks;
}

ScheduleTimeState scheduleRowTimeState(const ScheduleEntry& entry, bool isToday,
                                       const foundation::DateTime& now) {
  if (!isToday) return ScheduleTimeState::upcoming;
  return timeState(entry.start(), entry.end(), now);
}

}  // namespace halvoren
