// The wire models of ideas, the idea board and its moderation, questions to a church with their topics, the
// group showcase switch and the people dashboard: required keys, required keys that may hold null, plain-text
// kinds and statuses beside strict enums, boolean defaults that are always written, dates with and without
// zone, envelopes with and without paging, and one byte-for-byte round trip of each family's largest model.
#include "foundation/json/json.h"
#include "halvoren_api/model/group_showcase_models.h"
#include "halvoren_api/model/idea_board_admin_models.h"
#include "halvoren_api/model/idea_board_models.h"
#include "halvoren_api/model/ideas_models.h"
#include "halvoren_api/model/people_dashboard_models.h"
#include "halvoren_api/model/questions_models.h"
#include "halvoren_api/src/deserialize/deserialize.h"
#include "halvoren_api/src/model/model_testing.h"

#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;

using testing::ModelCodecs;
using testing::roundTrip;

constexpr const char* kIdeaMeta = R"("error":null,"meta":{"requestId":"r1"})";

constexpr const char* kIdea =
    R"({"id":7,"type":"IDEA","title":"Dark mode","description":"Please","status":"NEW","githubIssueUrl":null,)"
    R"("attachments":[{"mediaUploadId":3,"kind":"IDEA_IMAGE","url":"https://m/3"}],)"
    R"("createdAt":"2024-05-01T09:00:00.000Z"})";

// Every submission field set: the form in which the ideas table stores a submission.
constexpr const char* kIdeaFull =
    R"({"id":7,"type":"BUG","title":"Crash","description":"On start","status":"SYNCED",)"
    R"("githubIssueUrl":"https://tracker/1","publicItemId":12,"attachments":[)"
    R"({"mediaUploadId":3,"kind":"IDEA_IMAGE","url":"https://m/3"},{"mediaUploadId":4,"kind":"IDEA_VIDEO","url":"https://m/4"}],)"
    R"("createdAt":"2024-05-01T09:00:00.123456Z"})";

constexpr const char* kIdeaCard =
    R"({"id":15,"type":"IDEA","title":"T","description":"D","status":"OPEN","voteCount":5,"votedByMe":true,)"
    R"("isMine":false,"fixedInVersion":"2.1.0","attachments":[],"publishedAt":"2024-05-02T10:00:00.000Z"})";

