// ctest-label: realtime (the drafts go through the local database's own thread)
#include "app/features/chat/presentation/compose_bar/chat_compose_bar.h"

#include "app/core/ui/glass/glass_icon_button.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/compose_bar/compose_bar_test_support.h"
#include "app/features/chat/presentation/compose_bar/compose_context_banner.h"
#include "app/features/chat/presentation/composer/chat_composer.h"
#include "app/features/chat/presentation/composer/edit_attachments_strip.h"
#include "app/features/chat/presentation/composer/mention_suggestions.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

ChatMessage barMessage(qint64 id, MessageContent content, QList<qint64> uploads = {}) {
  ChatMessage m;
  m.id = id;
  m.localId = u"srv-"_s + QString::number(id);
  m.content = std::move(content);
  for (qint64 upload : uploads) {
    ChatAttachment a;
    a.mediaUploadId = upload;
    a.kind = QString::fromUtf16(chat_media_kind::image);
    m.attachments.append(a);
  }
  return m;
}

class ChatComposeBarTest : public testing::ComposeBarTestBase {
 protected:
  void editing(const ChatMessage& message) {
    ChatComposeState s;
    s.editTarget = message;
    setState(s);
    settle();
  }
  void stopEditing() {
    setState(ChatComposeState{});
    settle();
  }
  ComposeContextBanner* banner() const {
    return bar->findChild<ComposeContextBanner*>("chat-compose-banner");
  }
};

TEST_F(ChatComposeBarTest, RestoresTheDraftOrPutsTheOpenersTextAfterIt) {
  struct Case {
    const char* what;
    std::optional<QString> draft;
    std::optional<QString> composerText;
    QString shown;
  };
  const Case cases[] = {
      {"the draft alone", u"see you"_s, std::nullopt, u"see you"_s},
      {"the draft, a line break and the forwarded text", u"see you"_s, u"Amen"_s, u"see you\nAmen"_s},
      {"no draft: the forwarded text alone", std::nullopt, u"Amen"_s, u"Amen"_s},
      {"a blank forwarded text leaves the draft", u"see you"_s, u"  "_s, u"see you"_s},
      {"nothing at all", std::nullopt, std::nullopt, u""_s},
  };
  for (const Case& c : cases) {
    if (c.draft) storeDraft(*c.draft);
    makeBar(ChatArgs{.chatId = kChat, .composerText = c.composerText});
    EXPECT_EQ(bar->text()->text(), c.shown) << c.what;
    EXPECT_EQ(bar->text()->value().cursor, c.shown.size()) << c.what;
    closeBar();
    foundation::testing::runAsync([this]() { return drafts->clear(kChat); });
  }
}

TEST_F(ChatComposeBarTest, SavesTheTrimmedDraftHalfASecondAfterTheLastKeystroke) {
  makeBar();
  type(u"  see"_s);
  advance(300ms);
  type(u"  see you  "_s);
  advance(499ms);
  EXPECT_EQ(storedDraft(), std::nullopt) << "saved before 500 ms had passed since the last change";
  advance(1ms);
  EXPECT_EQ(storedDraft(), std::optional(u"see you"_s));
  EXPECT_GT(sink->typingNotices, 0);
}

TEST_F(ChatComposeBarTest, LeavingTheChatSavesTheDraftAtOnce) {
  makeBar();
  type(u"half a thought"_s);
  advance(100ms);
  closeBar();
  EXPECT_EQ(storedDraft(), std::optional(u"half a thought"_s));
}

TEST_F(ChatComposeBarTest, LeavingDuringAnEditSavesTheTextFromBeforeTheEdit) {
  makeBar();
  type(u"my own words"_s);
  editing(barMessage(5, TextContent{u"old message"_s}));
  EXPECT_EQ(bar->text()->text(), u"old message"_s);
  type(u"old message, changed"_s);
  advance(1s);
  EXPECT_EQ(storedDraft(), std::optional(u"my own words"_s)) << "typing in an edit must not save a draft";
  closeBar();
  EXPECT_EQ(storedDraft(), std::optional(u"my own words"_s));
}

