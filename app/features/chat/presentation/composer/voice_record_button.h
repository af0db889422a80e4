// VoiceRecordButton: the composer's microphone. A tap starts a hands-free (locked) recording, which the
// composer's locked row then sends or discards; a press held past the long-press delay records while the
// pointer stays down, sliding it more than 80 px to the left marks the recording for discarding, and
// releasing sends it (or discards it, or says it was too short). While a held recording runs the blob
// (VoiceRecordBlob) floats over the button.
//
//   auto* mic = new VoiceRecordButton(container, this);
//   mic->setOnSendVoice([this](VoiceRecording note) { emit voiceReady(note); });
//   mic->setVoiceLabels(VoiceComposerLabels::of(ChatComposerStrings::of(this)));
//
// It drives the recorder of voiceRecorderControllerProvider and keeps it alive while it exists. A release
// that comes while the recorder is still starting ends the recording as soon as the start is confirmed, so
// the microphone never stays on without a pointer down. Nothing happens after the button is gone: no toast,
// and no recording handed on. The long-press delay is the platform's press-and-hold interval; timers run on
// the widget's clock. UI thread only.
#pragma once

#include "app/core/motion/pressable.h"
#include "app/core/ui/common/accessible_control.h"
#include "app/features/chat/application/voice/voice_recorder_state.h"
#include "app/features/chat/presentation/composer/voice_composer_labels.h"
#include "app/features/chat/presentation/composer/voice_record_blob.h"

#include "foundation/async/duration.h"
#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class VoiceRecorderController;

class VoiceRecordButton : public QWidget, public AccessibleControl {
  Q_OBJECT

 public:
  static constexpr double kCancelThreshold = -80;

  VoiceRecordButton(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~VoiceRecordButton() override;

  void setOnSendVoice(std::function<void(VoiceRecording)> onSendVoice) {
    onSendVoice_ = std::move(onSendVoice);
  }
  void setSemanticLabel(const QString& label);
  void setVoiceLabels(std::optional<VoiceComposerLabels> labels) { labels_ = std::move(labels); }

  double dragDx() const { return dragDx_; }
  bool isStarting() const { return starting_; }
  bool isHolding() const { return holding_; }
  // The blob over the button while a held recording runs (or shrinks away); null otherwise.
  VoiceRecordBlob* blob() const { return blob_; }

  // The delay after which a press counts as held.
  static foundation::Duration longPressDelay();

  QSize sizeHint() const override { return {44, 44}; }

  // Read as a button whose press starts the hands-free recording, as a tap or Space does.
  QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
  bool accessiblePressable() const override { return true; }
  void accessiblePress() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::shared_ptr<VoiceRecorderController> recorder() const;
  void onLongPress();
  void onHoldRecordingChanged(bool holding);
  void onRecorderState(const VoiceRecorderState& state);
  void showWarning(const QString& text);
  void showMicDenied();
  void resetDrag();

  QCoro::Task<> tapStart();
  QCoro::Task<> holdStart();
  QCoro::Task<> holdEnd();
  QCoro::Task<> abandonPress();

  foundation::ConsumerScope scope_;
  Pressable press_;
  std::function<void(VoiceRecording)> onSendVoice_;
  std::optional<VoiceComposerLabels> labels_;
  foundation::Timer longPressTimer_;
  QPoint pressOrigin_;
  bool pointerDown_ = false;
  bool longPressed_ = false;
  bool releasedWhileStarting_ = false;
  bool starting_ = false;
  bool holding_ = false;
  double dragDx_ = 0;
  QPointer<VoiceRecordBlob> blob_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
