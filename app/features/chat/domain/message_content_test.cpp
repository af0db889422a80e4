#include "app/features/chat/domain/message_content.h"
#include "app/features/chat/domain/message_content_reader.h"
#include "foundation/json/json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::Json;

MessageContent read(const QString& type, const QString& content, const char* body = "{}") {
  const Json object = foundation::parseJson(QByteArray(body));
  return messageContentFromRawType(type, content, &object);
}

TEST(MessageContentReaderTest, ChoosesTheKindByTheExactWireType) {
  struct Case {
    const char* type;
    const char* body;
    MessageContent expected;
  };
  const Case cases[] = {
      {"TEXT", "{}", TextContent{u"hi"_s}},
      {"text", "{}", UnsupportedContent{u"text"_s}},
      {"", "{}", UnsupportedContent{QString()}},
      {"STICKER", "{}", UnsupportedContent{u"STICKER"_s}},
      {"IMAGE", "{}", ImageContent{u"hi"_s}},
      {"ALBUM", "{}", AlbumContent{u"hi"_s}},
      {"VIDEO", R"({"durationMs":"1500","width":640.9,"height":true})", VideoContent{u"hi"_s, 1500, 640, 0}},
      {"FILE", R"({"fileName":"a.pdf","sizeBytes":"12","mimeType":7})",
       FileContent{u"a.pdf"_s, 12, {}, u"hi"_s}},
      {"FILE", R"({"fileName":"hi","sizeBytes":1})", FileContent{u"hi"_s, 1, {}, {}}},
      {"LINK", R"({"url":"https://x.org","title":"X","description":"d","siteName":"x.org"})",
       LinkContent{u"https://x.org"_s, u"hi"_s, u"X"_s, u"d"_s, u"x.org"_s}},
      {"QUESTION", R"({"questionId":"9"})", QuestionContent{u"hi"_s, 9, u"OPEN"_s, 0, std::nullopt}},
      {"QUESTION", R"({"questionId":"x"})",
       QuestionContent{u"hi"_s, std::nullopt, u"OPEN"_s, 0, std::nullopt}},
      {"CONTACT_SHARED", R"({"userId":"31"})", ContactSharedContent{31, {}, {}, {}, {}}},
      {"SYSTEM", R"({"actorName":"  "})", SystemContent{u"hi"_s, std::nullopt}},
      {"SYSTEM", R"({"actorId":"4","targetName":" Bob ","title":7})",
       SystemContent{u"hi"_s, SystemMessageMeta{4, std::nullopt, std::nullopt, u"Bob"_s, std::nullopt}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read(QString::fromUtf8(c.type), u"hi"_s, c.body), c.expected) << c.type << " " << c.body;
  }
}

TEST(MessageContentReaderTest, VoiceWaveformSkipsBadLevelsAndCapsHighOnes) {
  const auto content =
      read(u"VOICE"_s, {}, R"({"durationMs":"65000","waveform":[-1, 12.7, "40", "x", 70000]})");
  EXPECT_EQ(content, MessageContent(VoiceContent{65000, {12, 40, 32767}}));
  EXPECT_EQ(read(u"VOICE"_s, {}, R"({"waveform":"1,2"})"), MessageContent(VoiceContent{0, {}}));
}

TEST(MessageContentReaderTest, PollBodyIsReadLenientlyElementByElement) {
  const auto content = read(u"POLL"_s, {}, R"({
      "question": "Lunch?", "multiChoice": "True", "anonymous": 1, "closed": "TRUE",
      "myVotes": [2, "3", -1, "x"], "totalVoters": "5",
      "options": [{"optionId": 1, "text": "Yes", "voteCount": -3}, {"text": "no id"}, "junk",
                  {"optionId": "2", "text": "No", "voteCount": "4", "voters": [{"id": 1, "firstName": "A"}]}]})");
  const PollContent expected{
      u"Lunch?"_s, {{1, u"Yes"_s, 0, {}}, {2, u"No"_s, 4, {}}}, true, false, true, {2, 3}, 5};
  EXPECT_EQ(content, MessageContent(expected));
  EXPECT_EQ(read(u"POLL"_s, {}, R"({"closed":1,"options":{"optionId":1}})"), MessageContent(PollContent{}));
}

TEST(MessageContentReaderTest, SnapshotsOfTheMessageWinOverTheBody) {
  const Json body = foundation::parseJson(R"({"userId":5,"questionId":6})");
  const SharedContactSnapshot contact{7, u"Ann"_s, u"B"_s, u"ann"_s, std::nullopt};
  const QuestionSnapshot question{8, u"ANSWERED"_s, 2, QuestionAuthorSnapshot{u"Lee"_s, {}, {}}};
  EXPECT_EQ(messageContentFromRawType(u"CONTACT_SHARED"_s, u"ignored"_s, &body, contact),
            MessageContent(ContactSharedContent{7, u"Ann"_s, u"B"_s, u"ann"_s, std::nullopt}));
  EXPECT_EQ(messageContentFromRawType(u"QUESTION"_s, u"Why?"_s, &body, std::nullopt, question),
            MessageContent(
                QuestionContent{u"Why?"_s, 8, u"ANSWERED"_s, 2, QuestionAuthorSnapshot{u"Lee"_s, {}, {}}}));
  // No body at all, or one of the wrong type, reads as empty.
  const Json notAnObject = Json::array({1});
  EXPECT_EQ(messageContentFromRawType(u"VIDEO"_s, u"c"_s, nullptr),
            MessageContent(VideoContent{u"c"_s, 0, 0, 0}));
  EXPECT_EQ(messageContentFromRawType(u"FILE"_s, u"c"_s, &notAnObject),
            MessageContent(FileContent{{}, 0, {}, u"c"_s}));
}