TEST(IdeaQuestionModelsTest, SubmissionsReadStrictlyAndStoreWhatTheyRead) {
  const ModelCodecs models = {
      {"IdeaResponse", roundTrip<IdeaResponse>()},
      {"CreateIdeaRequest", roundTrip<CreateIdeaRequest>()},
      {"GetIdeaApiResponse", roundTrip<GetIdeaApiResponse>()},
      {"ListMyIdeasApiResponse", roundTrip<ListMyIdeasApiResponse>()},
  };
  const std::string idea = kIdea;
  const std::string envelope = std::string(R"({"success":true,"data":)") + kIdea + ",";
  const std::string page = R"({"success":true,"data":[)" + idea + "],";
  testing::expectModelCases(
      models,
      {
          {"IdeaResponse", kIdeaFull, kIdeaFull},
          // A fraction is cut off, an offset becomes UTC, unknown words and keys pass, null stays null.
          {"IdeaResponse",
           R"({"id":7.9,"type":"IDEA","title":"Dark mode","description":"Please","status":"NEW",)"
           R"("githubIssueUrl":null,"publicItemId":null,"attachments":[{"mediaUploadId":3,"kind":"IDEA_IMAGE",)"
           R"("url":"https://m/3"}],"createdAt":"2024-05-01T12:00:00+03:00","extra":[1]})",
           kIdea},
          {"IdeaResponse", idea.substr(0, idea.size() - 1) + R"(,"type":"WISH","status":"SHIPPED_SOMEDAY"})",
           R"({"id":7,"type":"WISH","title":"Dark mode","description":"Please","status":"SHIPPED_SOMEDAY",)"
           R"("githubIssueUrl":null,"attachments":[{"mediaUploadId":3,"kind":"IDEA_IMAGE","url":"https://m/3"}],)"
           R"("createdAt":"2024-05-01T09:00:00.000Z"})"},
          // A time without zone is local and is written back without Z.
          {"IdeaResponse", idea.substr(0, idea.size() - 1) + R"(,"createdAt":"2024-05-01 12:00"})",
           R"({"id":7,"type":"IDEA","title":"Dark mode","description":"Please","status":"NEW","githubIssueUrl":null,)"
           R"("attachments":[{"mediaUploadId":3,"kind":"IDEA_IMAGE","url":"https://m/3"}],)"
           R"("createdAt":"2024-05-01T12:00:00.000"})"},
          // The nullable tracker link must still be there as a key.
          {"IdeaResponse",
           R"({"id":7,"type":"IDEA","title":"T","description":"D","status":"NEW","attachments":[],)"
           R"("createdAt":"2024-05-01T09:00:00Z"})",
           nullptr, "IdeaResponse", "githubIssueUrl", "Required keys are missing: githubIssueUrl."},
          {"IdeaResponse", idea.substr(0, idea.size() - 1) + R"(,"id":"7"})", nullptr, "IdeaResponse", "id",
           "Expected a number, but got a string."},
          {"IdeaResponse", idea.substr(0, idea.size() - 1) + R"(,"createdAt":"May 1st"})", nullptr,
           "IdeaResponse", "createdAt", "Invalid date format"},
          // An attachment kind is a strict enum: the failure names the attachment, not the submission.
          {"IdeaResponse",
           idea.substr(0, idea.size() - 1) +
               R"(,"attachments":[{"mediaUploadId":3,"kind":"idea_image","url":"https://m/3"}]})",
           nullptr, "IdeaAttachment", "kind"},
          {"IdeaResponse",
           idea.substr(0, idea.size() - 1) + R"(,"attachments":[{"mediaUploadId":3,"url":"https://m/3"}]})",
           nullptr, "IdeaAttachment", "kind", "Required keys are missing: kind."},
          {"CreateIdeaRequest", R"({"type":"IDEA","title":"T","description":"D","mediaUploadIds":null})",
           R"({"type":"IDEA","title":"T","description":"D"})"},
          {"CreateIdeaRequest", R"({"mediaUploadIds":[3,4.0],"description":"D","title":"T","type":"BUG"})",
           R"({"type":"BUG","title":"T","description":"D","mediaUploadIds":[3,4]})"},
          {"CreateIdeaRequest", R"({"type":"bug","title":"T","description":"D"})", nullptr,
           "CreateIdeaRequest", "type", "`bug` is not one of the supported values: BUG, IDEA"},
          {"CreateIdeaRequest", R"({"type":null,"title":"T","description":"D"})", nullptr,
           "CreateIdeaRequest", "type", "A value must be provided. Supported values: BUG, IDEA"},
          // Whatever `error` holds reads as the empty model and is written as {}; the key itself must be
          // there.
          {"GetIdeaApiResponse", envelope + R"("error":"boom","meta":{"requestId":"r1"}})",
           (envelope + R"("error":{},"meta":{"requestId":"r1"}})").c_str()},
          {"GetIdeaApiResponse", envelope + R"("meta":{"requestId":"r1"}})", nullptr, "GetIdeaApiResponse",
           "error", "Required keys are missing: error."},
          {"ListMyIdeasApiResponse", page + kIdeaMeta + R"(,"pagination":{"hasMore":false}})",
           (page + R"("error":{},"meta":{"requestId":"r1"},"pagination":{"hasMore":false}})").c_str()},
          {"ListMyIdeasApiResponse", page + kIdeaMeta + "}", nullptr, "ListMyIdeasApiResponse", "pagination",
           "Required keys are missing: pagination."},
      });
}

