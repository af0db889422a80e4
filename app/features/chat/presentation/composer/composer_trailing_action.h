// ComposerTrailingAction: the end of the composer's row: the microphone (the record button, or an inert
// glass microphone when voice notes cannot be sent) or, while there is something to send, the send button.
// A switch between them fades the incoming one in over 220 ms.
//
//   auto* trailing = new ComposerTrailingAction(container, this);
//   trailing->setVoice(onSendVoice, labels);
//   trailing->setSend(u"Send"_s, composer_glyphs::send, [this] { handleSend(); });
//   trailing->setShowSend(!text.trimmed().isEmpty());
//
// UI thread only.
#pragma once

#include "app/features/chat/application/voice/voice_recorder_state.h"
#include "app/features/chat/presentation/composer/voice_composer_labels.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class ProviderContainer;
}

namespace halvoren {

class ClockAnimation;
class ComposerSendButton;
class GlassIconButton;
class VoiceRecordButton;

class ComposerTrailingAction : public QWidget {
  Q_OBJECT

 public:
  explicit ComposerTrailingAction(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~ComposerTrailingAction() override;

  void setVoice(std::function<void(VoiceRecording)> onSendVoice, std::optional<VoiceComposerLabels> labels);
  void setSend(const QString& label, char32_t glyph, std::function<void()> onSend);
  void setShowSend(bool showSend);

  bool showsSend() const { return showSend_; }
  // The microphone in use: the record button, or the inert stub (both named "mic").
  QWidget* mic() const;
  VoiceRecordButton* recordButton() const { return record_; }
  ComposerSendButton* sendButton() const { return send_; }

  QSize sizeHint() const override { return {44, 44}; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void apply(bool animate);

  VoiceRecordButton* record_;
  GlassIconButton* stub_;
  ComposerSendButton* send_;
  bool voice_ = false;
  bool showSend_ = false;
  std::unique_ptr<ClockAnimation> fade_;
};

}  // namespace halvoren