TEST_F(ChatComposeBarTest, EditModeBringsBackTheTypedTextWhenItCloses) {
  makeBar();
  type(u"typed"_s);
  editing(barMessage(5, TextContent{u"first"_s}));
  editing(barMessage(6, ImageContent{u"second"_s}));
  EXPECT_TRUE(bar->isEditing());
  EXPECT_EQ(bar->text()->text(), u"second"_s);
  EXPECT_TRUE(bar->composer()->inputs().allowEmptySend);
  EXPECT_FALSE(bar->composer()->inputs().onAttach) << "no attaching while a message is edited";
  ASSERT_NE(banner(), nullptr);
  EXPECT_TRUE(banner()->isVisible());
  EXPECT_EQ(banner()->title(), u"Edit message"_s);
  stopEditing();
  EXPECT_FALSE(bar->isEditing());
  EXPECT_EQ(bar->text()->text(), u"typed"_s) << "the text from before the first edit comes back";
}

TEST_F(ChatComposeBarTest, SendsTextsAndEditsByTheirRules) {
  struct Case {
    const char* what;
    std::optional<ChatMessage> editTarget;
    QString typed;
    QStringList calls;
  };
  const Case cases[] = {
      {"a text goes as typed", std::nullopt, u"  hello  "_s, {u"text [  hello  ]"_s}},
      {"a blank text is not sent", std::nullopt, u"   "_s, {}},
      {"a text message edited to empty is not sent", barMessage(5, TextContent{u"old"_s}), u" "_s, {}},
      {"an image caption edited to empty is sent",
       barMessage(5, ImageContent{u"sunset"_s}, {11}),
       u""_s,
       {u"edit 5 [] kept=-"_s, u"cancelEditing"_s}},
      {"an unchanged edit closes without a request",
       barMessage(5, TextContent{u"old"_s}),
       u"old "_s,
       {u"cancelEditing"_s}},
      {"a changed edit is sent trimmed and closed",
       barMessage(5, TextContent{u"old"_s}),
       u" new "_s,
       {u"edit 5 [new] kept=-"_s, u"cancelEditing"_s}},
  };
  for (const Case& c : cases) {
    sink->calls.clear();
    makeBar();
    if (c.editTarget) editing(*c.editTarget);
    type(c.typed);
    send();
    EXPECT_EQ(sink->calls, c.calls) << c.what;
    closeBar();
    stopEditing();
  }
}

TEST_F(ChatComposeBarTest, SendingClearsTheComposerAndTheDraftAndATextNotTakenComesBack) {
  storeDraft(u"draft"_s);
  makeBar();
  type(u"hello"_s);
  send();
  EXPECT_EQ(bar->text()->text(), u""_s);
  EXPECT_EQ(storedDraft(), std::nullopt);

  sink->textTaken = false;
  type(u"not taken"_s);
  send();
  EXPECT_EQ(bar->text()->text(), u"not taken"_s);
}

// The words of a send that could not be stored come back without taking the place of what the member has
// typed since: theirs stay as they are, caret included, below the words that came back, and they are told.
TEST_F(ChatComposeBarTest, AFailedSendPutsItsWordsBackAboveTheNewOnesAndSaysSo) {
  struct Case {
    const char* what;
    bool fails;          // the write throws; else the text is simply not taken
    QString typedAfter;  // what the member types while the send is on its way
    int caretAfter;      // where their caret is in it
    QString shown;
    int caret;
    QStringList toasts;
  };
  const QString failed = u"Couldn't send the message. Its text is back in the message box."_s;
  const Case cases[] = {
      {"a failed write into an empty composer", true, u""_s, 0, u"first"_s, 5, {failed}},
      {"a failed write while the next message is typed",
       true,
       u"second"_s,
       6,
       u"first\nsecond"_s,
       12,
       {failed}},
      {"the caret inside the new words stays between the same letters",
       true,
       u"second"_s,
       2,
       u"first\nsecond"_s,
       8,
       {failed}},
      {"a text not taken into an empty composer comes back quietly", false, u""_s, 0, u"first"_s, 5, {}},
      {"a text not taken while the next one is typed",
       false,
       u"second"_s,
       6,
       u"first\nsecond"_s,
       12,
       {failed}},
  };
  for (const Case& c : cases) {
    sink->failures.clear();
    if (c.fails)
      sink->failures[u"text"_s] = std::make_exception_ptr(std::runtime_error("database is locked"));
    sink->textTaken = false;
    sink->textHeld.emplace();
    makeBar();
    type(u"first"_s);
    send();
    ASSERT_EQ(bar->text()->text(), u""_s) << c.what << ": the composer is emptied as the send leaves";
    bar->text()->setValue({c.typedAfter, c.caretAfter});
    settle();
    sink->textHeld->complete();
    settle();
    EXPECT_EQ(bar->text()->text(), c.shown) << c.what;
    EXPECT_EQ(bar->text()->value().cursor, c.caret) << c.what;
    EXPECT_EQ(toasts(), c.toasts) << c.what;
    dismissToasts();
    closeBar();
    foundation::testing::runAsync([this]() { return drafts->clear(kChat); });
  }
  sink->textHeld.reset();
}