TEST(IdeaQuestionModelsTest, StoredSubmissionReadsBackEqual) {
  const IdeaResponse stored = IdeaResponse::fromJson(Json::parse(kIdeaFull));
  const IdeaResponse again = IdeaResponse::fromJson(stored.toJson());
  EXPECT_EQ(again, stored);
  EXPECT_EQ(qHash(again), qHash(stored));
  ASSERT_EQ(again.attachments.size(), 2);
  EXPECT_EQ(again.attachments[1].kind, MediaUploadKind::IDEA_VIDEO);
  EXPECT_EQ(again.publicItemId, std::optional<qint64>(12));
  EXPECT_EQ(toString(CreateIdeaRequestTypeEnum::BUG), u"CreateIdeaRequestTypeEnum.BUG"_s);
  EXPECT_EQ(toString(AcceptIdeaSubmissionRequestTypeEnum::IDEA),
            u"AcceptIdeaSubmissionRequestTypeEnum.IDEA"_s);
}

TEST(IdeaQuestionModelsTest, BoardCardsCountsAndVotes) {
  const ModelCodecs models = {
      {"BoardItemResponse", roundTrip<BoardItemResponse>()},
      {"BoardCountsResponse", roundTrip<BoardCountsResponse>()},
      {"ListSimilarBoardItemsApiResponse", roundTrip<ListSimilarBoardItemsApiResponse>()},
      {"ListBoardItemsApiResponse", roundTrip<ListBoardItemsApiResponse>()},
  };
  const std::string card = kIdeaCard;
  const std::string cards = std::string(R"({"success":true,"data":[)") + kIdeaCard + "],";
  testing::expectModelCases(
      models,
      {
          {"BoardItemResponse", kIdeaCard, kIdeaCard},
          {"BoardItemResponse", card.substr(0, card.size() - 1) + R"(,"fixedInVersion":null})",
           R"({"id":15,"type":"IDEA","title":"T","description":"D","status":"OPEN","voteCount":5,"votedByMe":true,)"
           R"("isMine":false,"fixedInVersion":null,"attachments":[],"publishedAt":"2024-05-02T10:00:00.000Z"})"},
          {"BoardItemResponse",
           R"({"id":15,"type":"IDEA","title":"T","description":"D","status":"OPEN","voteCount":5,"votedByMe":true,)"
           R"("isMine":false,"attachments":[],"publishedAt":"2024-05-02T10:00:00Z"})",
           nullptr, "BoardItemResponse", "fixedInVersion", "Required keys are missing: fixedInVersion."},
          {"BoardItemResponse",
           card.substr(0, card.size() - 1) +
               R"(,"attachments":[{"mediaUploadId":1,"kind":"IDEA_IMAGE","url":"u"},{"mediaUploadId":2,"kind":"GIF","url":"u"}]})",
           nullptr, "IdeaAttachment", "kind"},
          {"BoardItemResponse", card.substr(0, card.size() - 1) + R"(,"votedByMe":null})", nullptr,
           "BoardItemResponse", "votedByMe", "Expected a boolean, but got null."},
          {"BoardCountsResponse", R"({"open":3,"inProgress":2.0,"released":1,"mine":0})",
           R"({"open":3,"inProgress":2,"released":1,"mine":0})"},
          {"BoardCountsResponse", R"({"inProgress":2,"released":1})", nullptr, "BoardCountsResponse", "open",
           "Required keys are missing: open, mine."},
          // The similar cards come unpaged: a pagination key is ignored, and a page needs one.
          {"ListSimilarBoardItemsApiResponse", cards + kIdeaMeta + R"(,"pagination":{"hasMore":true}})",
           (cards + R"("error":{},"meta":{"requestId":"r1"}})").c_str()},
          {"ListBoardItemsApiResponse", cards + kIdeaMeta + R"(,"pagination":null})", nullptr,
           "ListBoardItemsApiResponse", "pagination"},
          {"ListBoardItemsApiResponse", cards + kIdeaMeta + R"(,"pagination":{"cursor":"c2"}})", nullptr,
           "CursorPagination", "hasMore", "Required keys are missing: hasMore."},
      });
}