TEST(MessageContentTextsTest, PreviewCopyAndEditPerKind) {
  const PollContent poll{
      u"Lunch?"_s, {{1, u"Yes"_s, 0, {}}, {2, u"No"_s, 0, {}}}, false, false, false, {}, 0};
  struct Case {
    const char* what;
    MessageContent content;
    QString preview;
    std::optional<QString> copy;
    MessageContent afterEdit;  // with the text "new"
  };
  const Case cases[] = {
      {"text", TextContent{u"hi"_s}, u"hi"_s, u"hi"_s, TextContent{u"new"_s}},
      {"image", ImageContent{u"Sunset"_s}, u"📷 Sunset"_s, u"Sunset"_s, ImageContent{u"new"_s}},
      {"image without caption", ImageContent{}, u"📷"_s, QString(), ImageContent{u"new"_s}},
      {"video", VideoContent{{}, 9, 1, 2}, u"🎬"_s, QString(), VideoContent{u"new"_s, 9, 1, 2}},
      {"album", AlbumContent{u"Trip"_s}, u"🖼 Trip"_s, u"Trip"_s, AlbumContent{u"new"_s}},
      {"voice", VoiceContent{65000, {1}}, u"🎤 1:05"_s, std::nullopt, VoiceContent{65000, {1}}},
      {"long voice", VoiceContent{3600000, {}}, u"🎤 60:00"_s, std::nullopt, VoiceContent{3600000, {}}},
      {"negative voice", VoiceContent{-5, {}}, u"🎤 0:00"_s, std::nullopt, VoiceContent{-5, {}}},
      {"file", FileContent{u"a.pdf"_s, 3, u"application/pdf"_s, {}}, u"📎 a.pdf"_s, u"a.pdf"_s,
       FileContent{u"a.pdf"_s, 3, u"application/pdf"_s, u"new"_s}},
      {"file edited to its name", FileContent{u"new"_s, 3, {}, u"c"_s}, u"📎 new"_s, u"c"_s,
       FileContent{u"new"_s, 3, {}, {}}},
      {"link", LinkContent{u"https://x.org"_s, {}, u"T"_s, {}, {}}, u"🔗 https://x.org"_s, u"https://x.org"_s,
       LinkContent{u"https://x.org"_s, u"new"_s, u"T"_s, {}, {}}},
      {"link with site", LinkContent{u"https://x.org"_s, u"see"_s, {}, {}, u"X"_s}, u"🔗 X"_s, u"see"_s,
       LinkContent{u"https://x.org"_s, u"new"_s, {}, {}, u"X"_s}},
      {"poll", poll, u"📊 Lunch?"_s, u"Lunch?\n• Yes\n• No"_s, poll},
      {"question", QuestionContent{{}, 1, u"OPEN"_s, 0, {}}, u"❓"_s, QString(),
       QuestionContent{{}, 1, u"OPEN"_s, 0, {}}},
      {"contact", ContactSharedContent{1, u" Ann "_s, u"B"_s, u"ann"_s, {}}, u"👤 Ann B."_s, u"Ann B. @ann"_s,
       ContactSharedContent{1, u" Ann "_s, u"B"_s, u"ann"_s, {}}},
      {"contact without name", ContactSharedContent{1, u"  "_s, u"B"_s, u""_s, {}}, u"👤 Контакт"_s, QString(),
       ContactSharedContent{1, u"  "_s, u"B"_s, u""_s, {}}},
      {"system", SystemContent{u"system.group.renamed"_s, {}}, u"system.group.renamed"_s, std::nullopt,
       SystemContent{u"system.group.renamed"_s, {}}},
      {"unsupported", UnsupportedContent{u"STICKER"_s}, QString(), std::nullopt,
       UnsupportedContent{u"STICKER"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(previewText(c.content), c.preview);
    EXPECT_EQ(copyText(c.content), c.copy);
    EXPECT_EQ(withEditedText(c.content, u"new"_s), c.afterEdit);
  }
}

TEST(MessageContentTextsTest, ContactDisplayNameUsesTheInitialOnlyWhenItHasOne) {
  EXPECT_EQ((ContactSharedContent{1, u"Ann"_s, u" "_s, {}, {}}).displayName(), u"Ann"_s);
  EXPECT_EQ((ContactSharedContent{1, std::nullopt, u"B"_s, {}, {}}).displayName(), QString());
}

TEST(MessageContentTextsTest, PollCopyWithKeepsTheQuestionAndFlags) {
  const PollContent poll{u"Q"_s, {{1, u"A"_s, 0, {}}}, true, true, false, {}, 0};
  const PollContent voted = poll.copyWith({{1, u"A"_s, 1, {}}}, {1}, 1);
  EXPECT_EQ(voted, (PollContent{u"Q"_s, {{1, u"A"_s, 1, {}}}, true, true, false, {1}, 1}));
  EXPECT_TRUE(voted.hasVoted());
  EXPECT_FALSE(poll.hasVoted());
  EXPECT_TRUE(poll.copyWith({}, {}, 0, true).closed);
}

}  // namespace
}  // namespace halvoren
