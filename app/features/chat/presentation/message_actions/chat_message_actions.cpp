#include "app/features/chat/presentation/message_actions/chat_message_actions.h"
#include "app/features/chat/presentation/message_actions/message_text_share.h"

#include "app/features/chat/presentation/message_menus/answer_question_services_provider.h"

#include "app/features/contacts/application/person_profile_opener.h"

#include "app/core/auth/current_user.h"
#include "app/core/deeplink/deep_link_controller.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/platform/image_workers.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/responsive/pane_bounds.h"
#include "app/core/storage/media_cache/media_cache_providers.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/features/chat/application/conversation/chat_controller.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/domain/chat_media_proxy_provider.h"
#include "app/features/chat/domain/mention_targets.h"
#include "app/features/chat/domain/message_content.h"
#include "app/features/chat/presentation/forward/forward_message_flow.h"
#include "app/features/chat/presentation/message_actions/copy_media_actions.h"
#include "app/features/chat/presentation/message_actions/message_part_tap.h"
#include "app/features/chat/presentation/message_actions/unsupported_message_dialog.h"
#include "app/features/chat/presentation/message_display_item.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/features/chat/presentation/message_menus/message_action_dialogs.h"
#include "app/features/chat/presentation/message_menus/message_context_menu.h"
#include "app/features/chat/presentation/message_menus/message_people_sheet.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/features/membership/application/blocked_users.h"
#include "app/features/membership/application/message_report.h"
#include "app/l10n/chat_message_actions_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QUrl>
#include <QtWidgets/QLabel>

