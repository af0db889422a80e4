// ChatMessageActions: what the rows of one open chat's message list do — the menu of a message (a right
// click on it) and the taps on its parts: replying, editing, deleting, reactions, polls, pins, copying the
// text, the photos or the file, forwarding, the readers, reactors and voters sheets, reporting a message,
// blocking its sender, jumps to a quoted message, a post's comments and links. Each goes to the chat's
// controller or opens the message menus' dialog or sheet, and refusals become toasts.
//
//   auto* actions = new ChatMessageActions(container, list, ChatKey{chatId, threadRootId});  // list owns it
//   actions->setState(state, {.isGroup = kind.group, .isChannel = kind.channel});          // every state
//
// A right click on a reaction pill of a group or channel opens who reacted. Taps on media and files are
// left to their own openers. Every awaited step ends silently once the list is gone. UI thread only.
#pragma once

#include "app/features/chat/application/conversation/chat_key.h"
#include "app/features/chat/application/conversation/chat_state.h"
#include "app/features/chat/presentation/message_actions/message_row_choices.h"
#include "app/features/chat/presentation/message_menus/message_context_actions.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

namespace halvoren {

class ChatController;
class MessageList;

class ChatMessageActions : public QObject {
  Q_OBJECT

 public:
  struct ChatFacts {
    bool isGroup = false;  // a group or a channel
    bool isChannel = false;
  };

  ChatMessageActions(foundation::ProviderContainer& container, MessageList* list, ChatKey key);

  void setState(const ChatState& state, ChatFacts facts);

  // The menu a row offers now, its callbacks bound to this chat; none when the row offers none.
  std::optional<MessageContextMenuOptions> menuOptionsFor(const QString& rowKey) const;
  void openMenu(const QString& rowKey, const QString& part);
  void onPartTapped(const QString& rowKey, const QString& part);

 private:
  void addWritingActions(MessageContextMenuOptions& o, const ChatMessage& message,
                         const MessageRowChoices& choices) const;
  void addCopyActions(MessageContextMenuOptions& o, const ChatMessage& message,
                      const MessageRowChoices& choices) const;
  void addManageActions(MessageContextMenuOptions& o, const ChatMessage& message,
                        const MessageRowChoices& choices) const;
  std::optional<ChatMessage> messageOf(const QString& rowKey) const;
  std::optional<qint64> meId() const;
  MessageRowFacts factsFor(const ChatMessage& message) const;
  std::shared_ptr<ChatController> controller() const;
  bool mayPinForAll() const;

  void copyText(const QString& text);
  // Opens the person by user id, or by a handle among the chat's participants.
  void openPerson(std::optional<qint64> userId, std::optional<QString> handle, const ChatMessage& message);
  void unpin(qint64 messageId);
  void openComments(const ChatMessage& message);
  static QCoro::Task<> copyMediaFlow(QPointer<ChatMessageActions> self, ChatMessage message, bool photo);
  static QCoro::Task<> reportFlow(QPointer<ChatMessageActions> self, qint64 messageId);
  static QCoro::Task<> blockFlow(QPointer<ChatMessageActions> self, qint64 userId);
  static QCoro::Task<> deleteFlow(QPointer<ChatMessageActions> self, qint64 messageId);
  static QCoro::Task<> pinFlow(QPointer<ChatMessageActions> self, qint64 messageId);
  static QCoro::Task<> unpinFlow(QPointer<ChatMessageActions> self, qint64 messageId, bool ask,
                                 PinScope scope);

  foundation::ProviderContainer& container_;
  QPointer<MessageList> list_;
  ChatKey key_;
  ChatState state_;
  ChatFacts facts_;
};

}  // namespace halvoren
