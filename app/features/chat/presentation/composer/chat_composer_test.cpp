#include "app/features/chat/presentation/composer/composer_field_island.h"
#include "app/features/chat/presentation/composer/composer_send_button.h"
#include "app/features/chat/presentation/composer/composer_test_support.h"
#include "app/features/chat/presentation/composer/recording_bar.h"
#include "app/features/chat/presentation/composer/recording_waveform.h"
#include "app/features/chat/presentation/composer/voice_record_blob.h"

#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/inputs/kit_text_input.h"

#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QPlainTextEdit>

namespace halvoren {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

class ChatComposerTest : public testing::ComposerTestBase {};

TEST_F(ChatComposerTest, EnterAndCtrlEnterSubmitAndShiftEnterBreaksTheLine) {
  struct Case {
    const char* name;
    QString text;
    bool allowEmptySend;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int sends;
    bool lineBreak;
  };
  const QList<Case> cases{
      {"Enter with text sends", u"hi"_s, false, Qt::Key_Return, Qt::NoModifier, 1, false},
      {"keypad Enter sends", u"hi"_s, false, Qt::Key_Enter, Qt::KeypadModifier, 1, false},
      {"Enter on blank text is silent and inserts nothing", u"  \n "_s, false, Qt::Key_Return, Qt::NoModifier,
       0, false},
      {"Enter on empty text submits when empty sends are allowed", QString(), true, Qt::Key_Return,
       Qt::NoModifier, 1, false},
      {"Shift+Enter breaks the line", u"hi"_s, false, Qt::Key_Return, Qt::ShiftModifier, 0, true},
      {"Control+Enter sends as Enter does", u"hi"_s, false, Qt::Key_Return, Qt::ControlModifier, 1, false},
      {"Alt+Enter reaches the field", u"hi"_s, false, Qt::Key_Return, Qt::AltModifier, 0, false},
  };
  for (const Case& c : cases) {
    sends = 0;
    ChatComposerInputs in = voiceInputs();
    in.allowEmptySend = c.allowEmptySend;
    delete composer;
    text.setText(c.text);
    makeComposer(in);
    QPlainTextEdit* editor = composer->field()->input()->textEdit();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    const int before = editor->toPlainText().count(u'\n');
    QTest::keyClick(editor, c.key, c.modifiers);
    settle();
    EXPECT_EQ(sends, c.sends) << c.name;
    EXPECT_EQ(editor->toPlainText().count(u'\n') > before, c.lineBreak) << c.name;
  }
}

TEST_F(ChatComposerTest, TheFieldTakesTheHeightOfItsTextAtTheWidthItIsFirstGiven) {
  // Built before it has a width, as a screen builds it: the first layout must already measure the text at
  // the field's real width, not at a guess.
  window.resize(1100, 300);
  text.setText(QStringLiteral("Встречаемся в воскресенье после служения у входа в зал"));
  composer = new ChatComposer(*container, &text, &focus, &window);
  composer->setInputs(voiceInputs());
  composer->setGeometry(8, 200, 1000, 60);
  window.show();
  settle();
  ComposerFieldIsland* field = composer->field();
  EXPECT_EQ(field->height(), ComposerFieldIsland::kMinHeight) << "one line at 1000 px";
  EXPECT_EQ(composer->heightForWidth(1000), ComposerFieldIsland::kMinHeight);
  EXPECT_GT(composer->heightForWidth(240), ComposerFieldIsland::kMinHeight) << "more lines when narrow";
  EXPECT_TRUE(QRect(QPoint(), field->size()).contains(field->input()->geometry()))
      << "the text sits inside the island";
}

TEST_F(ChatComposerTest, HoldingEnterRepeatsTheSubmitUntilTheScreenClearsTheText) {
  ChatComposerInputs in = voiceInputs();
  in.onSend = [this] {
    ++sends;
    text.clear();
  };
  text.setText(u"hello"_s);
  makeComposer(in);
  QPlainTextEdit* editor = composer->field()->input()->textEdit();
  for (int i = 0; i < 3; ++i) {
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, /*autorep*/ i > 0);
    QCoreApplication::sendEvent(editor, &repeat);
  }
  settle();
  EXPECT_EQ(sends, 1);
  EXPECT_TRUE(text.text().isEmpty());
}

