// The question records: a question's trimmed topic and its answers, an answer's grid and row media, which
// thumbnails count, and the status tests.
#include "app/features/questions/domain/ask_question_exception.h"
#include "app/features/questions/domain/my_question.h"

#include "foundation/json/json.h"
#include "halvoren_api/model/questions_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

Json questionJson(Json extra = Json::object()) {
  Json q = {{"id", 5},
            {"questionText", "When?"},
            {"status", "ANSWERED"},
            {"createdAt", "2026-02-01T10:00:00Z"},
            {"workspaceId", 1},
            {"answers", Json::array()}};
  for (auto it = extra.begin(); it != extra.end(); ++it) q[it.key()] = it.value();
  return q;
}

Json attachmentJson(qint64 id, const char* kind, Json extra = Json::object()) {
  Json a = {{"mediaUploadId", id}, {"kind", kind}};
  for (auto it = extra.begin(); it != extra.end(); ++it) a[it.key()] = it.value();
  return a;
}

TEST(QuestionsDomainTest, TheTopicIsTrimmedAndABlankOneIsAbsent) {
  const struct {
    Json title;
    std::optional<QString> kept;
  } cases[] = {{"  Faith  ", u"Faith"_s}, {"   ", std::nullopt}, {nullptr, std::nullopt}};
  for (const auto& c : cases) {
    Json reply = questionJson();
    if (!c.title.is_null()) reply["topicTitle"] = c.title;
    EXPECT_EQ(MyQuestion::fromResponse(api::MyQuestionResponse::fromJson(reply)).topicTitle, c.kept);
  }
}

TEST(QuestionsDomainTest, TimesAreLocalAndAnswersKeepTheirOrder) {
  const MyQuestion q = MyQuestion::fromResponse(api::MyQuestionResponse::fromJson(questionJson(
      {{"answers",
        Json::array(
            {{{"id", 2}, {"answerText", ""}, {"createdAt", "2026-02-02T10:00:00Z"}, {"attachments", nullptr}},
             {{"id", 1},
              {"answerText", "Sunday"},
              {"createdAt", "2026-02-03T10:00:00Z"},
              {"ministerDisplayName", "Pastor John"}}})}})));
  EXPECT_FALSE(q.createdAt.isUtc());
  ASSERT_EQ(q.answers.size(), 2);
  EXPECT_EQ(q.answers[0].id, 2);
  EXPECT_TRUE(q.answers[0].attachments.isEmpty()) << "a null list is no attachments";
  EXPECT_FALSE(q.answers[0].createdAt.isUtc());
  EXPECT_EQ(q.answers[1].ministerDisplayName, u"Pastor John"_s);
}

TEST(QuestionsDomainTest, AnAnswersMediaAreSplitIntoGridAndRows) {
  const Json answer = {
      {"id", 1},
      {"answerText", "See"},
      {"createdAt", "2026-02-03T10:00:00Z"},
      {"attachments",
       Json::array({attachmentJson(1, "CHAT_IMAGE"), attachmentJson(2, "CHAT_FILE", {{"size", 10}}),
                    attachmentJson(3, "CHAT_IMAGE", {{"deleted", true}}), attachmentJson(4, "CHAT_VIDEO")})}};
  const QuestionAnswer a = QuestionAnswer::fromResponse(api::QuestionAnswerDto::fromJson(answer));
  QList<qint64> grid, rows;
  for (const auto& m : a.mediaAttachments()) grid.append(m.mediaUploadId);
  for (const auto& m : a.rowAttachments()) rows.append(m.mediaUploadId);
  EXPECT_EQ(grid, (QList<qint64>{1, 4}));
  EXPECT_EQ(rows, (QList<qint64>{2, 3}));
  EXPECT_EQ(a.attachments[0].size, 0);
  EXPECT_EQ(a.attachments[1].size, 10);
}

TEST(QuestionsDomainTest, OnlyTheSmallToXlargeThumbnailsCount) {
  const struct {
    Json urls;
    bool thumbnail;
  } cases[] = {
      {nullptr, false},
      {{{"original", "o"}}, false},
      {{{"original", "o"}, {"thumbnails", {{"tile", "t"}}}}, false},
      {{{"original", "o"}, {"thumbnails", {{"xxlarge", "t"}}}}, false},
      {{{"original", "o"}, {"thumbnails", {{"small", "s"}}}}, true},
      {{{"original", "o"}, {"thumbnails", {{"xlarge", "x"}}}}, true},
  };
  for (const auto& c : cases) {
    Json a = attachmentJson(1, "CHAT_IMAGE");
    if (!c.urls.is_null()) a["urls"] = c.urls;
    EXPECT_EQ(QuestionAttachment::fromResponse(api::QuestionAttachmentResponse::fromJson(a)).hasThumbnail,
              c.thumbnail)
        << c.urls.dump();
  }
}

TEST(QuestionsDomainTest, TheFailureNamesItsReason) {
  EXPECT_EQ(AskQuestionException(AskQuestionErrorReason::rateLimitedCaller, u"Wait"_s).toString(),
            u"AskQuestionException(AskQuestionErrorReason.rateLimitedCaller): Wait"_s);
  EXPECT_EQ(AskQuestionException(AskQuestionErrorReason::unknown, std::nullopt).toString(),
            u"AskQuestionException(AskQuestionErrorReason.unknown): "_s);
}

}  // namespace
}  // namespace halvoren
