// ChatComposeBar: the bottom bar of a conversation — the composer bound to the chat: the draft restored
// when the chat opens and saved 500 ms after the last keystroke and when the bar goes; texts, edits (with
// removal of attachments), replies, mentions, the emoji panel and voice notes; and everything that attaches
// to the chat: the attach sheet and its results, the system pickers, pasted pictures and files, dropped and
// handed-over files, each after one caption. In a channel the member may post to, the "Create post" button
// stands in place of the composer.
//
//   auto* bar = new ChatComposeBar(container, args, this);
//   co_await bar->seeded();                 // the draft (or the opener's text) is in the composer
//   co_await bar->pasteFiles(droppedPaths);
//
// What it hands to the chat goes through chatComposeSinkProvider, what it shows follows
// chatComposeStateProvider, and its sheets and pickers come from chatComposeDialogsProvider. UI thread
// only; the container must outlive the bar.
#pragma once

#include "app/core/platform/clipboard_media.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/chat/application/conversation/chat_key.h"
#include "app/features/chat/application/outbox/chat_media_uploader.h"
#include "app/features/chat/application/outbox/pending_media.h"
#include "app/features/chat/application/voice/voice_recorder_state.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_state.h"
#include "app/features/chat/presentation/composer/media_caption_sheet.h"
#include "app/features/chat/presentation/open/chat_args.h"

#include "foundation/async/completer.h"
#include "foundation/async/duration.h"
#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <exception>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class ChatComposeDialogs;
class ChatComposeSink;
class ChatComposer;
class ChatDraftStore;
class ComposeContextBanner;
class EditAttachmentsStrip;
class EmojiComposerPanel;
class FocusNode;
class MentionSuggestions;
class PrimaryButton;
struct ChatContactCard;
struct PollDraft;

class ChatComposeBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr foundation::Duration kDraftSaveDelay{500};

  ChatComposeBar(foundation::ProviderContainer& container, const ChatArgs& args, QWidget* parent = nullptr);
  // Cancels the draft timer and saves the draft (the pre-edit text while editing).
  ~ChatComposeBar() override;

  // Completes once the draft (or the opener's composer text after it) is in the composer.
  QCoro::Task<> seeded();
  // Pasted, dropped and handed-over files.
  QCoro::Task<> pasteFiles(QStringList paths);
  bool isEditing() const { return editing_; }
  bool canPost() const { return state_.canPostMessage; }
  void focusComposer();
  // Puts the text at the caret, e.g. an emoji chosen elsewhere.
  void insertText(const QString& text);

  ChatComposer* composer() const { return composer_; }
  TextEditingController* text() const { return text_.get(); }
  bool isEmojiPanelOpen() const { return emojiOpen_; }

 private:
  // The composer, banners and panels (chat_compose_bar.cpp)
  void render();
  void renderBanner();
  void onStateChanged(const ChatComposeState& previous, const ChatComposeState& next);
  void onEditTargetChanged(const std::optional<ChatMessage>& previous,
                           const std::optional<ChatMessage>& next);
  void onComposerChanged();
  void onComposerFocusChanged(bool hasFocus);
  void scheduleDraftSave();
  void cancelDraftSave();
  void clearDraft();
  void setComposerText(const QString& text);
  void updateMentionCandidates();
  void onSelectMention(const ChatParticipantInfo& participant);
  void toggleEmojiPanel();
  void toggleRemovedAttachment(qint64 id);
  void openPostComposer();
  void maybeAutofocus();
  bool isChannel() const;
  QCoro::Task<> seed(std::optional<QString> prefill);
  QCoro::Task<> learnCurrentUser();

  // Sending and editing (chat_compose_bar_sending.cpp)
  void onSend();
  QCoro::Task<> sendOrRestore(QString text, TextEditingValue kept);
  QCoro::Task<> submitEdit(ChatMessage message, QString text);
  QCoro::Task<> sendVoice(VoiceRecording recording);

  // Attachments (chat_compose_bar_attachments.cpp)
  QCoro::Task<> onAttach();
  QCoro::Task<> onPasteMedia(ClipboardMedia media);
  QCoro::Task<std::optional<QString>> askCaption(QList<CaptionItem> items);
  QCoro::Task<> attachFile();
  QCoro::Task<> attachImages();
  QCoro::Task<> pasteImageBytes(ClipboardImageMedia media);
  QCoro::Task<> sendPastedDocument(QString path, QString caption);
  QCoro::Task<> dispatchPendingMedia(QList<PendingMedia> items, QString caption);
  QCoro::Task<> sendPendingImages(QList<PendingImage> images, QString caption);
  QCoro::Task<> sendContact(ChatContactCard contact);
  QCoro::Task<> sendPollDraft(PollDraft draft);
  QCoro::Task<bool> settleBeforePicker();
  void handleMediaError(std::exception_ptr error);
  void showMediaError();
  void showError(const QString& text);

  foundation::ProviderContainer& container_;
  ChatArgs args_;
  ChatKey key_;
  foundation::ConsumerScope scope_;
  std::shared_ptr<ChatComposeSink> sink_;
  std::shared_ptr<ChatComposeDialogs> dialogs_;
  std::shared_ptr<ChatDraftStore> drafts_;
  std::shared_ptr<foundation::Clock> clock_;
  std::unique_ptr<TextEditingController> text_;
  std::unique_ptr<FocusNode> focus_;
  ChatComposeState state_;
  std::optional<qint64> me_;

  bool editing_ = false;
  QString preEditText_;
  QSet<qint64> removedIds_;
  bool emojiOpen_ = false;
  bool autofocused_ = false;
  QList<ChatParticipantInfo> mentionCandidates_;
  foundation::Timer draftTimer_;
  foundation::Completer<> seeded_;
  QStringList tempFiles_;  // pasted pictures written for this bar, removed with it

  MentionSuggestions* mentions_;
  ComposeContextBanner* banner_;
  EditAttachmentsStrip* strip_;
  EmojiComposerPanel* emoji_ = nullptr;
  PrimaryButton* createPost_;
  ChatComposer* composer_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