TEST_F(ChatComposerTest, TrailingActionShowsSendOnlyForSomethingToSend) {
  struct Case {
    const char* name;
    QString text;
    bool allowEmptySend;
    bool voice;
    bool showsSend;
  };
  const QList<Case> cases{
      {"blank text shows the microphone", u" \n\t"_s, false, true, false},
      {"text shows send", u"x"_s, false, true, true},
      {"an edited media caption may be empty", QString(), true, false, true},
      {"editing without voice shows the inert microphone", QString(), false, false, false},
  };
  for (const Case& c : cases) {
    delete composer;
    ChatComposerInputs in = voiceInputs();
    if (!c.voice) in.onSendVoice = nullptr;
    in.allowEmptySend = c.allowEmptySend;
    in.sendIcon = c.allowEmptySend ? composer_glyphs::editConfirm : composer_glyphs::send;
    text.setText(c.text);
    makeComposer(in);
    ComposerTrailingAction* trailing = composer->trailing();
    EXPECT_EQ(trailing->sendButton()->isVisibleTo(composer), c.showsSend) << c.name;
    EXPECT_EQ(trailing->mic()->isVisibleTo(composer), !c.showsSend) << c.name;
    EXPECT_EQ(trailing->mic()->objectName(), u"mic"_s) << c.name;
    if (c.showsSend) {
      EXPECT_EQ(trailing->sendButton()->glyph(), in.sendIcon) << c.name;
    }
    if (!c.voice) {
      EXPECT_FALSE(trailing->recordButton()->isVisibleTo(composer)) << c.name;
    }
  }
}

// The microphone fades back in when the text is cleared, and casts its glass shadow again once it has: the
// fade's effect stands in for the shadow's while it runs.
TEST_F(ChatComposerTest, TheMicrophoneCastsItsShadowAgainAfterFadingBackIn) {
  makeComposer(voiceInputs());
  QWidget* mic = composer->trailing()->mic();
  const QImage before = mic->grab().toImage();
  text.setText(u"x"_s);
  settle();
  advance(1s);
  text.setText(QString());
  settle();
  EXPECT_NE(qobject_cast<QGraphicsOpacityEffect*>(mic->graphicsEffect()), nullptr) << "fading in";
  advance(1s);
  settle();
  ASSERT_NE(mic->graphicsEffect(), nullptr);
  EXPECT_EQ(qobject_cast<QGraphicsOpacityEffect*>(mic->graphicsEffect()), nullptr);
  EXPECT_TRUE(mic->graphicsEffect()->isEnabled());
  EXPECT_GT(mic->graphicsEffect()->boundingRectFor(QRectF(mic->rect())).height(), mic->height() + 40)
      << "the shadow reaches below the button again";
  EXPECT_EQ(mic->grab().toImage(), before) << "painted as before the text came";
}

TEST_F(ChatComposerTest, ReadOnlyShowsOnlyTheNoticeWhateverTheRecorderDoes) {
  ChatComposerInputs in = voiceInputs();
  makeComposer(in);
  startHold();
  ASSERT_TRUE(recorderState().isRecording);
  in.canWrite = false;
  in.readOnlyText = u"You can no longer message this chat"_s;
  composer->setInputs(in);
  settle();
  EXPECT_EQ(composer->face(), ChatComposer::Face::readOnly);
  EXPECT_FALSE(composer->field()->isVisibleTo(composer));
  EXPECT_FALSE(composer->trailing()->isVisibleTo(composer));
  EXPECT_FALSE(composer->attachButton()->isVisibleTo(composer));
  EXPECT_FALSE(composer->recordingBar()->isVisibleTo(composer));

  releaseMic();  // the hand lets go over the notice
  EXPECT_EQ(composer->face(), ChatComposer::Face::readOnly);
  EXPECT_FALSE(composer->recordingBar()->isVisibleTo(composer));
}

TEST_F(ChatComposerTest, ATapStartsTheLockedRowWithoutTheBlob) {
  makeComposer(voiceInputs());
  pressMic();
  releaseMic();
  EXPECT_TRUE(recorderState().isRecording);
  EXPECT_TRUE(recorderState().locked);
  EXPECT_EQ(composer->face(), ChatComposer::Face::lockedRecording);
  EXPECT_EQ(mic()->blob(), nullptr) << "a hands-free recording has no blob";
  advance(2s);
  // The locked row's send stops the recorder and hands the note on once.
  auto* send = composer->findChild<ComposerSendButton*>(u"composer-locked-send"_s);
  ASSERT_NE(send, nullptr);
  send->tap();
  send->tap();  // a second tap while the stop runs finds the recorder idle
  advance(100ms);
  EXPECT_EQ(notes.size(), 1);
  EXPECT_EQ(composer->face(), ChatComposer::Face::row);
}

