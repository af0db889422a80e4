// The chat activity arbiter: whether a chat activity event is announced, and how — a banner inside the client
// while it is in front, a desktop notification otherwise — and the text of the announcement.
//
//   auto decision = decideChatActivity(event, row, userId, gate, lastSurfaced, lifecycleKnown);
//   composeChatActivityBody(activity, u"New message"_s);   // "Ann: Hi", each a run of its own (namedLine)
//
// Nothing is announced for the user's own messages, system messages, the chat on screen, a muted chat (a
// mention still is), a message no newer than the last one announced for the chat, or a clearing event. The
// title, the sender's name and the preview of an announcement have the controls of bidirectional text
// replaced (withDirectionControlsReplaced): each reads in the order it was written; the body sets the name and
// the words apart from each other (namedLine), so that neither changes the order of the other.
// Pure functions; any thread.
#pragma once

#include "app/core/notifications/chat_activity.h"
#include "app/core/realtime/user_realtime_event.h"

#include <optional>

namespace halvoren {

ChatActivityDecision decideChatActivity(const ChatActivityEvent& event,
                                        const std::optional<ChatRowSummary>& row,
                                        std::optional<qint64> signedInUserId, const GateContext& gate,
                                        std::optional<qint64> lastSurfacedMessageId,
                                        bool lifecycleStateKnown);

// "Sender: preview", the sender or the preview alone, or `fallback` when both are empty.
QString composeChatActivityBody(const SurfaceChatActivity& activity, const QString& fallback);

}  // namespace halvoren
