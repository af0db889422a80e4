// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/application/voice/voice_test_support.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren::testing {
namespace {

class VoiceRecorderTest : public VoiceTestBase {
 protected:
  void SetUp() override {
    VoiceTestBase::SetUp();
    makeContainer();
  }
  QStringList recordingFiles() const { return QDir(recordings.path()).entryList(QDir::Files); }
};

TEST_F(VoiceRecorderTest, ShortCancelledAndCancellingRecordingsAreDeletedAndTheRestKept) {
  const struct {
    const char* name;
    foundation::Duration held;
    bool cancelGesture;
    bool cancel;
    bool kept;
  } cases[] = {
      {"600 ms", 600ms, false, false, false},
      {"700 ms", 700ms, false, false, true},
      {"10 s stopped with cancel", 10s, false, true, false},
      {"2 s with the pointer in the cancel zone", 2s, true, false, false},
  };
  auto r = recorderController();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recorder->calls.clear();
    ASSERT_TRUE(start(r));
    EXPECT_TRUE(recorder->microphoneOn());
    if (c.cancelGesture) r->setCancelling(true);
    advance(c.held);
    const QString file = recorder->lastPath();
    const auto note = stop(r, c.cancel);
    EXPECT_FALSE(recorder->microphoneOn());
    EXPECT_FALSE(recorderState().isRecording);
    EXPECT_EQ(note.has_value(), c.kept);
    EXPECT_EQ(QFile::exists(file), c.kept);
    EXPECT_EQ(recorder->calls.last(), c.kept ? u"stop"_s : u"cancel"_s);
    if (note) {
      EXPECT_EQ(note->path, file);
      EXPECT_EQ(note->durationMs, 700);
      QFile::remove(file);
    }
  }
  EXPECT_TRUE(recordingFiles().isEmpty());
}

TEST_F(VoiceRecorderTest, ReleaseBeforeTheDeviceConfirmsItsStartStillEndsTheRecording) {
  const struct {
    const char* name;
    foundation::Duration held;
    bool kept;
  } cases[] = {{"a quick tap", 300ms, false}, {"a hold", 1500ms, true}};
  auto r = recorderController();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recorder->holdStart();
    ASSERT_TRUE(start(r));
    advance(c.held);
    ASSERT_FALSE(recorder->microphoneOn()) << "the device has not confirmed yet";
    foundation::SharedFuture<std::optional<VoiceRecording>> stopped(r->stop());
    EXPECT_FALSE(recorderState().isRecording) << "the composer leaves recording mode at once";
    settle();
    EXPECT_FALSE(stopped.isReady()) << "the stop waits for the device";

    recorder->confirmStart();
    settle();
    ASSERT_TRUE(stopped.isReady());
    EXPECT_FALSE(recorder->microphoneOn()) << "the microphone is never left on";
    EXPECT_EQ(stopped.result().has_value(), c.kept);
    if (stopped.result()) {
      EXPECT_EQ(stopped.result()->durationMs, c.held.count());
      QFile::remove(stopped.result()->path);
    }
  }
  EXPECT_TRUE(recordingFiles().isEmpty());
}

TEST_F(VoiceRecorderTest, RefusedMicrophoneAndFailedDeviceEndTheRecordingSilently) {
  auto r = recorderController();
  recorder->permission = false;
  EXPECT_FALSE(start(r));
  EXPECT_FALSE(recorderState().isRecording);
  EXPECT_TRUE(recorder->calls.isEmpty());

  recorder->permission = true;
  recorder->failStart = true;
  recorder->holdStart();
  EXPECT_TRUE(start(r)) << "true before the device has started";
  EXPECT_TRUE(recorderState().isRecording);
  recorder->confirmStart();  // lets the failing start run
  settle();
  EXPECT_FALSE(recorderState().isRecording);
  advance(1s);
  EXPECT_EQ(recorderState(), VoiceRecorderState{}) << "the ticker stopped with it";
  EXPECT_EQ(stop(r), std::nullopt);
}

