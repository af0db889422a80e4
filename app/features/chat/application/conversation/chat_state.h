// ChatState: everything one open chat view shows: its messages (newest first), the paging position, the
// conversation and peer, who is typing, the composer's reply and edit targets, the pins and why the first
// load failed. Written only by ChatController; screens watch slices of it.
//
//   const ChatState& s = container.read(chatControllerProvider(key));
//   if (s.isLoadingInitial && s.messages.isEmpty()) showSpinner();
//
// An immutable value: a change is a copy with fields assigned. A new failure in initialError is a change
// even when it reads the same. UI thread only (the failure object is shared).
#pragma once

#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/domain/chat_conversation.h"
#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/domain/chat_participant_info.h"
#include "app/features/chat/domain/pinned_message.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

struct ChatState {
  QList<ChatMessage> messages;  // newest first: server messages, outbox bubbles and live arrivals
  bool isLoadingInitial = true;
  bool isLoadingMore = false;
  bool hasMore = false;
  std::optional<QString> cursor;  // of the next older page; none ends paging
  bool canPostMessage = true;
  std::optional<ChatParticipantInfo> peer;
  std::optional<ChatConversation> conversation;
  QMap<qint64, QString> typingUsers;  // user id to display name
  std::optional<ChatMessage> replyTarget;
  std::optional<ChatMessage> editTarget;
  std::shared_ptr<const ChatException> initialError;
  QList<PinnedMessage> pinnedMessages;
  int videoAbortTick = 0;

  // The server id of the first message in the list that has one (the newest server message).
  std::optional<qint64> newestServerId() const {
    for (const ChatMessage& m : messages) {
      if (m.id) return m.id;
    }
    return std::nullopt;
  }

  bool operator==(const ChatState&) const = default;
};

}  // namespace halvoren
