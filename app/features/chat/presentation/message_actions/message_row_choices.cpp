#include "app/features/chat/presentation/message_actions/message_row_choices.h"

#include "app/features/chat/domain/message_content.h"

namespace halvoren {

namespace {

bool isService(const ChatMessage& message) { return std::holds_alternative<SystemContent>(message.content); }

bool hasNonBlank(const QString& text) {
  for (const QChar c : text) {
    if (!c.isSpace()) return true;
  }
  return false;
}

}  // namespace

bool MessageRowChoices::opensMenu() const {
  const MessageActions& a = actions;
  return react || a.reply || a.forward || a.photo || a.file || a.pin || a.unpin || showReaders || copyText ||
         a.edit || a.remove || retractVote;
}

MessageRowChoices messageRowChoices(const ChatMessage& message, const MessageRowFacts& facts) {
  MessageRowChoices c;
  // A message the server does not know yet, one still going out and an own failed one (its tap retries)
  // offer nothing.
  if (!message.id || message.status == MessageDeliveryStatus::sending ||
      message.status == MessageDeliveryStatus::failed)
    return c;
  c.actions = facts.policy.forMessage(message, facts.isPinned);
  // A service notice is a line of the chat, not a message one reacts to.
  c.react = !isService(message);
  c.showReaders = facts.isGroup && !facts.isChannel && message.isMine;
  const bool othersNotice = !message.isMine && !isService(message);
  c.report = othersNotice;
  c.blockSender = othersNotice && message.senderId.has_value();
  if (const auto* poll = std::get_if<PollContent>(&message.content))
    c.retractVote = !poll->closed && !poll->myVotes.isEmpty();
  if (const auto text = copyText(message.content); text && hasNonBlank(*text)) c.copyText = *text;
  return c;
}

UnpinChoice unpinChoice(bool pinnedForAll, bool pinnedForSelf, bool mayPinForAll) {
  if (pinnedForAll && pinnedForSelf) return mayPinForAll ? UnpinChoice::ask : UnpinChoice::self;
  if (pinnedForAll) return mayPinForAll ? UnpinChoice::all : UnpinChoice::nothing;
  return pinnedForSelf ? UnpinChoice::self : UnpinChoice::nothing;
}

}  // namespace halvoren