// The keyboard reaches the microphone: Tab from the field comes to it, and Space or Enter there starts the
// hands-free recording a tap starts.
TEST_F(ChatComposerTest, TheKeyboardReachesTheMicrophoneAndStartsALockedRecording) {
  makeComposer(voiceInputs());
  EXPECT_TRUE(mic()->focusPolicy() & Qt::TabFocus);
  mic()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(mic(), Qt::Key_Space);
  settle();
  EXPECT_TRUE(recorderState().isRecording);
  EXPECT_TRUE(recorderState().locked);
  EXPECT_EQ(composer->face(), ChatComposer::Face::lockedRecording);
  EXPECT_EQ(mic()->blob(), nullptr) << "a hands-free recording has no blob";
}

TEST_F(ChatComposerTest, TheLockedRowDiscardDropsTheRecording) {
  makeComposer(voiceInputs());
  pressMic();
  releaseMic();
  advance(2s);
  composer->findChild<GlassIconButton*>(u"composer-discard"_s)->tap();
  advance(100ms);
  EXPECT_FALSE(recorderState().isRecording);
  EXPECT_TRUE(notes.isEmpty());
}

TEST_F(ChatComposerTest, AHoldReleasedAfter300msIsTooShort) {
  makeComposer(voiceInputs());
  startHold();
  ASSERT_TRUE(recorderState().isRecording);
  EXPECT_EQ(composer->face(), ChatComposer::Face::holdRecording);
  EXPECT_FALSE(composer->attachButton()->isVisibleTo(composer));
  advance(300ms);
  releaseMic();
  advance(100ms);
  EXPECT_TRUE(notes.isEmpty());
  EXPECT_EQ(toasts(), QStringList{labels().tooShortHint});
  EXPECT_EQ(composer->face(), ChatComposer::Face::row);
}

