// ChatController: changes to messages already shown (edits, deletions, media removal, reactions, votes,
// comments, answers), the pins, the conversation and its roster, from realtime events and user actions.
#include "app/features/chat/application/conversation/chat_controller.h"
#include "app/features/chat/domain/content_type_word.h"

#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/domain/message_content_reader.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"

#include <QtCore/QHash>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The text or caption an edit replaced; none for kinds without one.
std::optional<QString> editableText(const MessageContent& content) {
  if (const auto* c = std::get_if<TextContent>(&content)) return c->text;
  if (const auto* c = std::get_if<ImageContent>(&content)) return c->caption;
  if (const auto* c = std::get_if<VideoContent>(&content)) return c->caption;
  if (const auto* c = std::get_if<AlbumContent>(&content)) return c->caption;
  if (const auto* c = std::get_if<FileContent>(&content)) return c->caption;
  if (const auto* c = std::get_if<LinkContent>(&content)) return c->text;
  return std::nullopt;
}

bool isMediaKind(const MessageContent& content) {
  return std::holds_alternative<FileContent>(content) || std::holds_alternative<ImageContent>(content) ||
         std::holds_alternative<VideoContent>(content) || std::holds_alternative<AlbumContent>(content);
}

bool isEditableKind(const MessageContent& content) {
  return isMediaKind(content) || std::holds_alternative<TextContent>(content) ||
         std::holds_alternative<LinkContent>(content);
}

// The poll's tally after my votes become `mine`: each option gained or lost counts once, never below 0.
PollContent recount(const PollContent& poll, const QSet<qint64>& mine) {
  QList<PollOption> options = poll.options;
  for (PollOption& option : options) {
    const bool was = poll.myVotes.contains(option.optionId);
    const bool now = mine.contains(option.optionId);
    if (now && !was) ++option.voteCount;
    if (was && !now) option.voteCount = std::max<qint64>(0, option.voteCount - 1);
  }
  qint64 total = poll.totalVoters;
  if (poll.myVotes.isEmpty() && !mine.isEmpty()) ++total;
  if (!poll.myVotes.isEmpty() && mine.isEmpty()) total = std::max<qint64>(0, total - 1);
  return poll.copyWith(std::move(options), mine, total);
}

}  // namespace

std::optional<ChatMessage> ChatController::byId(qint64 messageId) const {
  for (const ChatMessage& m : state().messages) {
    if (m.id == messageId) return m;
  }
  return std::nullopt;
}

void ChatController::replacePoll(qint64 messageId, const PollContent& poll) {
  const auto current = byId(messageId);
  if (!current || !std::holds_alternative<PollContent>(current->content)) return;
  ChatState next = state();
  for (ChatMessage& m : next.messages) {
    if (m.id == messageId) m.content = poll;
  }
  write(std::move(next));
}

void ChatController::replaceReactions(qint64 messageId, const QList<MessageReaction>& reactions) {
  if (!byId(messageId)) return;
  ChatState next = state();
  for (ChatMessage& m : next.messages) {
    if (m.id == messageId) m.reactions = reactions;
  }
  write(std::move(next));
}

void ChatController::applyPollVote(const PollVoteEvent& event) {
  const auto message = byId(event.messageId);
  const auto* poll = message ? std::get_if<PollContent>(&message->content) : nullptr;
  if (!poll) return;
  QHash<qint64, const PollOptionTally*> tallies;
  for (const PollOptionTally& tally : event.options) tallies.insert(tally.optionId, &tally);
  QList<PollOption> options;
  QSet<qint64> known;
  for (const PollOption& option : poll->options) {
    known.insert(option.optionId);
    const PollOptionTally* tally = tallies.value(option.optionId);
    options.append(PollOption{option.optionId, option.text, tally ? tally->voteCount : 0,
                              tally ? tally->voters : QList<ChatUserPreview>()});
  }
  QSet<qint64> myVotes;
  for (qint64 id : poll->myVotes) {
    if (tallies.contains(id) || known.contains(id)) myVotes.insert(id);
  }
  replacePoll(event.messageId,
              poll->copyWith(std::move(options), std::move(myVotes), event.totalVoters, event.closed));
}

void ChatController::applyReactionUpdate(const ReactionUpdatedEvent& event) {
  const auto message = byId(event.messageId);
  if (!message) return;
  QHash<QString, bool> mine;
  for (const MessageReaction& r : message->reactions) mine.insert(r.emoji, r.reactedByMe);
  QList<MessageReaction> reactions;
  for (const ReactionTally& tally : event.reactions) {
    reactions.append(
        MessageReaction{tally.emoji, tally.count, mine.value(tally.emoji, false), tally.reactors});
  }
  replaceReactions(event.messageId, reactions);
}

