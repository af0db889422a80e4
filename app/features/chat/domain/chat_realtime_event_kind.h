// ChatRealtimeEvent named without its kinds' definitions: include this (not chat_realtime_event.h) where an
// event is only passed on by reference, so that the holder does not depend on the message values each kind
// carries.
//
//   void onRealtimeEvent(const ChatRealtimeEvent& event);    // a member; its .cpp includes chat_realtime_event.h
//
// Declarations only.
#pragma once

#include <variant>

namespace halvoren {

struct IncomingMessageEvent;
struct MessageEditedEvent;
struct MessageDeletedEvent;
struct MessageMediaDeletedEvent;
struct MessagePinnedEvent;
struct MessageUnpinnedEvent;
struct ReactionUpdatedEvent;
struct PollVoteEvent;
struct PostCommentsChangedEvent;
struct QuestionAnsweredEvent;
struct ReadReceiptEvent;
struct TypingEvent;
struct ChatParticipantEvent;
struct ChatUpdatedEvent;

using ChatRealtimeEvent =
    std::variant<IncomingMessageEvent, MessageEditedEvent, MessageDeletedEvent, MessageMediaDeletedEvent,
                 MessagePinnedEvent, MessageUnpinnedEvent, ReactionUpdatedEvent, PollVoteEvent,
                 PostCommentsChangedEvent, QuestionAnsweredEvent, ReadReceiptEvent, TypingEvent,
                 ChatParticipantEvent, ChatUpdatedEvent>;

}  // namespace halvoren
