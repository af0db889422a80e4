// The messenger administration models, read and written by class name through the type registry: channels
// and their audiences, group chats with their identifier sets, broadcasts, moderation reports, internal
// contacts, demography pins and meeting surveys; the optional pages of the list replies.
#include "halvoren_api/model/messenger_admin_models.h"
#include "foundation/json/json.h"
#include "halvoren_api/src/model/model_testing.h"
#include "halvoren_api/src/model/registry_model_testing.h"

#include <string>

#include <gtest/gtest.h>

namespace halvoren::api {
namespace {

using foundation::Json;
using testing::NamedModelCase;

using testing::codecs;
using testing::envelope;
using testing::replaced;
using testing::written;

using testing::kPage;

TEST(MessengerAdminModelsTest, ChannelsAndTheirAudiences) {
  const std::string channel =
      R"({"id":1,"name":"News","subscriberCount":4,"mandatory":false,)"
      R"("commentsEnabled":true,"writerPolicy":"ADMINS","createdAt":"2024-05-01T10:00:00.000Z"})";
  const std::string filtered =
      R"({"id":1,"name":"News","subscriberCount":4,"mandatory":false,)"
      R"("commentsEnabled":true,"audienceId":3,"audienceFilter":{"sex":"F"},)"
      R"("writerPolicy":"anything","writerFilter":{},"createdAt":"2024-05-01T10:00:00.000Z"})";
  const NamedModelCase cases[] = {
      {"a channel with its seven required keys", {"WorkspaceChannelItem", channel, channel}},
      {"a null visibility is no visibility",
       {"WorkspaceChannelItem", R"({"channelVisibility":null,)" + channel.substr(1), channel}},
      {"a visibility in lower case",
       {"WorkspaceChannelItem", R"({"channelVisibility":"by_invite",)" + channel.substr(1), nullptr,
        "WorkspaceChannelItem", "channelVisibility",
        "`by_invite` is not one of the supported values: WORKSPACE_ONLY, BY_INVITE"}},
      {"a channel without its writer policy",
       {"WorkspaceChannelItem",
        R"({"id":1,"name":"n","subscriberCount":0,"mandatory":true,"commentsEnabled":false,)"
        R"("createdAt":"2024-05-01T10:00:00Z"})",
        nullptr, "WorkspaceChannelItem", "writerPolicy", "Required keys are missing: writerPolicy."}},
      {"settings are kept whatever the others hold", {"WorkspaceChannelItem", filtered, filtered}},
      {"one bad channel fails the list reply",
       {"ListWorkspaceChannelsApiResponse", envelope(R"({"channels":[)" + channel + R"(,{"id":2}]})"),
        nullptr, "WorkspaceChannelItem", "name", nullptr}},
      {"the channel list without a page",
       {"ListWorkspaceChannelsApiResponse", envelope(R"({"channels":[]})"), written(R"({"channels":[]})")}},
      {"the channel list with a page, written last",
       {"ListWorkspaceChannelsApiResponse", envelope(R"({"channels":[]})", kPage),
        written(R"({"channels":[]})", kPage)}},
      {"a candidate needs a first name",
       {"ChannelPublisherCandidate", R"({"userId":5})", nullptr, "ChannelPublisherCandidate", "firstName",
        "Required keys are missing: firstName."}},
      {"a publisher does not",
       {"ListChannelPublishersApiResponse", envelope(R"({"publishers":[{"userId":5}]})", kPage),
        written(R"({"publishers":[{"userId":5}]})")}},
      {"a change with a null name",
       {"UpdateWorkspaceChannelRequest", R"({"name":null,"description":"d"})", R"({"description":"d"})"}},
      {"participants given as an object",
       {"ListWorkspaceChannelParticipantsApiResponse", envelope("{}"), nullptr,
        "ListWorkspaceChannelParticipantsApiResponse", "data", "Expected an array, but got an object."}},
      {"no participants", {"ListWorkspaceChannelParticipantsApiResponse", envelope("[]"), written("[]")}},
      {"an empty filter and an empty audience change", {"ChannelAudienceFilter", "{}", "{}"}},
      {"an empty audience change", {"UpdateChannelAudienceRequest", "{}", "{}"}},
      {"a filter's sets keep each value once, at its first place",
       {"ChannelAudienceFilter", R"({"affiliations":["a","b","a"],"standings":[],"minAge":17.9})",
        R"({"affiliations":["a","b"],"standings":[],"minAge":17})"}},
      {"a set element that is no text",
       {"PreviewChannelAudienceRequest", R"({"workspaceId":1,"filter":{"standings":["x",null]}})", nullptr,
        "ChannelAudienceFilter", "standings", "Expected a string, but got null."}},
      {"a preview without a filter",
       {"PreviewChannelAudienceRequest", R"({"workspaceId":1,"filter":null})", nullptr,
        "PreviewChannelAudienceRequest", "filter", "Expected an object, but got null."}},
      {"a configuration without its writer policy",
       {"ChannelAudienceConfig", R"({"audienceMode":"ALL"})", nullptr, "ChannelAudienceConfig",
        "writerPolicy", "Required keys are missing: writerPolicy."}},
      {"an audience change with a visibility",
       {"UpdateChannelAudienceRequest", R"({"writersAutoSubscribe":true,"channelVisibility":"BY_INVITE"})",
        R"({"channelVisibility":"BY_INVITE","writersAutoSubscribe":true})"}},
      {"an audience change with a visibility in lower case",
       {"UpdateChannelAudienceRequest", R"({"channelVisibility":"workspace_only"})", nullptr,
        "UpdateChannelAudienceRequest", "channelVisibility",
        "`workspace_only` is not one of the supported values: WORKSPACE_ONLY, BY_INVITE"}},
      {"a count given as a real",
       {"PreviewChannelAudienceApiResponse", envelope(R"({"matchCount":12.7})"),
        written(R"({"matchCount":12})")}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST(MessengerAdminModelsTest, GroupChats) {
  const std::string group =
      R"({"id":1,"name":"Youth","memberCount":12,"createdAt":"2024-05-01T10:00:00.000Z"})";
  const NamedModelCase cases[] = {
      {"a group creation with its two required keys",
       {"CreateWorkspaceGroupRequest", R"({"ownerUserId":3,"name":"Youth","adminUserIds":null})",
        R"({"name":"Youth","ownerUserId":3})"}},
      {"a group creation without an owner",
       {"CreateWorkspaceGroupRequest", R"({"name":"Youth"})", nullptr, "CreateWorkspaceGroupRequest",
        "ownerUserId", "Required keys are missing: ownerUserId."}},
      {"an empty object names both missing keys",
       {"CreateWorkspaceGroupRequest", "{}", nullptr, "CreateWorkspaceGroupRequest", "name",
        "Required keys are missing: name, ownerUserId."}},
      {"identifier sets keep the first place; reals are cut",
       {"CreateWorkspaceGroupRequest",
        R"({"name":"n","ownerUserId":3,"adminUserIds":[],"participantUserIds":[5,3,5,7,4.0,3]})",
        R"({"name":"n","ownerUserId":3,"adminUserIds":[],"participantUserIds":[5,3,7,4]})"}},
      {"an identifier given as a text",
       {"CreateWorkspaceGroupRequest", R"({"name":"n","ownerUserId":3,"adminUserIds":["5"]})", nullptr,
        "CreateWorkspaceGroupRequest", "adminUserIds", "Expected a number, but got a string."}},
      {"a set that is no array",
       {"CreateWorkspaceGroupRequest", R"({"name":"n","ownerUserId":3,"participantUserIds":5})", nullptr,
        "CreateWorkspaceGroupRequest", "participantUserIds", "Expected an array, but got a number."}},
      {"an empty change", {"UpdateWorkspaceGroupRequest", "{}", "{}"}},
      {"a group with its four required keys", {"WorkspaceGroupItem", group, group}},
      {"a group without its member count",
       {"WorkspaceGroupItem", R"({"id":1,"name":"n","createdAt":"2024-05-01T10:00:00Z"})", nullptr,
        "WorkspaceGroupItem", "memberCount", "Required keys are missing: memberCount."}},
      {"a user's group without its owner", {"UserGroupChatItem", group, group}},
      {"a user's group with its owner, written last",
       {"UserGroupChatItem", R"({"ownerName":"Anna","ownerUserId":2,)" + group.substr(1),
        group.substr(0, group.size() - 1) + R"(,"ownerUserId":2,"ownerName":"Anna"})"}},
      {"the user's groups without a page",
       {"ListUserGroupChatsApiResponse", envelope(R"({"chats":[]})"), written(R"({"chats":[]})")}},
      {"the workspace's groups with a page",
       {"ListWorkspaceGroupsApiResponse", envelope(R"({"groups":[)" + group + "]}", kPage),
        written(R"({"groups":[)" + group + "]}", kPage)}},
      {"the participant list drops a page",
       {"ListWorkspaceGroupParticipantsApiResponse", envelope("[]", kPage), written("[]")}},
      {"participants given as an object",
       {"ListWorkspaceGroupParticipantsApiResponse", envelope("{}"), nullptr,
        "ListWorkspaceGroupParticipantsApiResponse", "data", "Expected an array, but got an object."}},
      {"added participants",
       {"AddWorkspaceGroupParticipantsApiResponse", envelope(R"({"addedUserIds":[4,4.5]})"),
        written(R"({"addedUserIds":[4,4]})")}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST(MessengerAdminModelsTest, BroadcastsReportsContactsPinsAndSurveys) {
  const std::string broadcast =
      R"({"id":1,"body":"Hello","status":"WHATEVER","createdAt":"2024-05-01T10:00:00.000Z",)"
      R"("updatedAt":"2024-05-01T10:00:00.000Z","recipientsCount":3,"pushSentCount":2,)"
      R"("pushFailedCount":0,"noDeviceCount":1,"mutedCount":0,"readCount":1})";
  const std::string audience = R"({"base":{"type":"ALL"},"memberIds":[1,2]})";
  const std::string report = R"({"id":1,"kind":"MESSAGE","status":"OPEN","reason":"SPAM",)"
                             R"("createdAt":"2024-05-01T10:00:00.000Z"})";
  const NamedModelCase cases[] = {
      {"an empty broadcast change", {"UpdateBroadcastRequest", "{}", "{}"}},
      {"a broadcast creation needs a body",
       {"CreateBroadcastRequest", "{}", nullptr, "CreateBroadcastRequest", "body",
        "Required keys are missing: body."}},
      {"a broadcast with its eleven required keys and any status",
       {"BroadcastResponse", broadcast, broadcast}},
      {"a broadcast without one counter",
       {"BroadcastResponse", replaced(broadcast, R"("mutedCount":0,)", ""), nullptr, "BroadcastResponse",
        "mutedCount", "Required keys are missing: mutedCount."}},
      {"an audience id and an inline audience together",
       {"CreateBroadcastRequest", R"({"audienceSpec":)" + audience + R"(,"audienceId":4,"body":"b"})",
        R"({"body":"b","audienceId":4,"audienceSpec":)" + audience + "}"}},
      {"a bad inline audience names its own model",
       {"UpdateBroadcastRequest", R"({"audienceSpec":{"memberIds":[]}})", nullptr, "AudienceSpec", "base",
        "Required keys are missing: base."}},
      {"a delivery without its push state fails the list",
       {"ListBroadcastDeliveriesApiResponse", envelope(R"([{"userId":1,"displayName":"A"}])", kPage), nullptr,
        "BroadcastDeliveryItem", "pushState", "Required keys are missing: pushState."}},
      {"deliveries need their page",
       {"ListBroadcastDeliveriesApiResponse", envelope("[]"), nullptr, "ListBroadcastDeliveriesApiResponse",
        "pagination", "Required keys are missing: pagination."}},
      {"no broadcasts", {"ListBroadcastsApiResponse", envelope("[]", kPage), written("[]", kPage)}},
      {"a report with its five required keys",
       {"ModerationReportView", replaced(report, "{", R"({"resolvedAt":null,)"), report}},
      {"a resolution time that is no date",
       {"ResolveModerationReportApiResponse", envelope(replaced(report, "{", R"({"resolvedAt":"later",)")),
        nullptr, "ModerationReportView", "resolvedAt", "Invalid date format"}},
      {"reports need their page",
       {"ListModerationReportsApiResponse", envelope("[" + report + "]"), nullptr,
        "ListModerationReportsApiResponse", "pagination", "Required keys are missing: pagination."}},
      {"a contact without its title fails the list",
       {"GetInternalContactsApiResponse", envelope(R"({"items":[{"contactId":1,"userId":2}]})"), nullptr,
        "WorkspaceInternalContactResponse", "title", "Required keys are missing: title."}},
      {"a chat start without a message", {"StartInternalContactChatRequest", "{}", "{}"}},
      {"pins: false is held, null is not",
       {"UpdatePersonDemographyPinsRequest", R"({"avatarPinned":null,"sexPinned":false})",
        R"({"sexPinned":false})"}},
      {"a survey with its meeting flag only reads no guests",
       {"SubmitSurveyRequest", R"({"didMeet":false})", R"({"didMeet":false,"guestCount":0})"}},
      {"guests given as a real are cut, null reads as none",
       {"SubmitSurveyRequest", R"({"guestCount":3.9,"didMeet":true})", R"({"didMeet":true,"guestCount":3})"}},
      {"guests given null",
       {"SubmitSurveyRequest", R"({"guestCount":null,"didMeet":true})",
        R"({"didMeet":true,"guestCount":0})"}},
      {"guests given a text",
       {"SubmitSurveyRequest", R"({"didMeet":true,"guestCount":"3"})", nullptr, "SubmitSurveyRequest",
        "guestCount", "Expected a number, but got a string."}},
      {"a bad attendance entry names its model",
       {"SubmitSurveyRequest", R"({"didMeet":true,"attendance":[{"userId":1,"present":true},{"userId":2}]})",
        nullptr, "AttendanceEntryRequest", "present", "Required keys are missing: present."}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

// Sets and lists compare by value (C++ value types): two reads of the same object are equal.
TEST(MessengerAdminModelsTest, SetsHoldEachValueOnceAndCompareByValue) {
  const Json json = Json::parse(R"({"name":"n","ownerUserId":3,"participantUserIds":[5,3,5,7]})");
  const auto request = CreateWorkspaceGroupRequest::fromJson(json);
  EXPECT_EQ(request.participantUserIds, (QList<qint64>{5, 3, 7}));
  EXPECT_EQ(request, CreateWorkspaceGroupRequest::fromJson(json));
  EXPECT_EQ(qHash(request), qHash(CreateWorkspaceGroupRequest::fromJson(json)));
  // A set is equal whatever its order.
  EXPECT_EQ(request, CreateWorkspaceGroupRequest::fromJson(
                         Json::parse(R"({"name":"n","ownerUserId":3,"participantUserIds":[7,5,3]})")));
  EXPECT_NE(request, CreateWorkspaceGroupRequest::fromJson(
                         Json::parse(R"({"name":"n","ownerUserId":3,"participantUserIds":[7,5]})")));
}

}  // namespace
}  // namespace halvoren::api
