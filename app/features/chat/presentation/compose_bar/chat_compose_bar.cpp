#include "app/features/chat/presentation/compose_bar/chat_compose_bar.h"

#include "app/core/auth/current_user.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/inputs/desktop_autofocus.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/features/chat/data/chat_draft_providers.h"
#include "app/features/chat/domain/text/mention_candidates.h"
#include "app/features/chat/domain/text/mention_query.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_dialogs.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_sink.h"
#include "app/features/chat/presentation/compose_bar/compose_context_banner.h"
#include "app/features/chat/presentation/compose_bar/compose_message_texts.h"
#include "app/features/chat/presentation/composer/chat_composer.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/features/chat/presentation/composer/edit_attachments_strip.h"
#include "app/features/chat/presentation/composer/emoji_composer_panel.h"
#include "app/features/chat/presentation/composer/mention_suggestions.h"
#include "app/features/chat/presentation/composer/reply_preview_labels.h"
#include "app/features/chat/presentation/composer/voice_composer_labels.h"
#include "app/features/chat/presentation/message_menus/message_context_actions.h"
#include "app/l10n/chat_compose_bar_strings.h"
#include "app/l10n/chat_composer_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QFile>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

const QString kComposeBarArea = QStringLiteral("[ChatComposeBar]");

// Keeps the store alive until the write is done: the bar may be gone by then.
QCoro::Task<> saveDraftHolding(std::shared_ptr<ChatDraftStore> store, qint64 chatId, QString text) {
  co_await store->save(chatId, std::move(text));
}

QCoro::Task<> clearDraftHolding(std::shared_ptr<ChatDraftStore> store, qint64 chatId) {
  co_await store->clear(chatId);
}

bool sameCandidates(const QList<ChatParticipantInfo>& a, const QList<ChatParticipantInfo>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id) return false;
  }
  return true;
}

}  // namespace

ChatComposeBar::ChatComposeBar(foundation::ProviderContainer& container, const ChatArgs& args,
                               QWidget* parent)
    : QWidget(parent),
      container_(container),
      args_(args),
      key_{args.chatId, args.threadRootId},
      scope_(container, this),
      sink_(container.read(chatComposeSinkProvider(key_))),
      dialogs_(container.read(chatComposeDialogsProvider)),
      drafts_(container.read(chatDraftStoreProvider)),
      clock_(container.read(foundation::clockProvider)),
      text_(std::make_unique<TextEditingController>()),
      focus_(std::make_unique<FocusNode>()),
      mentions_(new MentionSuggestions(this)),
      banner_(new ComposeContextBanner(this)),
      strip_(new EditAttachmentsStrip(this)),
      createPost_(new PrimaryButton(QString(), this)),
      composer_(new ChatComposer(container, text_.get(), focus_.get(), this)) {
  setObjectName("chat-compose-bar");
  mentions_->setObjectName("chat-compose-mentions");
  strip_->setObjectName("chat-compose-edit-strip");
  createPost_->setObjectName("chat-compose-create-post");
  composer_->setObjectName("chat-composer");

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 4, 16, 8);
  column->setSpacing(0);
  column->addWidget(mentions_);
  column->addWidget(banner_);
  column->addSpacing(0);
  column->addWidget(strip_);
  column->addWidget(createPost_);
  column->addWidget(composer_);
  mentions_->hide();
  banner_->hide();
  strip_->hide();
  createPost_->hide();

  mentions_->setOnSelect([this](const ChatParticipantInfo& who) { onSelectMention(who); });
  createPost_->setOnPressed([this] { openPostComposer(); });
  connect(text_.get(), &TextEditingController::changed, this, [this] { onComposerChanged(); });
  connect(focus_.get(), &FocusNode::focusChanged, this, [this](bool has) { onComposerFocusChanged(has); });

  state_ = container.read(chatComposeStateProvider(key_));
  scope_.listen(chatComposeStateProvider(key_),
                [this](const std::optional<ChatComposeState>& previous, const ChatComposeState& next) {
                  onStateChanged(previous.value_or(ChatComposeState{}), next);
                });
  if (state_.editTarget) onEditTargetChanged(std::nullopt, state_.editTarget);

  foundation::spawn(learnCurrentUser(), kComposeBarArea);
  const QString prefill = args.composerText.value_or(QString());
  foundation::spawn(seed(prefill.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(prefill)),
                    kComposeBarArea);
  render();
  maybeAutofocus();
}

ChatComposeBar::~ChatComposeBar() {
  draftTimer_.cancel();
  const QString draft = editing_ ? preEditText_ : text_->text();
  foundation::spawn(saveDraftHolding(drafts_, args_.chatId, draft.trimmed()), kComposeBarArea);
  for (const QString& path : tempFiles_) QFile::remove(path);
}

QCoro::Task<> ChatComposeBar::seeded() {
  auto done = seeded_.future();
  co_await done;
}