// A submission in the moderation queue with everything set; also its largest model's round trip.
constexpr const char* kIdeaSubmission =
    R"({"id":40,"type":"BUG","title":"T","description":"D","status":"UNTRIAGED","authorUserId":9,)"
    R"("authorName":"Ann","workspaceId":3,"appVersion":"2.0.1","platform":"windows","attachments":[)"
    R"({"mediaUploadId":3,"kind":"IDEA_IMAGE","url":"https://m/3","published":false}],"githubIssueNumber":17,)"
    R"("githubIssueUrl":"https://tracker/17","publicItemId":15,"similar":[)"
    R"({"id":15,"type":"IDEA","title":"S","status":"PLANNED","voteCount":4}],"createdAt":"2024-05-01T09:00:00.000Z"})";

TEST(IdeaQuestionModelsTest, ModerationModelsKeepTheirDefaultsAndWords) {
  const ModelCodecs models = {
      {"IdeaSubmissionAdminView", roundTrip<IdeaSubmissionAdminView>()},
      {"BoardItemAdminView", roundTrip<BoardItemAdminView>()},
      {"AcceptIdeaSubmissionRequest", roundTrip<AcceptIdeaSubmissionRequest>()},
      {"UpdateIdeaBoardItemRequest", roundTrip<UpdateIdeaBoardItemRequest>()},
      {"RejectIdeaSubmissionRequest", roundTrip<RejectIdeaSubmissionRequest>()},
      {"ListIdeaSubmissionsApiResponse", roundTrip<ListIdeaSubmissionsApiResponse>()},
  };
  const std::string item =
      R"({"id":15,"type":"IDEA","title":"T","description":"D","status":"RELEASED","visible":true,"voteCount":4,)"
      R"("mergedCount":2,"attachments":[],"publishedAt":"2024-05-02T10:00:00.000Z",)"
      R"("updatedAt":"2024-05-03T10:00:00.000Z"})";
  const std::string withoutMerged =
      R"({"id":15,"type":"IDEA","title":"T","description":"D","status":"RELEASED","visible":true,"voteCount":4,)"
      R"("attachments":[],"publishedAt":"2024-05-02T10:00:00Z","updatedAt":"2024-05-03T10:00:00Z"})";
  testing::expectModelCases(
      models,
      {
          {"IdeaSubmissionAdminView", kIdeaSubmission, kIdeaSubmission},
          {"BoardItemAdminView", item, item.c_str()},
          {"BoardItemAdminView", withoutMerged, nullptr, "BoardItemAdminView", "mergedCount",
           "Required keys are missing: mergedCount."},
          {"BoardItemAdminView", item.substr(0, item.size() - 1) + R"(,"mergedCount":null})", nullptr,
           "BoardItemAdminView", "mergedCount", "Expected a number, but got null."},
          {"BoardItemAdminView",
           item.substr(0, item.size() - 1) +
               R"(,"attachments":[{"mediaUploadId":3,"kind":"VIDEO","url":"u","published":true}]})",
           nullptr, "IdeaAttachmentAdminView", "kind"},
          // Missing or null booleans read as their defaults and are then always written.
          {"AcceptIdeaSubmissionRequest", R"({"type":"IDEA","title":"T","description":"D"})",
           R"({"type":"IDEA","title":"T","description":"D","visible":true,"takeIntoWork":false})"},
          {"AcceptIdeaSubmissionRequest",
           R"({"type":"BUG","title":"T","description":"D","visible":null,"takeIntoWork":true,)"
           R"("publishedMediaUploadIds":[4.0]})",
           R"({"type":"BUG","title":"T","description":"D","visible":true,"takeIntoWork":true,)"
           R"("publishedMediaUploadIds":[4]})"},
          {"AcceptIdeaSubmissionRequest", R"({"type":"IDEA","title":"T","description":"D","visible":false})",
           R"({"type":"IDEA","title":"T","description":"D","visible":false,"takeIntoWork":false})"},
          {"AcceptIdeaSubmissionRequest", R"({"type":"bug","title":"T","description":"D"})", nullptr,
           "AcceptIdeaSubmissionRequest", "type", "`bug` is not one of the supported values: BUG, IDEA"},
          {"UpdateIdeaBoardItemRequest", "{}", "{}"},
          {"UpdateIdeaBoardItemRequest", R"({"status":"SOMEDAY","visible":false})",
           R"({"visible":false,"status":"SOMEDAY"})"},
          {"RejectIdeaSubmissionRequest", R"({"reason":null})", "{}"},
          {"ListIdeaSubmissionsApiResponse", std::string(R"({"success":true,"data":[],)") + kIdeaMeta + "}",
           nullptr, "ListIdeaSubmissionsApiResponse", "pagination"},
          {"ListIdeaSubmissionsApiResponse",
           std::string(R"({"success":true,"data":[],)") + kIdeaMeta +
               R"(,"pagination":{"page":0,"size":20,"totalElements":0,"totalPages":0}})",
           R"({"success":true,"data":[],"error":{},"meta":{"requestId":"r1"},)"
           R"("pagination":{"page":0,"size":20,"totalElements":0,"totalPages":0}})"},
      });
}