namespace halvoren {

namespace {

const QString kArea = QStringLiteral("[ChatActions]");

QCoro::Task<> writeClipboard(std::shared_ptr<foundation::Clipboard> clipboard, QString text) {
  co_await clipboard->writeText(std::move(text));
}

// An inert copy of the row for the menu to show where the row stood.
QWidget* rowPicture(MessageList* list, const QString& rowKey) {
  const QPixmap picture = list->grabItem(rowKey);
  if (picture.isNull()) return nullptr;
  auto* label = new QLabel();
  label->setPixmap(picture);
  label->setFixedSize(picture.deviceIndependentSize().toSize());
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

}  // namespace

ChatMessageActions::ChatMessageActions(foundation::ProviderContainer& container, MessageList* list,
                                       ChatKey key)
    : QObject(list), container_(container), list_(list), key_(key) {
  connect(list, &MessageList::actionsRequested, this, &ChatMessageActions::openMenu);
  connect(list, &MessageList::partTapped, this, &ChatMessageActions::onPartTapped);
}

void ChatMessageActions::setState(const ChatState& state, ChatFacts facts) {
  state_ = state;
  facts_ = facts;
}

std::optional<ChatMessage> ChatMessageActions::messageOf(const QString& rowKey) const {
  for (const ChatMessage& m : state_.messages) {
    if (messageRowKey(m) == rowKey) return m;
  }
  return std::nullopt;
}

std::optional<qint64> ChatMessageActions::meId() const {
  // The value is read into a local: valueOrNull points into it.
  const auto current = container_.read(currentUserIdProvider);
  const auto* me = current.valueOrNull();
  return me ? *me : std::nullopt;
}

bool ChatMessageActions::mayPinForAll() const {
  return state_.conversation && state_.conversation->canPin(meId());
}

MessageRowFacts ChatMessageActions::factsFor(const ChatMessage& message) const {
  const auto& conversation = state_.conversation;
  MessageRowFacts facts;
  facts.policy = MessageActionPolicy{
      .isChannel = facts_.isChannel,
      .canPostMessage = state_.canPostMessage,
      .canModerate = conversation && conversation->canModerate(meId()),
      .hasDiscussion = conversation && conversation->discussionChatId.has_value(),
  };
  facts.isGroup = facts_.isGroup;
  facts.isChannel = facts_.isChannel;
  if (message.id) {
    for (const PinnedMessage& pin : state_.pinnedMessages) facts.isPinned |= pin.messageId == *message.id;
  }
  return facts;
}

std::shared_ptr<ChatController> ChatMessageActions::controller() const {
  return container_.read(chatControllerProvider(key_).notifier());
}

std::optional<MessageContextMenuOptions> ChatMessageActions::menuOptionsFor(const QString& rowKey) const {
  const auto message = messageOf(rowKey);
  if (!message) return std::nullopt;
  const MessageRowFacts facts = factsFor(*message);
  const MessageRowChoices choices = messageRowChoices(*message, facts);
  if (!choices.opensMenu()) return std::nullopt;
  const MessageActions& a = choices.actions;
  MessageContextMenuOptions o;
  o.canEdit = a.edit;
  o.isPinned = facts.isPinned;
  for (const MessageReaction& r : message->reactions) {
    if (r.reactedByMe) o.myReactions.insert(r.emoji);
  }
  addWritingActions(o, *message, choices);
  addCopyActions(o, *message, choices);
  addManageActions(o, *message, choices);
  return o;
}

// Reply (in the comments of a channel's post), edit, delete and react.
void ChatMessageActions::addWritingActions(MessageContextMenuOptions& o, const ChatMessage& message,
                                           const MessageRowChoices& choices) const {
  const qint64 id = *message.id;
  const MessageActions& a = choices.actions;
  QPointer<ChatMessageActions> self(const_cast<ChatMessageActions*>(this));
  std::weak_ptr<ChatController> weak = controller();
  if (a.reply) {
    if (a.replyInComments) {
      o.onReply = [self, m = message] {
        if (self) self->openComments(m);
      };
    } else {
      o.onReply = [weak, m = message] {
        if (auto c = weak.lock()) c->setReplyTarget(m);
      };
    }
  }
  if (a.edit) {
    o.onEdit = [weak, m = message] {
      if (auto c = weak.lock()) c->startEditing(m);
    };
  }
  if (a.remove) {
    o.onDelete = [self, id] {
      if (self) foundation::spawn(deleteFlow(self, id), kArea);
    };
  }
  if (choices.react) {
    o.onReact = [weak, id](const QString& emoji) {
      if (auto c = weak.lock()) foundation::spawn(c->toggleReaction(id, emoji), kArea);
    };
  }
}

// Copy the text, the photo or the file, forward, and share the text outside.
void ChatMessageActions::addCopyActions(MessageContextMenuOptions& o, const ChatMessage& message,
                                        const MessageRowChoices& choices) const {
  const qint64 id = *message.id;
  const MessageActions& a = choices.actions;
  QPointer<ChatMessageActions> self(const_cast<ChatMessageActions*>(this));
  if (choices.copyText) {
    o.onCopy = [self, text = *choices.copyText] {
      if (self) self->copyText(text);
    };
  }
  if (a.photo) {
    o.onCopyPhoto = [self, m = message] {
      if (self) foundation::spawn(copyMediaFlow(self, m, true), kArea);
    };
  }
  if (a.file) {
    o.onCopyFile = [self, m = message] {
      if (self) foundation::spawn(copyMediaFlow(self, m, false), kArea);
    };
  }
  if (a.forward) {
    foundation::ProviderContainer* container = &container_;
    const qint64 chatId = key_.chatId;
    o.onForward = [self, container, id, chatId] {
      if (!self || !self->list_) return;
      auto flow = forwardMessageFlow(container, self->list_.data(), id, chatId);
      foundation::spawn(std::move(flow), kArea);
    };
  }
  if (choices.copyText) {
    const MessageTextShare share = container_.read(messageTextShareProvider);
    if (share.share && share.label && list_) {
      o.shareLabel = share.label(list_.data());
      o.onShare = [self, share, text = *choices.copyText] {
        if (self && self->list_) share.share(&self->container_, self->list_.data(), text);
      };
    }
  }
}

// Pin and unpin, who read it, report, block the sender and take back a vote.
void ChatMessageActions::addManageActions(MessageContextMenuOptions& o, const ChatMessage& message,
                                          const MessageRowChoices& choices) const {
  const qint64 id = *message.id;
  const MessageActions& a = choices.actions;
  QPointer<ChatMessageActions> self(const_cast<ChatMessageActions*>(this));
  std::weak_ptr<ChatController> weak = controller();
  if (a.pin) {
    o.onPin = [self, id] {
      if (self) foundation::spawn(pinFlow(self, id), kArea);
    };
  }
  if (a.unpin) {
    o.onUnpin = [self, id] {
      if (self) self->unpin(id);
    };
  }
  if (choices.showReaders) {
    foundation::ProviderContainer* container = &container_;
    const qint64 chatId = key_.chatId;
    o.onShowReaders = [self, container, chatId, id, readCount = message.readCount] {
      if (!self || !self->list_) return;
      auto sheet = showMessageReadersSheet(self->list_.data(), *container, chatId, id, readCount);
      foundation::spawn(std::move(sheet), kArea);
    };
  }
  if (choices.report) {
    o.onReport = [self, id] {
      if (self) foundation::spawn(reportFlow(self, id), kArea);
    };
  }
  if (choices.blockSender) {
    o.onBlockSender = [self, sender = *message.senderId] {
      if (self) foundation::spawn(blockFlow(self, sender), kArea);
    };
  }
  if (choices.retractVote) {
    o.onRetractVote = [weak, id] {
      if (auto c = weak.lock()) foundation::spawn(c->retractVote(id), kArea);
    };
  }
}

void ChatMessageActions::openMenu(const QString& rowKey, const QString& part) {
  if (!list_) return;
  const auto message = messageOf(rowKey);
  if (!message || !message->id) return;
  // On a reaction pill of a group or a channel the right click asks who reacted.
  const MessagePartTap tap = parseMessagePart(part);
  if (tap.kind == MessagePartTap::Kind::reaction && facts_.isGroup) {
    auto sheet = showMessageReactorsSheet(list_.data(), container_, key_.chatId, *message->id);
    foundation::spawn(std::move(sheet), kArea);
    return;
  }
  auto options = menuOptionsFor(rowKey);
  if (!options) return;
  MessageContextMenuRequest request;
  request.outgoing = message->isMine && !facts_.isChannel;
  request.anchor = list_->itemGlobalRect(rowKey).value_or(QRect());
  request.paneRect = PaneBounds::maybeOf(list_.data());
  request.preview = rowPicture(list_.data(), rowKey);
  request.options = std::move(*options);
  request.recentEmojis = container_.read(storedRecentEmojisProvider);
  request.container = &container_;
  foundation::spawn(showMessageContextMenu(list_.data(), std::move(request)), kArea);
}

void ChatMessageActions::onPartTapped(const QString& rowKey, const QString& part) {
  if (!list_) return;
  const auto message = messageOf(rowKey);
  if (!message) return;
  const MessagePartTap tap = parseMessagePart(part);
  using Kind = MessagePartTap::Kind;
  auto c = controller();
  switch (tap.kind) {
    case Kind::reaction:
      if (message->id) foundation::spawn(c->toggleReaction(*message->id, tap.text), kArea);
      return;
    case Kind::retry:
      if (message->isMine && message->status == MessageDeliveryStatus::failed)
        foundation::spawn(c->retry(message->localId), kArea);
      return;
    case Kind::unsupported:
      showUnsupportedMessageDialog(list_.data(), container_);
      return;
    case Kind::replyQuote:
      if (message->replyTo) {
        auto jump = list_->scrollToMessage(message->replyTo->messageId, message->replyTo->sentAt);
        foundation::spawn(std::move(jump), kArea);
      }
      return;
    case Kind::comments:
      openComments(*message);
      return;
    case Kind::pollOption:
      if (message->id) foundation::spawn(c->vote(*message->id, tap.number), kArea);
      return;
    case Kind::pollResults:
      if (const auto* poll = std::get_if<PollContent>(&message->content);
          poll && message->id && !poll->anonymous) {
        auto sheet = showPollVotersSheet(list_.data(), container_, key_.chatId, *poll, *message->id);
        foundation::spawn(std::move(sheet), kArea);
      }
      return;
    case Kind::link:
      if (const QUrl url(tap.text); url.isValid() && !url.scheme().isEmpty())
        container_.read(deepLinkControllerProvider)->openTappedUrl(url);
      return;
    case Kind::contact:
      if (const auto* contact = std::get_if<ContactSharedContent>(&message->content);
          contact && contact->userId) {
        auto pushed = adaptivePush(container_, list_.data(), QStringLiteral("/contact-intro"),
                                   std::make_shared<const ContactSharedContent>(*contact));
        foundation::spawn(std::move(pushed), kArea);
      }
      return;
    case Kind::sender:
      if (message->senderId && !message->isMine) openPerson(*message->senderId, std::nullopt, *message);
      return;
    case Kind::mention:
      openPerson(std::nullopt, tap.text, *message);
      return;
    case Kind::questionAnswer:
      if (const auto* question = std::get_if<QuestionContent>(&message->content);
          question && question->questionId && message->id) {
        const AnswerQuestionServices services = container_.read(answerQuestionServicesProvider)(container_);
        auto sheet = showAnswerQuestionSheet(list_.data(), container_,
                                             AnswerQuestionArgs{.chatId = key_.chatId,
                                                                .messageId = *message->id,
                                                                .questionId = *question->questionId,
                                                                .questionText = question->text},
                                             services);
        foundation::spawn(std::move(sheet), kArea);
      }
      return;
    default:
      return;
  }
}

void ChatMessageActions::openPerson(std::optional<qint64> userId, std::optional<QString> handle,
                                    const ChatMessage& message) {
  if (!list_) return;
  const QList<ChatParticipantInfo> noOne;
  const QList<ChatParticipantInfo>& participants =
      state_.conversation ? state_.conversation->participants : noOne;
  const auto participant = [&](qint64 id) -> const ChatParticipantInfo* {
    for (const ChatParticipantInfo& p : participants)
      if (p.id == id) return &p;
    return nullptr;
  };
  PersonRef person;
  if (!userId) {
    // A handle names whoever the row shows by it: a participant, or someone the loaded messages mention who
    // has left the chat since.
    const QHash<QString, ChatUserPreview> targets =
        mentionTargetsFor(state_.messages, mentionTargetParticipants(participants));
    const auto target = targets.constFind(handle.value_or(QString()).trimmed().toLower());
    if (target == targets.constEnd()) return;  // a handle of nobody the chat knows opens nothing
    const ChatParticipantInfo* member = participant(target->id);
    const QString memberName = member ? member->displayName() : QString();
    person = PersonRef{
        .userId = target->id,
        .displayName = memberName.isEmpty()
                           ? chatPersonDisplayName(target->firstName, target->lastName, target->username)
                           : memberName,
        .username = target->username,
        .avatarUrl = member && member->avatarUrl ? member->avatarUrl : target->avatarUrl};
  } else if (const ChatParticipantInfo* member = participant(*userId)) {
    person = PersonRef{.userId = member->id,
                       .displayName = member->displayName(),
                       .username = member->username,
                       .avatarUrl = member->avatarUrl};
  } else {
    // A sender who has left the chat is still shown by the name the message carries.
    person = PersonRef{.userId = *userId,
                       .displayName = message.senderName.value_or(QString()),
                       .avatarUrl = message.senderAvatarUrl};
  }
  personProfileOpener(container_, list_.data(), std::move(person))();
}

void ChatMessageActions::copyText(const QString& text) {
  foundation::spawn(writeClipboard(container_.read(clipboardProvider), text), kArea);
  if (list_)
    showAppToast(list_.data(), ChatMessageActionsStrings::of(list_.data()).messageActionCopied(),
                 {.kind = FeedbackKind::success});
}

void ChatMessageActions::openComments(const ChatMessage& message) {
  const auto& conversation = state_.conversation;
  if (!list_ || !conversation || !conversation->discussionChatId || !message.discussionRootMessageId) return;
  ChatArgs args;
  args.chatId = *conversation->discussionChatId;
  args.threadRootId = *message.discussionRootMessageId;
  args.threadSubtitle = conversation->name;
  auto open = openChatThread(&container_, list_.data(), std::move(args), ChatOpenMode::push, true);
  foundation::spawn(std::move(open), kArea);
}

void ChatMessageActions::unpin(qint64 messageId) {
  bool forAll = false;
  bool forSelf = false;
  for (const PinnedMessage& pin : state_.pinnedMessages) {
    if (pin.messageId != messageId) continue;
    forAll |= pin.scope == PinScope::all;
    forSelf |= pin.scope == PinScope::self;
  }
  switch (unpinChoice(forAll, forSelf, mayPinForAll())) {
    case UnpinChoice::ask:
      foundation::spawn(unpinFlow(this, messageId, true, PinScope::all), kArea);
      return;
    case UnpinChoice::all:
      foundation::spawn(unpinFlow(this, messageId, false, PinScope::all), kArea);
      return;
    case UnpinChoice::self:
      foundation::spawn(unpinFlow(this, messageId, false, PinScope::self), kArea);
      return;
    case UnpinChoice::nothing:
      return;
  }
}

QCoro::Task<> ChatMessageActions::copyMediaFlow(QPointer<ChatMessageActions> self, ChatMessage message,
                                                bool photo) {
  if (!self || !self->list_) co_return;
  QPointer<MessageList> list = self->list_;
  foundation::ProviderContainer& c = self->container_;
  const CopyMediaActions copy(
      c.read(mediaCacheManagerProvider), c.read(chatMediaProxyProvider),
      std::make_shared<const ClipboardMediaAccess>(
          c.read(clipboardProvider), c.read(foundation::clockProvider), c.read(appDirectoriesProvider)),
      c.read(foundation::clockProvider), c.read(imageWorkersProvider));
  bool copied = false;
  if (photo) {
    copied = co_await copy.copyPhoto(std::move(message));
  } else {
    copied = co_await copy.copyFile(std::move(message));
  }
  if (!list) co_return;
  const ChatMessageActionsStrings s = ChatMessageActionsStrings::of(list.data());
  showAppToast(list.data(), copied ? s.messageActionCopied() : s.messageActionCopyFailed(),
               {.kind = copied ? FeedbackKind::success : FeedbackKind::error});
}

QCoro::Task<> ChatMessageActions::reportFlow(QPointer<ChatMessageActions> self, qint64 messageId) {
  if (!self || !self->list_) co_return;
  QPointer<MessageList> list = self->list_;
  const std::optional<QString> reason = co_await showReportMessageSheet(list.data());
  if (!reason || !self || !list) co_return;
  const ChatMessageActionsStrings s = ChatMessageActionsStrings::of(list.data());
  auto reports = self->container_.read(messageReportControllerProvider);
  bool sent = true;
  try {
    co_await reports->reportMessage(self->key_.chatId, messageId, *reason);
  } catch (...) {
    sent = false;
  }
  if (!list) co_return;
  showAppToast(list.data(), sent ? s.messageReportSent() : s.messageReportFailed(),
               {.kind = sent ? FeedbackKind::success : FeedbackKind::error});
}

QCoro::Task<> ChatMessageActions::blockFlow(QPointer<ChatMessageActions> self, qint64 userId) {
  if (!self || !self->list_) co_return;
  QPointer<MessageList> list = self->list_;
  const ChatMessageActionsStrings s = ChatMessageActionsStrings::of(list.data());
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options;
  options.onPrimary = [confirmed](QWidget* dialog) {
    *confirmed = true;
    closeModal(dialog);
  };
  options.secondaryLabel = s.blockSenderCancel();
  co_await showHalvorenDialog(list.data(), MessageMenuGlyphs::block, s.blockSenderTitle(),
                              s.blockSenderText(), s.blockSenderAction(), std::move(options));
  if (!*confirmed || !self || !list) co_return;
  auto blocks = self->container_.read(blockedUsersControllerProvider.notifier());
  bool blocked = true;
  try {
    co_await blocks->block(userId);
  } catch (...) {
    blocked = false;
  }
  if (!list) co_return;
  showAppToast(list.data(), blocked ? s.blockSenderDone() : s.blockSenderFailed(),
               {.kind = blocked ? FeedbackKind::success : FeedbackKind::error});
}

QCoro::Task<> ChatMessageActions::deleteFlow(QPointer<ChatMessageActions> self, qint64 messageId) {
  if (!self || !self->list_) co_return;
  QPointer<MessageList> list = self->list_;
  const bool confirmed = co_await showDeleteMessageDialog(list.data());
  if (!confirmed || !self || !list) co_return;
  auto c = self->controller();
  const QString failed = ChatMessageActionsStrings::of(list.data()).messageActionDeleteFailed();
  bool refused = false;
  try {
    co_await c->deleteMessage(messageId);
  } catch (const ChatException&) {
    refused = true;
  }
  if (refused && list) showAppToast(list.data(), failed, {.kind = FeedbackKind::error});
}

QCoro::Task<> ChatMessageActions::pinFlow(QPointer<ChatMessageActions> self, qint64 messageId) {
  if (!self || !self->list_) co_return;
  QPointer<MessageList> list = self->list_;
  PinScope scope = PinScope::self;
  if (self->mayPinForAll()) {
    const auto chosen = co_await showPinScopeChoice(list.data(), PinScopeAction::pin);
    if (!chosen || !self || !list) co_return;
    scope = *chosen;
  }
  auto pin = self->controller()->pinMessage(messageId, scope);
  co_await list->runPin(std::move(pin));
}

QCoro::Task<> ChatMessageActions::unpinFlow(QPointer<ChatMessageActions> self, qint64 messageId, bool ask,
                                            PinScope scope) {
  if (!self || !self->list_) co_return;
  QPointer<MessageList> list = self->list_;
  if (ask) {
    const auto chosen = co_await showPinScopeChoice(list.data(), PinScopeAction::unpin);
    if (!chosen || !self || !list) co_return;
    scope = *chosen;
  }
  auto unpin = self->controller()->unpinMessage(messageId, scope);
  co_await list->runPin(std::move(unpin));
}

}  // namespace halvoren