TEST_F(ChatComposeBarTest, RemovingAttachmentsInAnEditSendsTheKeptOnesOrRefuses) {
  makeBar();
  editing(barMessage(5, AlbumContent{u""_s}, {11, 12}));
  auto* strip = bar->findChild<EditAttachmentsStrip*>("chat-compose-edit-strip");
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->isVisible());
  ASSERT_EQ(strip->tileCount(), 2);
  strip->tapTile(0);
  strip->tapTile(1);
  settle();
  send();
  EXPECT_EQ(sink->calls, QStringList{}) << "a message with neither text nor attachments was sent";
  EXPECT_EQ(toasts(), QStringList{u"A message must keep an attachment or text"_s});

  strip->tapTile(1);  // restored
  settle();
  send();
  EXPECT_EQ(sink->calls, (QStringList{u"edit 5 [] kept=[12]"_s, u"cancelEditing"_s}));
}

TEST_F(ChatComposeBarTest, AFailedEditStaysOpenWithTheToastForItsCause) {
  struct Case {
    const char* what;
    bool removeOne;
    ChatErrorReason reason;
    QString toast;
  };
  const Case cases[] = {
      {"attachments changed meanwhile", true, ChatErrorReason::unknown,
       u"This message's attachments have changed. Reopen the edit"_s},
      {"a refused text edit", false, ChatErrorReason::unknown,
       u"Couldn't edit the message. Please try again."_s},
      {"a refusal with a known reason", true, ChatErrorReason::notAllowed,
       u"Couldn't edit the message. Please try again."_s},
  };
  for (const Case& c : cases) {
    sink->calls.clear();
    sink->failures[u"edit"_s] = std::make_exception_ptr(ChatException(c.reason, std::nullopt));
    makeBar();
    editing(barMessage(5, AlbumContent{u"cap"_s}, {11, 12}));
    if (c.removeOne) {
      bar->findChild<EditAttachmentsStrip*>("chat-compose-edit-strip")->tapTile(0);
    } else {
      type(u"new cap"_s);
    }
    send();
    EXPECT_EQ(toasts().value(0), c.toast) << c.what;
    EXPECT_FALSE(sink->calls.contains(u"cancelEditing"_s)) << c.what;
    EXPECT_TRUE(bar->isEditing()) << c.what;
    closeBar();
    stopEditing();
  }
}

TEST_F(ChatComposeBarTest, TheReplyBannerNamesTheAuthorAndItsCancelClearsTheReply) {
  ChatMessage answered = barMessage(9, PollContent{});
  answered.senderName = u"Maria"_s;
  ChatComposeState s;
  s.replyTarget = answered;
  setState(s);
  makeBar();
  ASSERT_TRUE(banner()->isVisible());
  EXPECT_EQ(banner()->title(), u"\u2068Maria\u2069"_s);
  EXPECT_EQ(banner()->preview(), u"\u2068Poll\u2069"_s);
  banner()->cancelButton()->tap();
  EXPECT_EQ(sink->calls, QStringList{u"clearReply"_s});
}