// A question with an answer carrying one live and one deleted attachment; also the round trip.
constexpr const char* kQuestion =
    R"({"id":42,"questionText":"When?","status":"ANSWERED","createdAt":"2024-05-01T09:00:00.000Z",)"
    R"("answeredAt":"2024-05-02T10:00:00.000","workspaceId":3,"workspaceName":"Grace","workspaceSlug":"grace",)"
    R"("topicId":5,"topicTitle":"Baptism","answers":[{"id":1,"answerText":"Sunday",)"
    R"("createdAt":"2024-05-02T10:00:00.000Z","ministerDisplayName":"Pastor John","attachments":[)"
    R"({"mediaUploadId":8,"kind":"CHAT_IMAGE","urls":{"original":"https://m/8","thumbnails":{"small":"https://m/8/s"}},)"
    R"("contentType":"image/jpeg","size":2048,"deleted":false},{"mediaUploadId":9,"kind":"CHAT_FILE","deleted":true}]}]})";

TEST(IdeaQuestionModelsTest, QuestionsAnswersAndTopics) {
  const ModelCodecs models = {
      {"MyQuestionResponse", roundTrip<MyQuestionResponse>()},
      {"QuestionAnswerDto", roundTrip<QuestionAnswerDto>()},
      {"AnswerQuestionRequest", roundTrip<AnswerQuestionRequest>()},
      {"AskQuestionRequest", roundTrip<AskQuestionRequest>()},
      {"ListMyQuestionsApiResponse", roundTrip<ListMyQuestionsApiResponse>()},
      {"QuestionTopicResponse", roundTrip<QuestionTopicResponse>()},
      {"CreateQuestionTopicRequest", roundTrip<CreateQuestionTopicRequest>()},
      {"PatchQuestionTopicRequest", roundTrip<PatchQuestionTopicRequest>()},
      {"ReorderQuestionTopicsRequest", roundTrip<ReorderQuestionTopicsRequest>()},
      {"QuestionsChannelResponse", roundTrip<QuestionsChannelResponse>()},
  };
  const std::string question =
      R"({"id":42,"questionText":"When?","status":"AWAITING_MINISTER","createdAt":"2024-05-01T09:00:00Z",)"
      R"("workspaceId":3,"answers":[]})";
  const std::string page = std::string(R"({"success":true,"data":[],)") + kIdeaMeta;
  testing::expectModelCases(
      models,
      {
          {"MyQuestionResponse", kQuestion, kQuestion},
          // No answers yet is an empty list; a status word the client does not know stays as it came.
          {"MyQuestionResponse", question,
           R"({"id":42,"questionText":"When?","status":"AWAITING_MINISTER","createdAt":"2024-05-01T09:00:00.000Z",)"
           R"("workspaceId":3,"answers":[]})"},
          {"MyQuestionResponse",
           R"({"id":42,"questionText":"When?","status":"OPEN","createdAt":"2024-05-01T09:00:00Z","workspaceId":3})",
           nullptr, "MyQuestionResponse", "answers", "Required keys are missing: answers."},
          {"QuestionAnswerDto",
           R"({"id":1,"answerText":"A","createdAt":"2024-05-02T10:00:00Z","attachments":null})",
           R"({"id":1,"answerText":"A","createdAt":"2024-05-02T10:00:00.000Z"})"},
          // A missing or null deleted flag reads as false and is written as false.
          {"QuestionAnswerDto",
           R"({"id":1,"answerText":"A","createdAt":"2024-05-02T10:00:00Z","attachments":[)"
           R"({"mediaUploadId":8,"kind":"CHAT_VIDEO"},{"mediaUploadId":9,"kind":"AUDIO_NOTE","deleted":null}]})",
           R"({"id":1,"answerText":"A","createdAt":"2024-05-02T10:00:00.000Z","attachments":[)"
           R"({"mediaUploadId":8,"kind":"CHAT_VIDEO","deleted":false},{"mediaUploadId":9,"kind":"AUDIO_NOTE","deleted":false}]})"},
          {"QuestionAnswerDto",
           R"({"id":1,"answerText":"A","createdAt":"2024-05-02T10:00:00Z","attachments":[)"
           R"({"mediaUploadId":8,"kind":"CHAT_IMAGE","urls":{"thumbnails":null}}]})",
           nullptr, "MessageAttachmentUrls", "original", "Required keys are missing: original."},
          {"AnswerQuestionRequest", "{}", "{}"},
          {"AnswerQuestionRequest", R"({"message":"Sunday at ten","mediaUploadIds":null})",
           R"({"message":"Sunday at ten"})"},
          {"AskQuestionRequest", R"({"message":"When?","topicId":null,"consents":null})",
           R"({"message":"When?"})"},
          {"ListMyQuestionsApiResponse", page + R"(,"pagination":{"hasMore":false}})",
           R"({"success":true,"data":[],"error":{},"meta":{"requestId":"r1"},"pagination":{"hasMore":false}})"},
          {"ListMyQuestionsApiResponse", page + R"(,"pagination":{"cursor":null}})", nullptr,
           "CursorPagination", "hasMore"},
          {"QuestionTopicResponse",
           R"({"id":5,"workspaceId":3,"title":"Baptism","subtitle":null,"chatId":70,"sortOrder":1,"active":true})",
           R"({"id":5,"workspaceId":3,"title":"Baptism","chatId":70,"sortOrder":1,"active":true})"},
          {"CreateQuestionTopicRequest", R"({"workspaceId":3,"title":"Baptism","chatId":70})",
           R"({"workspaceId":3,"title":"Baptism","chatId":70})"},
          {"PatchQuestionTopicRequest", R"({"title":"Weddings","workspaceId":3})",
           R"({"workspaceId":3,"title":"Weddings"})"},
          {"PatchQuestionTopicRequest", R"({"title":"Weddings"})", nullptr, "PatchQuestionTopicRequest",
           "workspaceId"},
          {"ReorderQuestionTopicsRequest", R"({"workspaceId":3,"topicIds":[7,"5"]})", nullptr,
           "ReorderQuestionTopicsRequest", "topicIds"},
          {"QuestionsChannelResponse", R"({"workspaceId":3})", R"({"workspaceId":3})"},
      });
}