void ChatController::applyPostCommentsChanged(const PostCommentsChangedEvent& event) {
  ChatState next = state();
  for (ChatMessage& m : next.messages) {
    if (m.id != event.messageId) continue;
    m.commentCount = event.commentCount;
    m.recentCommenters = event.recentCommenters;
    write(std::move(next));
    return;
  }
}

void ChatController::markQuestionAnswered(qint64 messageId, qint64 answersCount, const QString& status) {
  const auto message = byId(messageId);
  if (!message || !std::holds_alternative<QuestionContent>(message->content)) return;
  ChatState next = state();
  for (ChatMessage& m : next.messages) {
    auto* question = m.id == messageId ? std::get_if<QuestionContent>(&m.content) : nullptr;
    if (!question) continue;
    QuestionContent answered = *question;
    answered.status = status;
    answered.answersCount = answersCount;
    m.content = std::move(answered);
  }
  write(std::move(next));
}

void ChatController::applyMediaDeleted(const QSet<qint64>& mediaUploadIds) {
  if (mediaUploadIds.isEmpty()) return;
  foundation::spawn(repo_->purgeDeletedMedia(mediaUploadIds), kArea);
  ChatState next = state();
  bool changed = false;
  for (ChatMessage& m : next.messages) {
    ChatMessage trimmed = m.withAttachmentsDeleted(mediaUploadIds);
    if (trimmed == m) continue;
    m = std::move(trimmed);
    changed = true;
  }
  if (changed) write(std::move(next));
}

void ChatController::applyMessageDelete(qint64 messageId) {
  foundation::spawn(repo_->removeCachedMessage(key_.chatId, messageId), kArea);
  if (!byId(messageId)) return;
  ChatState next = state();
  next.messages.removeIf([messageId](const ChatMessage& m) { return m.id == messageId; });
  if (next.editTarget && next.editTarget->id == messageId) next.editTarget.reset();
  write(std::move(next));
}

void ChatController::applyMessageEdit(qint64 messageId, std::optional<foundation::DateTime> editedAt,
                                      const QString& content, const std::optional<QString>& type,
                                      const QSet<qint64>& removedAttachmentIds) {
  ChatState next = state();
  bool changed = false;
  for (ChatMessage& m : next.messages) {
    if (m.id != messageId) continue;
    m = m.withAttachmentsRemoved(removedAttachmentIds);
    m.content =
        type ? messageContentFromRawType(*type, content, nullptr) : withEditedText(m.content, content);
    if (editedAt) m.editedAt = editedAt;
    changed = true;
  }
  if (changed) write(std::move(next));
  foundation::spawn(repo_->patchCachedMessage(key_.chatId, content, editedAt.value_or(clock_->now()),
                                              messageId, removedAttachmentIds, type),
                    kArea);
}

void ChatController::applyProfileChanged(const UserProfileChangedEvent& event) {
  const auto patch = [&event](const ChatParticipantInfo& p) {
    if (p.id != event.userId) return p;
    ChatParticipantInfo patched = p;
    if (patched.avatarUrl != event.avatarUrl) patched.avatarUrl = event.avatarUrl;
    if (event.firstName && (patched.firstName != *event.firstName || patched.lastName != event.lastName ||
                            patched.username != event.username)) {
      patched = patched.withName(*event.firstName, event.lastName, event.username);
    }
    return patched;
  };
  ChatState next = state();
  bool changed = false;
  if (next.peer) {
    ChatParticipantInfo patched = patch(*next.peer);
    if (!(patched == *next.peer)) {
      next.peer = std::move(patched);
      changed = true;
    }
  }
  if (next.conversation) {
    QList<ChatParticipantInfo> roster = next.conversation->participants;
    bool rosterChanged = false;
    for (ChatParticipantInfo& p : roster) {
      ChatParticipantInfo patched = patch(p);
      if (patched == p) continue;
      p = std::move(patched);
      rosterChanged = true;
    }
    if (rosterChanged) {
      next.conversation = next.conversation->withParticipants(std::move(roster));
      changed = true;
    }
  }
  if (changed) write(std::move(next));
}

QCoro::Task<> ChatController::loadPins() {
  if (key_.threadRootId) co_return;
  auto alive = lifetimeToken();
  QList<PinnedMessage> pins;
  try {
    pins = co_await repo_->getPins(key_.chatId);
  } catch (const ChatException&) {
    co_return;  // the pins stay until the next event or start
  }
  if (!alive) co_return;
  ChatState next = state();
  next.pinnedMessages = std::move(pins);
  write(std::move(next));
}