// The reply bar draws the quoted author beside the quoted words: a direction control in either (an override
// left open, an isolate never closed) would turn the other around, so each is shown with them replaced, as a
// run of its own.
TEST_F(ChatComposeBarTest, TheReplyBannerShowsTheAuthorAndTheWordsInTheOrderTheyWereWritten) {
  struct Case {
    const char* what;
    QString author;
    QString words;
    QString authorShown;
    QString wordsShown;
  };
  const Case cases[] = {
      {"an author ending in U+202E", u"Eve Ray\u202E"_s, u"gpj.exe"_s, u"Eve Ray_"_s, u"gpj.exe"_s},
      {"words opening with U+202E", u"Eve Ray"_s, u"\u202Egpj.exe"_s, u"Eve Ray"_s, u"_gpj.exe"_s},
      {"an author opening an isolate with U+2067 and words holding U+202D", u"\u2067Eve"_s,
       u"4276\u202D 1234"_s, u"_Eve"_s, u"4276_ 1234"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChatMessage answered = barMessage(9, TextContent{c.words});
    answered.senderName = c.author;
    ChatComposeState s;
    s.replyTarget = answered;
    setState(s);
    makeBar();
    ASSERT_TRUE(banner()->isVisible());
    EXPECT_EQ(banner()->title(), u"\u2068"_s + c.authorShown + u"\u2069"_s);
    EXPECT_EQ(banner()->preview(), u"\u2068"_s + c.wordsShown + u"\u2069"_s);
    closeBar();
  }
}

TEST_F(ChatComposeBarTest, MentionsInsertOnlyParticipantsWithAUserName) {
  ChatComposeState s;
  ChatConversation conversation;
  conversation.type = api::ChatType::GROUP;
  ChatParticipantInfo anna;
  anna.id = 8;
  anna.firstName = u"Anna"_s;
  anna.username = u"anna"_s;
  ChatParticipantInfo andrei;
  andrei.id = 9;
  andrei.firstName = u"Andrei"_s;
  conversation.participants = {anna, andrei};
  s.conversation = conversation;
  setState(s);
  makeBar();
  type(u"ask @an"_s);
  auto* mentions = bar->findChild<MentionSuggestions*>("chat-compose-mentions");
  ASSERT_NE(mentions, nullptr);
  ASSERT_TRUE(mentions->isVisible());
  ASSERT_EQ(mentions->candidates().size(), 1) << "a participant without a user name is never offered";
  mentions->select(0);
  settle();
  EXPECT_EQ(bar->text()->text(), u"ask @anna "_s);
  EXPECT_EQ(bar->text()->value().cursor, 10);
}

TEST_F(ChatComposeBarTest, EmojiGoesInAtTheCaretAndFocusingTheFieldClosesThePanel) {
  makeBar();
  bar->text()->setValue({u"abcd"_s, 2});
  bar->insertText(u"🙂"_s);
  EXPECT_EQ(bar->text()->text(), u"ab🙂cd"_s);
  EXPECT_EQ(bar->text()->value().cursor, 4) << "the caret goes right after the emoji, in UTF-16 units";

  bar->composer()->inputs().onToggleEmoji();
  settle();
  EXPECT_TRUE(bar->isEmojiPanelOpen());
  bar->focusComposer();
  settle();
  EXPECT_FALSE(bar->isEmojiPanelOpen());
}

TEST_F(ChatComposeBarTest, APublisherOfAChannelGetsCreatePostUnlessEditing) {
  ChatComposeState s;
  ChatConversation channel;
  channel.type = api::ChatType::CHANNEL;
  s.conversation = channel;
  setState(s);
  makeBar();
  auto* createPost = bar->findChild<QWidget*>("chat-compose-create-post");
  EXPECT_TRUE(createPost->isVisible());
  EXPECT_FALSE(bar->composer()->isVisible());

  s.editTarget = barMessage(5, TextContent{u"post"_s});
  setState(s);
  settle();
  EXPECT_FALSE(createPost->isVisible());
  EXPECT_TRUE(bar->composer()->isVisible());

  s.editTarget.reset();
  s.canPostMessage = false;
  setState(s);
  settle();
  EXPECT_FALSE(createPost->isVisible());
  EXPECT_FALSE(bar->canPost());
  EXPECT_EQ(bar->composer()->inputs().readOnlyText,
            std::optional(u"Only publishers can post to this channel"_s));
}

TEST_F(ChatComposeBarTest, AFailedVoiceNoteShowsTheMediaError) {
  sink->failures[u"voice"_s] = std::make_exception_ptr(Error(u"store failed"_s));
  makeBar();
  bar->composer()->inputs().onSendVoice(VoiceRecording{.path = u"/tmp/voice_1.m4a"_s, .durationMs = 1200});
  settle();
  EXPECT_EQ(sink->calls, QStringList{u"voice 1200 voice_1.m4a"_s});
  EXPECT_EQ(toasts(), QStringList{u"Couldn't send the attachment. Please try again."_s});
}

}  // namespace
}  // namespace halvoren
