// ChatController: what the realtime applier hands on: message changes, typing, profile and pin notices, and
// the fetches again that a missed publication calls for.
#include "app/features/chat/application/conversation/chat_controller.h"

#include "app/core/offline/sync_retry_loop.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace

void ChatController::applyChatEvent(const ChatRealtimeEvent& event) {
  std::visit(Overloaded{
                 [this](const ChatUpdatedEvent&) { foundation::spawn(refreshConversationMeta(), kArea); },
                 [this](const ChatParticipantEvent&) { foundation::spawn(refreshRoster(), kArea); },
                 [this](const PollVoteEvent& e) { applyPollVote(e); },
                 [this](const PostCommentsChangedEvent& e) { applyPostCommentsChanged(e); },
                 [this](const QuestionAnsweredEvent& e) {
                   markQuestionAnswered(e.messageId, e.answersCount, e.status);
                 },
                 [this](const ReactionUpdatedEvent& e) { applyReactionUpdate(e); },
                 [this](const MessagePinnedEvent&) { foundation::spawn(loadPins(), kArea); },
                 [this](const MessageUnpinnedEvent&) { foundation::spawn(loadPins(), kArea); },
                 [this](const MessageMediaDeletedEvent& e) {
                   const QList<qint64> ids = e.mediaUploadIds();
                   applyMediaDeleted(QSet<qint64>(ids.begin(), ids.end()));
                 },
                 [this](const MessageDeletedEvent& e) { applyMessageDelete(e.messageId); },
                 [this](const MessageEditedEvent& e) {
                   applyMessageEdit(
                       e.messageId, e.editedAt, e.content, e.type,
                       QSet<qint64>(e.removedAttachmentIds.begin(), e.removedAttachmentIds.end()));
                 },
                 [this](const TypingEvent& e) { onTyping(e.userId, e.displayName); },
                 // The applier takes these itself.
                 [](const ReadReceiptEvent&) {},
                 [](const IncomingMessageEvent&) {},
             },
             event);
}

void ChatController::applyUserEvent(const UserRealtimeEvent& event) {
  if (const auto* profile = std::get_if<UserProfileChangedEvent>(&event)) {
    applyProfileChanged(*profile);
  } else if (const auto* pins = std::get_if<UserPinsChangedEvent>(&event)) {
    if (pins->chatId == key_.chatId && !key_.threadRootId) foundation::spawn(loadPins(), kArea);
  }
}

void ChatController::resubscribedWithGap() {
  pokeLoops();
  if (meId_) foundation::spawn(loadPins(), kArea);
}

void ChatController::fetchNewest() {
  if (historyLoop_) {
    historyLoop_->pokeNow();
  } else {
    foundation::spawn(runHistoryFetchDirect(), kArea);
  }
}

}  // namespace halvoren