TEST_F(VoiceRecorderTest, SamplesTheLevelEvery100MsAndSendsAtMost64Bars) {
  auto r = recorderController();
  recorder->level = -30.0;
  ASSERT_TRUE(start(r, /*locked=*/true));
  advance(300ms);
  EXPECT_EQ(recorderState().elapsedMs, 300);
  EXPECT_EQ(recorderState().waveform, (QList<int>{50, 50, 50}));
  EXPECT_TRUE(recorderState().locked);
  recorder->level = 0.0;
  advance(100ms);
  EXPECT_EQ(recorderState().waveform.last(), 100);

  advance(10s - 400ms);
  const auto note = stop(r);
  ASSERT_TRUE(note);
  EXPECT_EQ(note->durationMs, 10000);
  EXPECT_EQ(note->waveform.size(), 64);
  QFile::remove(note->path);
}

TEST_F(VoiceRecorderTest, ClosingTheComposerWhileRecordingTurnsTheMicrophoneOff) {
  auto r = recorderController();
  ASSERT_TRUE(start(r));
  advance(2s);
  releaseRecorder();
  EXPECT_FALSE(recorder->microphoneOn());
  EXPECT_TRUE(recordingFiles().isEmpty());

  // Closed while the device was still starting: it is stopped as soon as it has started.
  r = recorderController();
  recorder->holdStart();
  ASSERT_TRUE(start(r));
  r.reset();
  releaseRecorder();
  recorder->confirmStart();
  settle();
  EXPECT_FALSE(recorder->microphoneOn());
  EXPECT_TRUE(recordingFiles().isEmpty());
}

TEST_F(VoiceRecorderTest, ANewRecordingWaitsForThePreviousOneToEnd) {
  auto r = recorderController();
  recorder->holdStart();
  ASSERT_TRUE(start(r));
  advance(1s);
  foundation::SharedFuture<std::optional<VoiceRecording>> first(r->stop());
  ASSERT_TRUE(start(r));
  EXPECT_EQ(recorder->calls.size(), 1) << "the device is not started twice at once";
  recorder->confirmStart();
  settle();
  ASSERT_TRUE(first.isReady());
  ASSERT_TRUE(first.result());
  EXPECT_TRUE(recorder->microphoneOn()) << "the second recording runs";
  EXPECT_NE(recorder->lastPath(), first.result()->path);
  advance(1s);
  const auto second = stop(r);
  ASSERT_TRUE(second);
  EXPECT_TRUE(QFile::exists(first.result()->path));
  EXPECT_TRUE(QFile::exists(second->path));
}

TEST_F(VoiceRecorderTest, ASentNoteReachesTheChatAndItsTemporaryFileIsDeleted) {
  open();
  auto r = recorderController();
  recorder->level = -30.0;
  ASSERT_TRUE(start(r));
  advance(2s);
  const auto note = stop(r);
  ASSERT_TRUE(note);
  ASSERT_TRUE(QFile::exists(note->path));

  foundation::SharedFuture<> sent(r->send(controller(), *note));
  for (int i = 0; i < 20 && !sent.isReady(); ++i) advance(500ms);
  ASSERT_TRUE(sent.isReady());
  sent.result();
  EXPECT_FALSE(QFile::exists(note->path));
  const ChatState shown = state();
  ASSERT_FALSE(shown.messages.isEmpty());
  const auto* voice = std::get_if<VoiceContent>(&shown.messages.first().content);
  ASSERT_TRUE(voice) << "the chat shows the voice bubble";
  EXPECT_EQ(voice->durationMs, 2000);
  EXPECT_EQ(voice->waveform, QList<int>(20, 50));
  bool copied = false;
  for (QDirIterator it(directory() + u"/outbox"_s, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    copied = copied || it.next().endsWith(u"voice.m4a"_s);
  EXPECT_TRUE(copied) << "the outbox keeps its own copy";
}

}  // namespace
}  // namespace halvoren::testing
