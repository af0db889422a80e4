// The composer's test fixture: a window in virtual time (FakeClock as the widgets' clock and the container's)
// with the real voice recorder over a fake microphone that writes into a temporary folder, and helpers to
// press, drag and release the microphone with synthetic mouse events.
//
//   makeComposer();
//   pressMic(); advance(VoiceRecordButton::longPressDelay()); release();
//
// Tests only. UI thread.
#pragma once

#include "app/core/audio/audio_providers.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/chat/application/voice/voice_recorder_backend.h"
#include "app/features/chat/application/voice/voice_recorder_controller.h"
#include "app/features/chat/presentation/composer/chat_composer.h"
#include "app/features/chat/presentation/composer/composer_trailing_action.h"
#include "app/features/chat/presentation/composer/voice_record_button.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/fake_audio_recorder.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace halvoren::testing {

// The fake microphone behind a permission question that waits until the test answers it.
class SlowPermissionMicrophone final : public foundation::AudioRecorder {
 public:
  explicit SlowPermissionMicrophone(std::shared_ptr<foundation::FakeAudioRecorder> device)
      : device_(std::move(device)) {}
  void answer() { gate_.tryComplete(); }

  QCoro::Task<bool> hasPermission() override {
    auto wait = gate_.future();
    co_await wait;
    co_return co_await device_->hasPermission();
  }
  QCoro::Task<> start(QString path) override { return device_->start(std::move(path)); }
  QCoro::Task<std::optional<QString>> stop() override { return device_->stop(); }
  QCoro::Task<> cancel() override { return device_->cancel(); }
  QCoro::Task<double> currentAmplitude() override { return device_->currentAmplitude(); }
  void dispose() override { device_->dispose(); }

 private:
  std::shared_ptr<foundation::FakeAudioRecorder> device_;
  foundation::Completer<> gate_;
};

class ComposerTestBase : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window, clock);
    std::vector<foundation::Override> overrides;
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)));
    std::shared_ptr<foundation::AudioRecorder> device = microphone;
    if (slowPermission) device = slowMicrophone = std::make_shared<SlowPermissionMicrophone>(microphone);
    overrides.push_back(audioRecorderPortProvider.overrideWithValue(device));
    overrides.push_back(voiceRecordingDirectoryProvider.overrideWithValue(recordings.path()));
    container = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window.resize(420, 300);
  }
  void TearDown() override {
    delete composer;
    composer = nullptr;
    settle();
    container.reset();
    clearApplicationTheme();
  }

  void makeComposer(ChatComposerInputs in) {
    composer = new ChatComposer(*container, &text, &focus, &window);
    composer->setInputs(std::move(in));
    composer->setGeometry(8, 200, 404, 60);
    window.show();
    settle();
  }
  static VoiceComposerLabels labels() {
    return {QStringLiteral("Hold to record a voice message"),
            QStringLiteral("‹ Slide to cancel"),
            QStringLiteral("Release to cancel"),
            QStringLiteral("Hold to record a voice message"),
            QStringLiteral("No microphone access. Allow it in Settings"),
            QStringLiteral("Cancel")};
  }
  ChatComposerInputs voiceInputs() {
    ChatComposerInputs in;
    in.hintText = QStringLiteral("Message");
    in.sendLabel = QStringLiteral("Send");
    in.onSend = [this] { ++sends; };
    in.onSendVoice = [this](VoiceRecording note) { notes.append(note); };
    in.voiceLabels = labels();
    return in;
  }

  void settle() {
    foundation::testing::settleUi();
    clock->flushMicrotasks();
    foundation::testing::settleUi();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void advance(foundation::Duration d) {
    clock->advance(d);
    settle();
  }
  VoiceRecordButton* mic() const { return composer->trailing()->recordButton(); }
  VoiceRecorderState recorderState() const { return container->read(voiceRecorderControllerProvider); }

  void pressMic() {
    QTest::mousePress(mic(), Qt::LeftButton, {}, QPoint(22, 22));
    settle();
  }
  void dragMicTo(int dx) {
    QMouseEvent move(QEvent::MouseMove, QPointF(22 + dx, 22), mic()->mapToGlobal(QPointF(22 + dx, 22)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(mic(), &move);
    settle();
  }
  void releaseMic(int dx = 0) {
    QTest::mouseRelease(mic(), Qt::LeftButton, {}, QPoint(22 + dx, 22));
    settle();
  }
  // Presses, waits for the hold to be recognised, lets the recorder start.
  void startHold() {
    pressMic();
    advance(VoiceRecordButton::longPressDelay());
  }
  QStringList toasts() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (auto* toast : window.findChildren<AppToast*>()) shown.append(toast->message());
    return shown;
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeAudioRecorder> microphone =
      std::make_shared<foundation::FakeAudioRecorder>();
  bool slowPermission = false;  // set before SetUp: the permission question waits for answer()
  std::shared_ptr<SlowPermissionMicrophone> slowMicrophone;
  QTemporaryDir recordings;
  std::unique_ptr<foundation::ProviderContainer> container;
  QWidget window;
  TextEditingController text;
  FocusNode focus;
  ChatComposer* composer = nullptr;
  int sends = 0;
  QList<VoiceRecording> notes;
};

}  // namespace halvoren::testing
