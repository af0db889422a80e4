// ChannelPostComposerScreen: "/chat/:chatId/compose-post", where a channel publisher writes one post: the
// editor (text, or a poll card in its place; the media strip or the file chip; Attach; Preview) and the
// preview (the post as subscribers see it, and Publish). Publishing hands the post to the channel's chat
// (the sink of its controller, read only then) and closes at once; the outbox does the rest.
//
//   auto* screen = new ChannelPostComposerScreen(container, chatId, channelTitle, this);
//
// Attachments come from the chat's attach sheet in its channel-post mode, the system pickers and Control+V;
// files are read through the upload-limit check. Keys: "post-text", "post-poll-card", "post-poll-remove",
// "post-poll-note", "post-media-<i>" (badge "post-media-<i>-remove"), "post-file-chip", "post-file-remove",
// "post-attach", "post-preview", "post-publish", and the preview bubble's keys. UI thread only.
#pragma once

#include "app/core/platform/clipboard_media.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/chat/presentation/post_composer/channel_post_draft.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

class AuthTopBar;
class KitTextInput;
class PrimaryButton;

class ChannelPostComposerScreen : public QWidget {
  Q_OBJECT

 public:
  ChannelPostComposerScreen(foundation::ProviderContainer& container, qint64 chatId,
                            std::optional<QString> title, QWidget* parent = nullptr);
  ~ChannelPostComposerScreen() override;

  const ChannelPostDraft& draft() const { return draft_; }
  bool isPreview() const { return preview_; }
  TextEditingController* text() { return &text_; }

  void showPreview();
  void showEditor();
  // What each way in of photos, videos, files and polls ends with.
  void addMedia(const QList<PendingMedia>& items);
  void attachFile(ChannelPostFile file);
  void choosePoll(PollDraft poll);

  QCoro::Task<> attach();
  QCoro::Task<> paste(ClipboardMedia media);
  void publish();
  QCoro::Task<> back();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildEditor();
  QWidget* buildPreviewPage();
  void render();
  void renderEditor();
  void renderPollCard();
  void renderMediaStrip();
  void renderFileChip();
  void renderPreview();
  QCoro::Task<bool> settleBeforePicker();
  QCoro::Task<> pickFile();
  QCoro::Task<> pickImages();
  void showAttachError();
  QWidget* clearSlot(QWidget* slot);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  qint64 chatId_;
  std::optional<QString> title_;
  ChannelPostDraft draft_;
  bool preview_ = false;
  bool published_ = false;
  QStringList pastedFiles_;  // temporary copies of pasted pictures
  TextEditingController text_;
  FocusNode focus_;

  AuthTopBar* topBar_ = nullptr;
  QStackedWidget* faces_ = nullptr;
  KitTextInput* input_ = nullptr;
  QWidget* pollSlot_ = nullptr;
  QWidget* mediaSlot_ = nullptr;
  QStringList stripMedia_;  // what the media strip shows, so that typing keeps its decoded tiles
  QWidget* fileSlot_ = nullptr;
  PrimaryButton* previewButton_ = nullptr;
  QWidget* bubbleSlot_ = nullptr;
};

}  // namespace halvoren