TEST_F(ChatComposerTest, AHoldLongEnoughSendsTheNoteOnce) {
  makeComposer(voiceInputs());
  startHold();
  advance(1500ms);
  releaseMic();
  advance(100ms);
  ASSERT_EQ(notes.size(), 1);
  EXPECT_GE(notes.first().durationMs, 1500);
  EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(ChatComposerTest, SlidingLeftPast80pxMarksForDiscardAndBackClearsIt) {
  makeComposer(voiceInputs());
  startHold();
  advance(1s);
  dragMicTo(-81);
  EXPECT_TRUE(recorderState().isCancelling);
  EXPECT_TRUE(composer->recordingBar()->showsReleaseHint());
  ASSERT_NE(mic()->blob(), nullptr);
  advance(200ms);
  EXPECT_DOUBLE_EQ(mic()->blob()->armed(), 1.0) << "the blob turns grey";
  dragMicTo(-79);
  EXPECT_FALSE(recorderState().isCancelling);
  EXPECT_FALSE(composer->recordingBar()->showsReleaseHint());
  dragMicTo(-120);
  releaseMic(-120);
  advance(100ms);
  EXPECT_TRUE(notes.isEmpty());
  EXPECT_TRUE(toasts().isEmpty()) << "a discarded recording ends silently";
}

TEST_F(ChatComposerTest, TheBlobFollowsAThirdOfTheDragUpTo60px) {
  makeComposer(voiceInputs());
  startHold();
  ASSERT_NE(mic()->blob(), nullptr);
  struct Case {
    int dx;
    double offset;
  };
  for (const Case& c : {Case{-40, -14}, Case{-100, -35}, Case{-300, -60}}) {
    dragMicTo(c.dx);
    EXPECT_DOUBLE_EQ(mic()->blob()->sideOffset(), c.offset) << c.dx;
  }
  advance(500ms);
  EXPECT_NEAR(mic()->blob()->scale(), 2.4, 1e-9) << "grown to 2.4 times at rest";
  releaseMic(-300);
  advance(500ms);
  EXPECT_EQ(mic()->blob(), nullptr) << "removed once the shrink has finished";
}

TEST_F(ChatComposerTest, WithTheMicrophoneRefusedNeitherGestureRecords) {
  microphone->permission = false;
  makeComposer(voiceInputs());
  pressMic();
  releaseMic();
  EXPECT_FALSE(recorderState().isRecording);
  EXPECT_EQ(toasts(), QStringList{labels().micDeniedMessage});
  startHold();
  releaseMic();
  EXPECT_FALSE(recorderState().isRecording);
  EXPECT_TRUE(notes.isEmpty());
}

class ChatComposerSlowMicrophoneTest : public testing::ComposerTestBase {
 protected:
  void SetUp() override {
    slowPermission = true;
    ComposerTestBase::SetUp();
  }
};

TEST_F(ChatComposerSlowMicrophoneTest, AReleaseWhileTheStartIsPendingStillEndsTheRecording) {
  makeComposer(voiceInputs());
  startHold();
  ASSERT_TRUE(mic()->isStarting()) << "the permission question is still open";
  releaseMic();
  slowMicrophone->answer();
  advance(1s);
  EXPECT_FALSE(recorderState().isRecording) << "no held recording without a pointer down";
  EXPECT_FALSE(microphone->microphoneOn());
  EXPECT_TRUE(notes.isEmpty());
  EXPECT_EQ(toasts(), QStringList{labels().tooShortHint});
}

TEST_F(ChatComposerSlowMicrophoneTest, ASecondTapWhileTheFirstStartIsPendingIsIgnored) {
  makeComposer(voiceInputs());
  pressMic();
  releaseMic();
  ASSERT_TRUE(mic()->isStarting());
  pressMic();
  releaseMic();
  slowMicrophone->answer();
  advance(100ms);
  EXPECT_TRUE(recorderState().isRecording);
  EXPECT_TRUE(recorderState().locked);
  EXPECT_EQ(composer->face(), ChatComposer::Face::lockedRecording);
}

TEST_F(ChatComposerTest, DuringAHoldTheMicrophoneStaysEvenOverText) {
  makeComposer(voiceInputs());
  startHold();
  text.setText(u"typed while holding"_s);
  settle();
  EXPECT_FALSE(composer->trailing()->showsSend());
  EXPECT_TRUE(mic()->isVisibleTo(composer));
  advance(1s);
  releaseMic();
  advance(100ms);
  EXPECT_TRUE(composer->trailing()->showsSend()) << "the send button returns after the recording";
  EXPECT_EQ(text.text(), u"typed while holding"_s) << "the text is untouched";
}

TEST(RecordingElapsedTest, MinutesColonTwoDigitSeconds) {
  struct Case {
    qint64 ms;
    const char* text;
  };
  for (const Case& c : {Case{0, "0:00"}, Case{-500, "0:00"}, Case{999, "0:00"}, Case{65'900, "1:05"},
                        Case{600'000, "10:00"}, Case{62 * 60'000, "62:00"}}) {
    EXPECT_EQ(formatRecordingElapsed(c.ms), QString::fromLatin1(c.text)) << c.ms;
  }
}

TEST(RecordingWaveformTest, NewestLevelsRightAlignedAndClamped) {
  const RecordingWaveformLayout empty = layOutRecordingWaveform({}, 40, 20);
  EXPECT_TRUE(empty.flat);
  ASSERT_EQ(empty.bars.size(), 1);
  EXPECT_EQ(empty.bars.first(), QRectF(0, 9, 40, 2));

  // 10 bars fit in 40 px; of 12 levels only the newest 10 are drawn, the newest ending 2 px from the end.
  QList<int> levels;
  for (int i = 0; i < 12; ++i) levels.append(i * 10);
  const RecordingWaveformLayout full = layOutRecordingWaveform(levels, 40, 20);
  ASSERT_EQ(full.bars.size(), 10);
  EXPECT_EQ(full.bars.last().right(), 38);
  EXPECT_EQ(full.bars.first().left(), 0);
  EXPECT_EQ(full.bars.first().height(), 4) << "level 20 of 100 on 20 px";
  EXPECT_EQ(full.bars.last().height(), 20) << "a level above 100 is clamped";

  const RecordingWaveformLayout low = layOutRecordingWaveform({0, -5}, 4, 20);
  ASSERT_EQ(low.bars.size(), 1) << "at least one bar fits";
  EXPECT_EQ(low.bars.first().height(), 2) << "never under 2 px";
}

}  // namespace
}  // namespace halvoren
