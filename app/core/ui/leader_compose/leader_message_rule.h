// The rule of a first message to leaders (a group's, a ministry's, a join request):
// at least 10 characters once trimmed, at most 2000 in all. Both bounds, the field's length limit and its
// counter count UTF-16 code units, the unit the server's limit counts, so the counter never shows room that
// the rule would then refuse (an emoji outside the basic plane counts 2).
//
//   field->setLengthUnit(TextLengthUnit::utf16CodeUnits);
//   field->setMaxLength(kLeaderMessageMaxLength);
//   send->setOnPressed(leaderMessageCanSend(text) ? send : nullptr);
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

inline constexpr int kLeaderMessageMinLength = 10;
inline constexpr int kLeaderMessageMaxLength = 2000;

// The length the rule counts: UTF-16 code units.
inline int leaderMessageLength(const QString& text) { return static_cast<int>(text.size()); }

// The trimmed message has at least the minimum and the whole message at most the maximum.
bool leaderMessageCanSend(const QString& message);

}  // namespace halvoren
