// messageRowChoices: which actions the menu of one message row offers — the chat's MessageActionPolicy
// applied to the message, plus what depends on the chat's kind and the sender: reacting, the readers sheet,
// withdrawing a poll vote, reporting and blocking the sender, and the text a copy takes.
//
//   const MessageRowChoices c = messageRowChoices(message, {.policy = policy, .isGroup = true});
//   if (c.opensMenu()) openMenu(c);
//
// unpinChoice decides what unpinning does from where the message is pinned and whether the user may pin for
// everyone. Pure; any thread.
#pragma once

#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/domain/message_action_policy.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct MessageRowFacts {
  MessageActionPolicy policy;
  bool isGroup = false;  // a group or a channel
  bool isChannel = false;
  bool isPinned = false;
};

struct MessageRowChoices {
  MessageActions actions;
  bool react = false;
  bool showReaders = false;
  bool retractVote = false;
  bool report = false;
  bool blockSender = false;
  std::optional<QString> copyText;  // untrimmed; none when it holds only blanks

  // Whether the row opens a menu at all: reporting and blocking alone do not make one.
  bool opensMenu() const;
};

MessageRowChoices messageRowChoices(const ChatMessage& message, const MessageRowFacts& facts);

enum class UnpinChoice { ask, all, self, nothing };

UnpinChoice unpinChoice(bool pinnedForAll, bool pinnedForSelf, bool mayPinForAll);

}  // namespace halvoren