QCoro::Task<> ChatController::refreshConversationMeta() {
  auto alive = lifetimeToken();
  std::optional<ChatConversation> conversation;
  try {
    conversation = co_await repo_->getConversation(key_.chatId);
  } catch (const ChatException&) {
    co_return;
  }
  if (!alive) co_return;
  ChatState next = state();
  if (next.conversation && next.conversation->type == api::ChatType::GROUP) {
    conversation = conversation->withParticipants(next.conversation->participants);
  }
  next.canPostMessage = conversation->canPostMessage;
  next.peer = conversation->otherParticipant(meId_);
  next.conversation = std::move(conversation);
  write(std::move(next));
}

QCoro::Task<> ChatController::refreshRoster() {
  if (!state().conversation || state().conversation->type != api::ChatType::GROUP) co_return;
  auto alive = lifetimeToken();
  QList<ChatParticipantInfo> roster;
  try {
    roster = co_await repo_->listParticipants(key_.chatId);
  } catch (const ChatException&) {
    co_return;
  }
  if (!alive || !state().conversation) co_return;
  ChatState next = state();
  next.conversation = next.conversation->withParticipants(std::move(roster));
  write(std::move(next));
}

// --- User actions ----------------------------------------------------------------------------------------

void ChatController::setReplyTarget(const ChatMessage& message) {
  if (!message.id) return;
  ChatState next = state();
  next.replyTarget = message;
  next.editTarget.reset();
  write(std::move(next));
}

void ChatController::clearReplyTarget() {
  if (!state().replyTarget) return;
  ChatState next = state();
  next.replyTarget.reset();
  write(std::move(next));
}

void ChatController::startEditing(const ChatMessage& message) {
  if (!message.id || !isEditableKind(message.content)) return;
  ChatState next = state();
  next.editTarget = message;
  next.replyTarget.reset();
  write(std::move(next));
}

void ChatController::cancelEditing() {
  if (!state().editTarget) return;
  ChatState next = state();
  next.editTarget.reset();
  write(std::move(next));
}

QCoro::Task<> ChatController::editMessage(qint64 messageId, QString text,
                                          std::optional<QList<qint64>> keptAttachmentIds) {
  const QString trimmed = text.trimmed();
  if (!meId_) co_return;
  std::optional<ChatMessage> original = byId(messageId);
  if (!original && state().editTarget && state().editTarget->id == messageId) original = state().editTarget;
  if (trimmed.isEmpty() && !keptAttachmentIds && (!original || !isMediaKind(original->content))) co_return;
  auto alive = lifetimeToken();
  const ChatMessage edited =
      co_await repo_->editMessage(key_.chatId, messageId, trimmed, meId_, keptAttachmentIds);
  if (!alive) co_return;
  QSet<qint64> removed;
  if (keptAttachmentIds) {
    QSet<qint64> kept;
    for (const ChatAttachment& a : edited.attachments) {
      if (a.mediaUploadId) kept.insert(*a.mediaUploadId);
    }
    if (const auto shown = byId(messageId)) {
      for (const ChatAttachment& a : shown->attachments) {
        if (a.mediaUploadId && !kept.contains(*a.mediaUploadId)) removed.insert(*a.mediaUploadId);
      }
    }
  }
  const QString newText = editableText(edited.content).value_or(trimmed);
  const std::optional<QString> newType =
      removed.isEmpty() ? std::nullopt : std::optional<QString>(contentTypeWord(edited.content));
  applyMessageEdit(messageId, edited.editedAt.value_or(clock_->now()), newText, newType, removed);
}

QCoro::Task<> ChatController::deleteMessage(qint64 messageId) {
  auto alive = lifetimeToken();
  co_await repo_->deleteMessage(key_.chatId, messageId);
  if (alive) applyMessageDelete(messageId);
}

QCoro::Task<> ChatController::pinMessage(qint64 messageId, PinScope scope) {
  auto alive = lifetimeToken();
  QList<PinnedMessage> pins = co_await repo_->pinMessage(key_.chatId, messageId, scope);
  if (!alive) co_return;
  ChatState next = state();
  next.pinnedMessages = std::move(pins);
  write(std::move(next));
}

QCoro::Task<> ChatController::unpinMessage(qint64 messageId, PinScope scope) {
  auto alive = lifetimeToken();
  QList<PinnedMessage> pins = co_await repo_->unpinMessage(key_.chatId, messageId, scope);
  if (!alive) co_return;
  ChatState next = state();
  next.pinnedMessages = std::move(pins);
  write(std::move(next));
}

QCoro::Task<> ChatController::unpinAllMessages(PinScope scope) {
  auto alive = lifetimeToken();
  QList<PinnedMessage> pins = co_await repo_->unpinAllMessages(key_.chatId, scope);
  if (!alive) co_return;
  ChatState next = state();
  next.pinnedMessages = std::move(pins);
  write(std::move(next));
}

