// VoiceRecorderController: records one voice note at a time for the composer's record button: the state says
// recording at once, the device starts in the background, the level is sampled every 100 ms into a live
// waveform, and stop() hands back the file, its length and a waveform of at most 64 bars, or nothing.
//
//   auto recorder = container.read(voiceRecorderControllerProvider.notifier());
//   if (!co_await recorder->start()) showMicrophoneRefused();
//   recorder->setCancelling(pointerInCancelZone);
//   if (auto note = co_await recorder->stop()) co_await recorder->send(chat, *note);
//
// A recording shorter than 700 ms, stopped with `cancel`, or stopped while the cancel gesture is on is
// deleted and gives nothing. A stop that comes before the device has confirmed its start waits for it, then
// stops or deletes the recording, so the microphone is never left on; so does the controller's disposal.
// send() hands the note to the chat's voice send and deletes the temporary file afterwards (the outbox keeps
// its own copy). Disposed when no composer watches it. UI thread only.
#pragma once

#include "app/features/chat/application/voice/voice_recorder_backend.h"
#include "app/features/chat/application/voice/voice_recorder_state.h"

#include "foundation/async/duration.h"
#include "foundation/async/shared_future.h"
#include "foundation/async/timer.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class AudioFocus;
class AudioSessionConfigurator;
class ChatController;

class VoiceRecorderController : public foundation::StateNotifier<VoiceRecorderState> {
 public:
  static constexpr foundation::Duration kSamplePeriod{100};
  static constexpr qint64 kMinimumDurationMs = 700;

  explicit VoiceRecorderController(foundation::Ref& ref);
  ~VoiceRecorderController() override;

  // False only when the microphone is refused; true at once while a recording is under way.
  QCoro::Task<bool> start(bool locked = false);
  void setCancelling(bool value);
  QCoro::Task<std::optional<VoiceRecording>> stop(bool cancel = false);
  // Warms up the audio session and the recording folder; never fails.
  QCoro::Task<> prewarm();
  // Sends the note through the chat's voice send, then deletes its temporary file, whatever the outcome (a
  // failure of the send reaches the caller).
  QCoro::Task<> send(std::shared_ptr<ChatController> chat, VoiceRecording recording);

 protected:
  void onDispose() override;

 private:
  // One recording from start to stop: shared with the device's start-up and the stop, which may outlive it.
  struct Take {
    std::optional<QString> path;
    std::optional<foundation::SharedFuture<>> startTask;
    bool started = false;
    bool abandoned = false;  // the controller went away while the device was starting
  };

  void tick();
  QCoro::Task<> sampleAmplitude(std::shared_ptr<Take> take);
  QCoro::Task<> bringUp(std::shared_ptr<Take> take, std::optional<foundation::SharedFuture<>> previousEnd);
  static QCoro::Task<std::optional<VoiceRecording>> finish(std::shared_ptr<VoiceRecorderBackend> backend,
                                                           std::shared_ptr<AudioFocus> focus,
                                                           std::shared_ptr<Take> take, bool discard,
                                                           qint64 elapsedMs, QList<int> waveform);
  static QCoro::Task<> settle(foundation::SharedFuture<std::optional<VoiceRecording>> end);
  static QCoro::Task<> sendAndDelete(std::shared_ptr<VoiceRecorderBackend> backend,
                                     std::shared_ptr<ChatController> chat, VoiceRecording recording);
  static QCoro::Task<> abandon(std::shared_ptr<VoiceRecorderBackend> backend, std::shared_ptr<Take> take);

  std::shared_ptr<VoiceRecorderBackend> backend_;
  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<AudioFocus> focus_;
  std::shared_ptr<AudioSessionConfigurator> session_;
  foundation::Timer ticker_;
  QList<int> samples_;
  qint64 elapsedMs_ = 0;
  bool cancelling_ = false;
  std::shared_ptr<Take> take_;
  // The end of the previous recording: a new one starts the device only after it.
  std::optional<foundation::SharedFuture<>> previousEnd_;
};

extern const foundation::NotifierProvider<VoiceRecorderController> voiceRecorderControllerProvider;

}  // namespace halvoren
