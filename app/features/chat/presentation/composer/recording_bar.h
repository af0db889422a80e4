// RecordingBar: the glass bar that replaces the composer's field while a voice note records: a red dot, the
// elapsed time ("1:05"), then the live waveform — or "Release to cancel" while the recording is marked for
// discarding — and, in the held face, the "‹ Slide to cancel" hint.
//
//   auto* bar = new RecordingBar(this);
//   bar->setLabels(labels);
//   bar->setShowSlideHint(true);
//   bar->setState(recorderState);          // on every change of the recorder
//
// UI thread only.
#pragma once

#include "app/features/chat/application/voice/voice_recorder_state.h"
#include "app/features/chat/presentation/composer/voice_composer_labels.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class RecordingWaveformView;

class RecordingBar : public QWidget {
  Q_OBJECT

 public:
  explicit RecordingBar(QWidget* parent = nullptr);

  void setState(const VoiceRecorderState& state);
  void setLabels(const VoiceComposerLabels& labels);
  void setShowSlideHint(bool show);

  QString elapsedText() const { return formatRecordingElapsed(state_.elapsedMs); }
  bool showsReleaseHint() const { return state_.isCancelling; }
  bool showsSlideHint() const { return showSlideHint_ && !state_.isCancelling; }
  RecordingWaveformView* waveform() const { return waveform_; }

  QSize sizeHint() const override { return {240, 44}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void layOut();
  double slideHintWidth() const;
  double timeWidth() const;

  VoiceRecorderState state_;
  VoiceComposerLabels labels_;
  bool showSlideHint_ = false;
  RecordingWaveformView* waveform_;
};

}  // namespace halvoren