QCoro::Task<> ChatController::vote(qint64 messageId, qint64 optionId) {
  const auto message = byId(messageId);
  const auto* poll = message ? std::get_if<PollContent>(&message->content) : nullptr;
  if (!poll || poll->closed || pollsInFlight_.contains(messageId)) co_return;
  const bool wasMine = poll->myVotes.contains(optionId);
  const bool lastChoice = wasMine && (!poll->multiChoice || poll->myVotes.size() == 1);
  QSet<qint64> mine = poll->myVotes;
  if (poll->multiChoice) {
    if (wasMine) {
      mine.remove(optionId);
    } else {
      mine.insert(optionId);
    }
  } else {
    mine = wasMine ? QSet<qint64>() : QSet<qint64>{optionId};
  }
  const bool retract = lastChoice && mine.isEmpty();
  PollContent optimistic = recount(*poll, mine);
  std::optional<QSet<qint64>> votes;
  if (!retract) votes = mine;
  co_await runPollChange(messageId, std::move(optimistic), std::move(votes));
}

QCoro::Task<> ChatController::submitVotes(qint64 messageId, QSet<qint64> optionIds) {
  if (optionIds.isEmpty()) co_return;
  const auto message = byId(messageId);
  const auto* poll = message ? std::get_if<PollContent>(&message->content) : nullptr;
  if (!poll || poll->closed || pollsInFlight_.contains(messageId)) co_return;
  PollContent optimistic = recount(*poll, optionIds);
  std::optional<QSet<qint64>> votes = optionIds;
  co_await runPollChange(messageId, std::move(optimistic), std::move(votes));
}

QCoro::Task<> ChatController::retractVote(qint64 messageId) {
  const auto message = byId(messageId);
  const auto* poll = message ? std::get_if<PollContent>(&message->content) : nullptr;
  if (!poll || poll->closed || !poll->hasVoted() || pollsInFlight_.contains(messageId)) co_return;
  PollContent optimistic = recount(*poll, {});
  std::optional<QSet<qint64>> noVotes;
  co_await runPollChange(messageId, std::move(optimistic), std::move(noVotes));
}

// Shows `optimistic` at once, then what the server answers; a refusal puts the previous poll back. No votes
// retracts them.
QCoro::Task<> ChatController::runPollChange(qint64 messageId, PollContent optimistic,
                                            std::optional<QSet<qint64>> votes) {
  const PollContent previous = std::get<PollContent>(byId(messageId)->content);
  pollsInFlight_.insert(messageId);
  replacePoll(messageId, optimistic);
  auto alive = lifetimeToken();
  std::optional<PollContent> answer;
  std::exception_ptr failure;
  try {
    if (votes) {
      answer = co_await repo_->votePoll(key_.chatId, messageId, *votes);
    } else {
      answer = co_await repo_->retractVote(key_.chatId, messageId);
    }
  } catch (const ChatException&) {
    // Refused: the poll goes back to what it was.
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  pollsInFlight_.remove(messageId);
  if (answer) {
    replacePoll(messageId, *answer);
  } else if (!failure) {
    replacePoll(messageId, previous);
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> ChatController::toggleReaction(qint64 messageId, QString emoji) {
  if (emoji.isEmpty() || emoji.size() > 32) co_return;
  const auto message = byId(messageId);
  if (!message) co_return;
  const QList<MessageReaction> previous = message->reactions;
  bool mine = false;
  for (const MessageReaction& r : previous) mine = mine || (r.emoji == emoji && r.reactedByMe);

  QList<MessageReaction> optimistic;
  bool found = false;
  for (MessageReaction r : previous) {
    if (r.emoji != emoji) {
      optimistic.append(std::move(r));
      continue;
    }
    found = true;
    if (!mine) {
      if (!r.reactedByMe) {
        ++r.count;
        r.reactedByMe = true;
      }
      optimistic.append(std::move(r));
    } else if (--r.count > 0) {
      r.reactedByMe = false;
      r.reactors.removeIf([this](const ChatUserPreview& p) { return meId_ && p.id == *meId_; });
      optimistic.append(std::move(r));
    }
  }
  if (!found && !mine) optimistic.append(MessageReaction{emoji, 1, true, {}});
  replaceReactions(messageId, optimistic);

  auto alive = lifetimeToken();
  std::optional<QList<MessageReaction>> answer;
  try {
    if (mine) {
      answer = co_await repo_->removeReaction(key_.chatId, messageId, emoji);
    } else {
      answer = co_await repo_->addReaction(key_.chatId, messageId, emoji);
    }
  } catch (const ChatException&) {
  }
  if (!alive) co_return;
  replaceReactions(messageId, answer ? *answer : previous);
}

}  // namespace halvoren
