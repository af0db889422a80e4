// ChatComposer: the bar at the bottom of a conversation: the attach button, the text island with the emoji
// toggle, and the microphone or send button; while a held recording runs, the recording bar in place of the
// field; after a tap on the microphone, the locked recording row (discard, bar, send); and, where the member
// cannot write, only a read-only notice.
//
//   auto* composer = new ChatComposer(container, &text_, &focus_, this);
//   ChatComposerInputs in;
//   in.hintText = strings.composerMessageHint();
//   in.onSend = [this] { send(text_.text()); text_.clear(); };
//   in.onSendVoice = [this](VoiceRecording note) { sendVoice(note); };
//   composer->setInputs(in);                          // again whenever the chat screen's inputs change
//
// The composer names its attach button, emoji toggle and microphone itself, so a screen reader reads them on
// every screen that shows it. The composer keeps no chat state: the chat screen owns the text, focus, reply
// and edit targets and hands everything the member does to the callbacks. It never clears or changes the
// text. It follows the voice recorder (voiceRecorderControllerProvider) on its own. UI thread only; the
// container, controller and focus node must outlive it.
#pragma once

#include "app/core/platform/clipboard_media.h"
#include "app/features/chat/application/voice/voice_recorder_state.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/features/chat/presentation/composer/voice_composer_labels.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class ComposerFieldIsland;
class ComposerSendButton;
class ComposerTrailingAction;
class FocusNode;
class GlassIconButton;
class RecordingBar;
class TextEditingController;

struct ChatComposerInputs {
  std::function<void()> onToggleEmoji;  // absent when the member cannot write
  bool emojiPanelOpen = false;
  bool canWrite = true;
  std::function<void()> onSend;
  QString hintText;
  QString sendLabel;
  std::function<void()> onAttach;                   // absent while a message is edited
  std::function<void(VoiceRecording)> onSendVoice;  // absent while a message is edited
  std::optional<VoiceComposerLabels> voiceLabels;   // without them no recording face shows
  std::optional<QString> readOnlyText;
  char32_t sendIcon = composer_glyphs::send;         // the edit-confirm glyph while editing
  bool allowEmptySend = false;                       // editing the caption of a media message
  std::function<void(ClipboardMedia)> onPasteMedia;  // absent while a message is edited
};

class ChatComposer : public QWidget {
  Q_OBJECT

 public:
  enum class Face { readOnly, row, holdRecording, lockedRecording };

  ChatComposer(foundation::ProviderContainer& container, TextEditingController* controller,
               FocusNode* focusNode, QWidget* parent = nullptr);
  ~ChatComposer() override;

  void setInputs(ChatComposerInputs inputs);
  const ChatComposerInputs& inputs() const { return inputs_; }

  Face face() const { return face_; }
  ComposerFieldIsland* field() const { return field_; }
  ComposerTrailingAction* trailing() const { return trailing_; }
  GlassIconButton* attachButton() const { return attach_; }
  RecordingBar* recordingBar() const { return bar_; }

  QSize sizeHint() const override;
  // The row's height follows the field's lines at the field's share of `width`.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void handleSend();
  bool hasSendable() const;
  void refresh();
  void layOut();
  int fieldWidthFor(int width) const;
  QCoro::Task<> stopAndSend();

  foundation::ConsumerScope scope_;
  TextEditingController* controller_;
  ChatComposerInputs inputs_;
  VoiceRecorderState recorder_;
  Face face_ = Face::row;

  QWidget* readOnly_;
  GlassIconButton* attach_;
  ComposerFieldIsland* field_;
  RecordingBar* bar_;
  ComposerTrailingAction* trailing_;
  GlassIconButton* discard_;
  ComposerSendButton* lockedSend_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
