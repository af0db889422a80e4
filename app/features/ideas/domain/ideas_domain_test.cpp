// The idea records: how a type word and a board stage read, what an attachment kind becomes, that a
// submission rebuilt as the wire reply reads back equal, the board filters' wire texts and the failure's
// text form.
#include "app/features/ideas/domain/board_filters.h"
#include "app/features/ideas/domain/board_item.h"
#include "app/features/ideas/domain/idea.h"
#include "app/features/ideas/domain/idea_exception.h"

#include "foundation/json/json.h"
#include "halvoren_api/model/idea_board_models.h"
#include "halvoren_api/model/ideas_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

Json boardItemJson(const char* status, Json extra = Json::object()) {
  Json item = {{"id", 4},
               {"type", "IDEA"},
               {"title", "Dark mode"},
               {"description", "Please"},
               {"status", status},
               {"voteCount", 5},
               {"votedByMe", false},
               {"isMine", false},
               {"fixedInVersion", nullptr},
               {"attachments", Json::array()},
               {"publishedAt", "2026-03-01T10:00:00Z"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) item[it.key()] = it.value();
  return item;
}

TEST(IdeasDomainTest, TypeWordsReadWithoutRegardToCase) {
  const struct {
    const char16_t* raw;
    IdeaType type;
  } cases[] = {{u"BUG", IdeaType::bug},     {u"bug", IdeaType::bug},         {u"Idea", IdeaType::idea},
               {u"IDEA", IdeaType::idea},   {u"FEATURE", IdeaType::unknown}, {u"", IdeaType::unknown},
               {u" BUG", IdeaType::unknown}};
  for (const auto& c : cases) {
    EXPECT_EQ(ideaTypeFromRaw(QStringView(c.raw)), c.type) << QString::fromUtf16(c.raw).toStdString();
  }
}

TEST(IdeasDomainTest, VotesAreOfferedOnlyOnOpenAndPlannedCards) {
  const struct {
    const char* status;
    bool open;
  } cases[] = {{"OPEN", true},  {"PLANNED", true},   {"planned", true},   {"Open", true},
               {"DONE", false}, {"RELEASED", false}, {"DECLINED", false}, {"", false}};
  for (const auto& c : cases) {
    const BoardItem card = BoardItem::fromResponse(api::BoardItemResponse::fromJson(boardItemJson(c.status)));
    EXPECT_EQ(card.isVotingOpen(), c.open) << c.status;
  }
}

TEST(IdeasDomainTest, CopyWithChangesOnlyTheVotes) {
  const BoardItem card = BoardItem::fromResponse(api::BoardItemResponse::fromJson(
      boardItemJson("OPEN", {{"fixedInVersion", "1.2"}, {"isMine", true}, {"type", "feature"}})));
  const BoardItem voted = card.copyWith(6, true);
  EXPECT_EQ(voted.voteCount, 6);
  EXPECT_TRUE(voted.votedByMe);
  BoardItem back = voted;
  back.voteCount = card.voteCount;
  back.votedByMe = card.votedByMe;
  EXPECT_EQ(back, card);
  EXPECT_EQ(card.rawType, u"feature"_s);
  EXPECT_EQ(card.type, IdeaType::unknown);
}

TEST(IdeasDomainTest, OnlyTheIdeaVideoKindIsAVideo) {
  const struct {
    const char* kind;
    bool isVideo;
    const char* writtenBack;
  } cases[] = {{"IDEA_VIDEO", true, "IDEA_VIDEO"},
               {"IDEA_IMAGE", false, "IDEA_IMAGE"},
               {"CHAT_VIDEO", false, "IDEA_IMAGE"},
               {"CHAT_IMAGE", false, "IDEA_IMAGE"}};
  for (const auto& c : cases) {
    const auto wire =
        api::IdeaAttachment::fromJson({{"mediaUploadId", 9}, {"kind", c.kind}, {"url", "https://m/9"}});
    const IdeaAttachmentItem item = IdeaAttachmentItem::fromResponse(wire);
    EXPECT_EQ(item.isVideo, c.isVideo) << c.kind;
    EXPECT_EQ(item.toResponse().toJson()["kind"], c.writtenBack) << c.kind;
  }
}

TEST(IdeasDomainTest, ASubmissionRebuiltAsItsReplyReadsBackEqual) {
  const Json reply = {
      {"id", 12},
      {"type", "Feature"},
      {"title", "Export"},
      {"description", "As PDF"},
      {"status", "SYNC_FAILED"},
      {"githubIssueUrl", nullptr},
      {"publicItemId", 40},
      {"attachments", Json::array({{{"mediaUploadId", 1}, {"kind", "IDEA_IMAGE"}, {"url", "https://m/1"}},
                                   {{"mediaUploadId", 2}, {"kind", "IDEA_VIDEO"}, {"url", "https://m/2"}}})},
      {"createdAt", "2026-02-03T04:05:06.789Z"}};
  const Idea idea = Idea::fromResponse(api::IdeaResponse::fromJson(reply));
  EXPECT_EQ(idea.type, IdeaType::unknown);
  const Json rebuilt = idea.toResponse().toJson();
  EXPECT_EQ(rebuilt["type"], "Feature") << "the raw type is written back";
  EXPECT_TRUE(rebuilt.contains("githubIssueUrl")) << "the absent link keeps its key";
  EXPECT_EQ(Idea::fromResponse(api::IdeaResponse::fromJson(rebuilt)), idea);
}

TEST(IdeasDomainTest, FiltersSendTheirWireTexts) {
  EXPECT_EQ(toWire(BoardScope::all), u"ALL"_s);
  EXPECT_EQ(toWire(BoardScope::ideas), u"IDEA"_s);
  EXPECT_EQ(toWire(BoardScope::bugs), u"BUG"_s);
  EXPECT_EQ(toWire(BoardFolder::open), u"OPEN"_s);
  EXPECT_EQ(toWire(BoardFolder::inProgress), u"IN_PROGRESS"_s);
  EXPECT_EQ(toWire(BoardFolder::released), u"RELEASED"_s);
  EXPECT_EQ(toWire(BoardFolder::mine), std::nullopt);
  EXPECT_EQ(toWire(BoardSort::top), u"TOP"_s);
  EXPECT_EQ(toWire(BoardSort::newest), u"NEW"_s);
}

TEST(IdeasDomainTest, TheFailureNamesItsReasonAndMessage) {
  EXPECT_EQ(IdeaException(IdeaErrorReason::votingClosed, u"Closed"_s).toString(),
            u"IdeaException(IdeaErrorReason.votingClosed): Closed"_s);
  EXPECT_EQ(IdeaException(IdeaErrorReason::unknown, std::nullopt).toString(),
            u"IdeaException(IdeaErrorReason.unknown): "_s);
}

}  // namespace
}  // namespace halvoren
