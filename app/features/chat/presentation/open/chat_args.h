// ChatArgs: what every way into a conversation hands the chat screen — the chat, what is known of it before
// its data has loaded (peer, special kind, title, avatar, channel flag), and what the opener wants done once
// (a text to send, a message to jump to, a text to put in the composer, files to attach). The chat route
// carries it as its extra; a route without one is opened with `ChatArgs{.chatId = id}`.
//
//   openChatThread(container, this, ChatArgs{.chatId = row.id, .unreadCount = row.unreadCount});
//
// At most one of the four special-kind flags is set. Whatever the loaded conversation says wins over these
// fields. A value; any thread.
#pragma once

#include "app/core/people/contact.h"
#include "app/features/chat/application/conversation/message_jump_target.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

struct ChatArgs {
  qint64 chatId = 0;
  // The person of a personal chat opened from a contact; the header prefers it over the participant data.
  std::optional<Contact> peer;
  bool isSaved = false;
  bool isService = false;
  bool isPlatformBroadcast = false;
  bool isWorkspaceNotice = false;
  // Sent once as soon as the first load is over.
  std::optional<QString> initialMessage;
  // A group-like chat's title; until the conversation loads, a title makes the chat a group.
  std::optional<QString> title;
  std::optional<QString> avatarUrl;
  // Colours the placeholder avatar; the chat id when none.
  std::optional<qint64> avatarSeedId;
  bool isChannel = false;
  // Unread messages at the moment of opening, for the unread divider; ignored in a thread.
  int unreadCount = 0;
  // Set for the comment thread under that root message.
  std::optional<qint64> threadRootId;
  std::optional<QString> threadSubtitle;
  // Jumped to once after the first load.
  std::optional<MessageJumpTarget> jumpTo;
  // When not blank, put after the draft in the composer instead of restoring the draft alone.
  std::optional<QString> composerText;
  // Attached once the first load is over, as if pasted.
  std::optional<QStringList> sharedFilePaths;

  bool operator==(const ChatArgs&) const = default;
};

}  // namespace halvoren