void ChatComposeBar::focusComposer() { focus_->requestFocus(); }

void ChatComposeBar::insertText(const QString& text) {
  TextEditingValue value = text_->value();
  const int at = std::clamp(value.cursor, 0, int(value.text.size()));
  value.text.insert(at, text);
  value.cursor = at + int(text.size());
  text_->setValue(value);
}

QCoro::Task<> ChatComposeBar::learnCurrentUser() {
  auto alive = lifetime_.token();
  auto pending = container_.future(currentUserIdProvider);
  std::optional<qint64> me = co_await pending;
  if (!alive) co_return;
  me_ = me;
}

QCoro::Task<> ChatComposeBar::seed(std::optional<QString> prefill) {
  auto alive = lifetime_.token();
  std::optional<QString> draft;
  try {
    auto reading = drafts_->read(args_.chatId);
    draft = co_await reading;
  } catch (const std::exception& e) {
    foundation::debugPrint(kComposeBarArea + QStringLiteral(" draft read failed: ") +
                           QString::fromUtf8(e.what()));
  }
  if (!alive) co_return;
  if (prefill) {
    const QString current = text_->text();
    const QString base = current.isEmpty() ? draft.value_or(QString()) : current;
    setComposerText(base.isEmpty() ? *prefill : base + u'\n' + *prefill);
  } else if (draft && !draft->isEmpty() && text_->text().isEmpty()) {
    setComposerText(*draft);
  }
  seeded_.tryComplete();
}

void ChatComposeBar::setComposerText(const QString& text) { text_->setValue({text, int(text.size())}); }

bool ChatComposeBar::isChannel() const {
  return state_.conversation && state_.conversation->type == api::ChatType::CHANNEL;
}

void ChatComposeBar::onStateChanged(const ChatComposeState& previous, const ChatComposeState& next) {
  state_ = next;
  if (previous.editTarget != next.editTarget) onEditTargetChanged(previous.editTarget, next.editTarget);
  if (previous.conversation != next.conversation) updateMentionCandidates();
  render();
  maybeAutofocus();
}

void ChatComposeBar::onEditTargetChanged(const std::optional<ChatMessage>& previous,
                                         const std::optional<ChatMessage>& next) {
  Q_UNUSED(previous);
  removedIds_.clear();
  if (next) {
    if (!editing_) {
      editing_ = true;
      preEditText_ = text_->text();
    }
    setComposerText(editableTextOf(next->content).value_or(QString()));
    focus_->requestFocus();
  } else if (editing_) {
    const QString restored = preEditText_;
    preEditText_.clear();
    editing_ = false;
    setComposerText(restored);
  }
}

void ChatComposeBar::onComposerChanged() {
  updateMentionCandidates();
  if (editing_) return;
  scheduleDraftSave();
  if (!text_->text().trimmed().isEmpty()) sink_->notifyTyping();
}

void ChatComposeBar::onComposerFocusChanged(bool hasFocus) {
  if (hasFocus && emojiOpen_) {
    emojiOpen_ = false;
    render();
  }
}

void ChatComposeBar::scheduleDraftSave() {
  // An edit may have opened since the keystroke: the draft is the member's own text, never the edited one.
  draftTimer_ = clock_->singleShot(kDraftSaveDelay, [this] {
    const QString draft = editing_ ? preEditText_ : text_->text();
    foundation::spawn(saveDraftHolding(drafts_, args_.chatId, draft.trimmed()), kComposeBarArea);
  });
}

void ChatComposeBar::cancelDraftSave() { draftTimer_.cancel(); }

void ChatComposeBar::clearDraft() {
  cancelDraftSave();
  foundation::spawn(clearDraftHolding(drafts_, args_.chatId), kComposeBarArea);
}

void ChatComposeBar::updateMentionCandidates() {
  const TextEditingValue value = text_->value();
  const QList<ChatParticipantInfo> roster =
      state_.conversation ? state_.conversation->participants : QList<ChatParticipantInfo>();
  QList<MentionCandidate> candidates;
  candidates.reserve(roster.size());
  for (const ChatParticipantInfo& who : roster) candidates.append({who.id, who.username, who.displayName()});
  QList<ChatParticipantInfo> next;
  for (int index : mentionCandidatesFor(value.text, value.cursor, candidates, me_))
    next.append(roster.at(index));
  if (sameCandidates(next, mentionCandidates_)) return;
  mentionCandidates_ = next;
  mentions_->setCandidates(next);
  mentions_->setVisible(!next.isEmpty());
}

void ChatComposeBar::onSelectMention(const ChatParticipantInfo& participant) {
  const QString username = participant.username.value_or(QString());
  if (username.isEmpty()) return;
  const TextEditingValue value = text_->value();
  const std::optional<MentionQuery> query = detectMentionQuery(value.text, value.cursor);
  if (!query) return;
  const MentionInsertion inserted = applyMention(value.text, *query, value.cursor, username);
  text_->setValue({inserted.text, inserted.caret});
}