TEST(IdeaQuestionModelsTest, ShowcaseSwitchAndPeopleDashboard) {
  const ModelCodecs models = {
      {"GroupShowcaseSettingsResponse", roundTrip<GroupShowcaseSettingsResponse>()},
      {"UpdateGroupShowcaseSettingsRequest", roundTrip<UpdateGroupShowcaseSettingsRequest>()},
      {"PeopleDashboardResponse", roundTrip<PeopleDashboardResponse>()},
  };
  // The counts before and after the series, each holding one element.
  const std::string head =
      R"({"totalPeople":120,"members":80,"nonMembers":40,"brothers":50,"sisters":70,"children":20,)"
      R"("memberChildren":12,"guests":25,"attendees":15,"accountless":30,"newPeopleLast30Days":4,)"
      R"("guestsJoinedLast30Days":3,"guestsLeftLast30Days":1,"groupsCount":6,"ministriesCount":5,)"
      R"("withoutGroup":40,"withoutMinistry":60,"ageUnknown":9,)";
  const std::string series =
      R"("memberGrowth":[{"month":"2024-04","joined":3,"left":1,"total":80}],)"
      R"("guestGrowth":[{"month":"2024-04","joined":2,"left":0,"total":25}],)"
      R"("baptisms":[{"month":"2024-04","count":2}],"transfersIn":[],"deaths":[],"transfersOut":[],)"
      R"("discipline":[],"ageDistribution":[{"label":"18-25","count":14}],)"
      R"("upcomingBirthdays":[{"personId":7,"displayName":"Ann","date":"2024-05-20T00:00:00.000","turnsAge":30,"isChild":false}],)";
  const std::string tail =
      R"("guestsFromOtherChurch":5,"guestsOutreach":7,"joinsLast12Months":11,"joinsFromWorldLast12Months":4,)"
      R"("joinsTransfersInLast12Months":3,"guestToMemberMedianDays":90})";
  const std::string full = head + series + tail;
  std::string withoutOptional = full;
  withoutOptional.erase(withoutOptional.find(R"("nonMembers":40,)"), 16);
  withoutOptional.replace(withoutOptional.find(R"(,"guestToMemberMedianDays":90)"), 29, "");
  std::string withoutDiscipline = full;
  withoutDiscipline.erase(withoutDiscipline.find(R"("discipline":[],)"), 16);
  std::string brokenGrowth = full;
  brokenGrowth.replace(brokenGrowth.find(R"(,"total":80)"), 11, "");
  std::string fractions = full;
  fractions.replace(fractions.find(R"("totalPeople":120)"), 17, R"("totalPeople":120.0)");
  testing::expectModelCases(
      models,
      {
          {"GroupShowcaseSettingsResponse", R"({"enabled":false})", R"({"enabled":false})"},
          {"GroupShowcaseSettingsResponse", "{}", nullptr, "GroupShowcaseSettingsResponse", "enabled"},
          {"UpdateGroupShowcaseSettingsRequest", R"({"enabled":null})", nullptr,
           "UpdateGroupShowcaseSettingsRequest", "enabled", "Expected a boolean, but got null."},
          {"PeopleDashboardResponse", full, full.c_str()},
          {"PeopleDashboardResponse", withoutOptional, withoutOptional.c_str()},
          {"PeopleDashboardResponse", fractions, full.c_str()},
          {"PeopleDashboardResponse", withoutDiscipline, nullptr, "PeopleDashboardResponse", "discipline",
           "Required keys are missing: discipline."},
          {"PeopleDashboardResponse", brokenGrowth, nullptr, "PeopleGrowthPoint", "total",
           "Required keys are missing: total."},
      });
}

