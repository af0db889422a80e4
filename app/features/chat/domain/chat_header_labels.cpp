#include "app/features/chat/domain/chat_header_labels.h"

#include <chrono>

namespace halvoren {

PresenceLabel presenceLabel(const std::optional<foundation::DateTime>& lastSeen,
                            const foundation::DateTime& now, bool isOnline) {
  using namespace std::chrono;
  if (isOnline) return {PresenceLabelKind::online, 0};
  if (!lastSeen) return {PresenceLabelKind::recently, 0};
  const auto elapsed = now - *lastSeen;
  if (elapsed < minutes(1)) return {PresenceLabelKind::recently, 0};
  const qint64 wholeMinutes = duration_cast<minutes>(elapsed).count();
  if (wholeMinutes < 60) return {PresenceLabelKind::minutes, wholeMinutes};
  const qint64 wholeHours = duration_cast<hours>(elapsed).count();
  if (wholeHours > 23) return {PresenceLabelKind::longAgo, 0};
  return {PresenceLabelKind::hours, wholeHours};
}

std::optional<foundation::DateTime> presenceLabelChangesAt(const foundation::DateTime& lastSeen,
                                                           const foundation::DateTime& now) {
  using namespace std::chrono;
  const auto elapsed = now - lastSeen;
  if (elapsed < minutes(1)) return lastSeen + minutes(1);  // "recently", also for a time ahead of the clock
  const qint64 wholeMinutes = duration_cast<minutes>(elapsed).count();
  if (wholeMinutes < 60) return lastSeen + minutes(wholeMinutes + 1);
  const qint64 wholeHours = duration_cast<hours>(elapsed).count();
  if (wholeHours > 23) return std::nullopt;
  return lastSeen + hours(wholeHours + 1);
}

TypingLabel typingLabel(bool showNames, const QStringList& names) {
  if (names.isEmpty()) return {TypingLabelKind::none, {}, 0};
  if (!showNames) return {TypingLabelKind::nameless, {}, 0};
  if (names.size() == 1) return {TypingLabelKind::one, names, 0};
  if (names.size() == 2) return {TypingLabelKind::two, names, 0};
  return {TypingLabelKind::many, {}, names.size()};
}

qsizetype activePinIndex(qsizetype pinCount, qint64 cursor) {
  if (pinCount <= 0) return 0;
  const qint64 step = ((cursor % pinCount) + pinCount) % pinCount;
  return pinCount - 1 - step;
}

}  // namespace halvoren