void ChatComposeBar::toggleEmojiPanel() {
  if (!emojiOpen_) focus_->unfocus();
  emojiOpen_ = !emojiOpen_;
  render();
}

void ChatComposeBar::toggleRemovedAttachment(qint64 id) {
  if (!removedIds_.remove(id)) removedIds_.insert(id);
  renderBanner();
}

void ChatComposeBar::openPostComposer() {
  const QString name = state_.conversation ? state_.conversation->name.value_or(QString()) : QString();
  foundation::spawn(adaptivePush(container_, this, AppRoutes::channelPostComposePath(args_.chatId), name),
                    kComposeBarArea);
}

void ChatComposeBar::maybeAutofocus() {
  if (autofocused_ || !state_.canPostMessage) return;
  if (isChannel() && !state_.editTarget) return;
  autofocused_ = true;
  requestDesktopAutofocus(focus_.get(),
                          [alive = QPointer<ChatComposeBar>(this)] { return alive && alive->isVisible(); });
}

void ChatComposeBar::renderBanner() {
  const ChatComposerStrings composerStrings = ChatComposerStrings::of(this);
  const ChatComposeBarStrings strings = ChatComposeBarStrings::of(this);
  if (state_.editTarget) {
    const ChatMessage& message = *state_.editTarget;
    banner_->setContent(MessageMenuGlyphs::edit, strings.composeBarEditTitle(),
                        editComposerPreview(message, strings.composeBarAttachmentPreview()),
                        composerStrings.composerCancel());
    banner_->setOnCancel([this] { sink_->cancelEditing(); });
    banner_->show();
    if (hasRemovableAttachments(message.attachments)) {
      strip_->setLabels(composerStrings.composerRemoveAttachment(),
                        composerStrings.composerRestoreAttachment());
      strip_->setAttachments(message.attachments, removedIds_,
                             [this](qint64 id) { toggleRemovedAttachment(id); });
      strip_->show();
    } else {
      strip_->hide();
    }
    return;
  }
  strip_->hide();
  if (state_.replyTarget) {
    const ChatMessage& message = *state_.replyTarget;
    ReplyBannerLines lines = replyBannerLines(state_.conversation, message, strings.composeBarSomeone(),
                                              ReplyPreviewLabels::fromL10n(composerStrings));
    banner_->setContent(MessageMenuGlyphs::reply, std::move(lines.author), std::move(lines.preview),
                        composerStrings.composerCancel());
    banner_->setOnCancel([this] { sink_->clearReplyTarget(); });
    banner_->show();
    return;
  }
  banner_->hide();
}

void ChatComposeBar::render() {
  const ChatComposerStrings strings = ChatComposerStrings::of(this);
  const bool canPost = state_.canPostMessage;
  const bool editing = state_.editTarget.has_value();
  renderBanner();

  const bool showEmoji = emojiOpen_ && canPost;
  if (showEmoji && !emoji_) {
    emoji_ = new EmojiComposerPanel(container_, this);
    emoji_->setObjectName("chat-compose-emoji-panel");
    emoji_->setOnSelected([this](const QString& emoji) { insertText(emoji); });
    static_cast<QVBoxLayout*>(layout())->insertWidget(layout()->indexOf(createPost_), emoji_);
  }
  if (emoji_) emoji_->setVisible(showEmoji);

  const bool postButton = isChannel() && canPost && !editing;
  createPost_->setLabel(ChatComposeBarStrings::of(this).composeBarCreatePost());
  createPost_->setVisible(postButton);
  composer_->setVisible(!postButton);

  ChatComposerInputs in;
  in.canWrite = canPost;
  in.onSend = [this] { onSend(); };
  in.hintText = strings.composerMessageHint();
  in.sendLabel = strings.composerSend();
  in.emojiPanelOpen = emojiOpen_;
  if (canPost) in.onToggleEmoji = [this] { toggleEmojiPanel(); };
  if (canPost && !editing) {
    in.onAttach = [this] { foundation::spawn(onAttach(), kComposeBarArea); };
    in.onPasteMedia = [this](ClipboardMedia media) {
      foundation::spawn(onPasteMedia(std::move(media)), kComposeBarArea);
    };
    in.onSendVoice = [this](VoiceRecording recording) {
      foundation::spawn(sendVoice(std::move(recording)), kComposeBarArea);
    };
  }
  in.voiceLabels = VoiceComposerLabels::of(strings);
  in.readOnlyText = isChannel() ? strings.composerReadOnlyChannel() : strings.composerReadOnlyChat();
  in.sendIcon = editing ? composer_glyphs::editConfirm : composer_glyphs::send;
  in.allowEmptySend = editing && allowsEmptyEdit(state_.editTarget->content);
  composer_->setInputs(std::move(in));
  updateGeometry();
}

}  // namespace halvoren