// The models only the registry reaches are read by their class name; an enum's name is no registry name.
TEST(IdeaQuestionModelsTest, RegistryReadsTheModelsByClassName) {
  struct Case {
    const char* name;
    const char* json;
    const std::type_info& type;
  };
  const std::string reply = std::string(R"({"success":true,)") + kIdeaMeta + R"(,"data":)";
  const Case cases[] = {
      {"IdeaResponse", kIdeaFull, typeid(IdeaResponse)},
      {"ReleaseIdeaBoardApiResponse", R"({"version":"2.1.0","releasedCount":4}})",
       typeid(ReleaseIdeaBoardApiResponse)},
      {"GetQuestionsChannelApiResponse", R"({"workspaceId":3}})", typeid(GetQuestionsChannelApiResponse)},
      {"SetQuestionsChannelApiResponse", R"({"workspaceId":3,"chatId":70}})",
       typeid(SetQuestionsChannelApiResponse)},
      {"UpdateGroupShowcaseSettingsApiResponse", R"({"enabled":true}})",
       typeid(UpdateGroupShowcaseSettingsApiResponse)},
      {"PeopleAgeBucket", R"({"label":"18-25","count":3})", typeid(PeopleAgeBucket)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string json = std::string(c.json).ends_with("}}") ? reply + c.json : c.json;
    EXPECT_EQ(deserialize(Json::parse(json), QString::fromUtf8(c.name)).type(), c.type);
  }
  EXPECT_THROW(deserialize(Json("BUG"), u"CreateIdeaRequestTypeEnum"_s), DeserializeError);
}

}  // namespace
}  // namespace halvoren::api
