// The workspace administration models, read and written by class name through the type registry: workspace
// records and settings, requisites, the public page, slugs and handles, API keys with their hidden token,
// courses, modules, roles, documents, consents, the access journal, audiences, announcements and invites.
#include "halvoren_api/model/workspace_admin_models.h"
#include "foundation/json/json.h"
#include "halvoren_api/src/model/model_testing.h"
#include "halvoren_api/src/model/registry_model_testing.h"

#include <string>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;
using testing::NamedModelCase;

using testing::codecs;
using testing::envelope;
using testing::kPage;
using testing::replaced;
using testing::written;

const std::string kWorkspace =
    R"({"id":4,"name":"Grace","slug":"grace","type":"CHURCH","createdAt":"2024-05-01T10:00:00.000Z"})";

TEST(WorkspaceAdminModelsTest, RecordsSettingsAndRequisites) {
  const std::string legal = R"({"kind":"INDIVIDUAL"})";
  const std::string create =
      R"({"name":"Grace","slug":"grace","legal":)" + legal +
      R"(,"emailForPdn":"a@b.c","consent":{"documentVersionId":"v1","documentHash":"h"}})";
  const std::string storage =
      R"({"poolLimitBytes":10995116277760,"poolUsedBytes":0,"burstFrozen":false,"fullMemberCount":3,)"
      R"("guestCount":1,"perMemberBytes":1,"guestBlockBytes":2,"guestBlockMaxBytes":3,"memberNormBytes":4,)"
      R"("guestNormBytes":5,"burstMultiplier":2,"freezeThresholdPercent":90,"byType":[]})";
  const std::string catalog = R"({"presets":[],"icons":["church"]})";
  const NamedModelCase cases[] = {
      {"an empty update writes nothing", {"UpdateWorkspaceRequest", "{}", "{}"}},
      {"an update writes only what it holds",
       {"UpdateWorkspaceRequest", R"({"name":"N","slug":null})", R"({"name":"N"})"}},
      {"create without its consent names it before any conversion",
       {"CreateWorkspaceRequest", R"({"name":7,"slug":"s","legal":{},"emailForPdn":"e"})", nullptr,
        "CreateWorkspaceRequest", "consent", "Required keys are missing: consent."}},
      {"create writes legal and consent, no consents when null",
       {"CreateWorkspaceRequest", replaced(create, "}}", R"(},"consents":null,"avatarMediaUploadId":12.0})"),
        replaced(create, "}}", R"(},"avatarMediaUploadId":12})")}},
      {"a join consent without its hash names its model",
       {"CreateWorkspaceRequest",
        replaced(create, "}}", R"(},"consents":[{"kind":"k","consentVersion":"1"}]})"), nullptr,
        "JoinWorkspaceConsentItem", "consentHash", "Required keys are missing: consentHash."}},
      {"a workspace with its required keys only", {"WorkspaceResponse", kWorkspace, kWorkspace}},
      {"a kind given null is left out, dpaPending false is kept",
       {"WorkspaceResponse", replaced(kWorkspace, "}", R"(,"kind":null,"dpaPending":false})"),
        replaced(kWorkspace, "}", R"(,"dpaPending":false})")}},
      {"an empty kind names the kind's model",
       {"WorkspaceResponse", replaced(kWorkspace, "}", R"(,"kind":{}})"), nullptr, "WorkspaceKind", "label",
        "Required keys are missing: label, icon."}},
      {"a creation time that is no date",
       {"WorkspaceResponse", replaced(kWorkspace, "2024-05-01T10:00:00.000Z", "soon"), nullptr,
        "WorkspaceResponse", "createdAt", "Invalid date format"}},
      {"the creation time is written with milliseconds",
       {"GetWorkspaceApiResponse", envelope(replaced(kWorkspace, ".000Z", "Z")), written(kWorkspace)}},
      {"an admin request without its ticket",
       {"AssignWorkspaceAdminRequest", R"({"reason":"r","userId":2})", R"({"userId":2,"reason":"r"})"}},
      {"the kinds envelope reads its error body",
       {"ListWorkspaceKindsApiResponse",
        R"({"success":false,"data":)" + catalog +
            R"(,"error":{"code":"X","message":"m"},"meta":{"requestId":"r"}})",
        R"({"success":false,"data":)" + catalog +
            R"(,"error":{"code":"X","message":"m"},"meta":{"requestId":"r"}})"}},
      {"the kinds envelope with no error writes null",
       {"ListWorkspaceKindsApiResponse", envelope(catalog),
        R"({"success":true,"data":)" + catalog + R"(,"error":null,"meta":{"requestId":"r"}})"}},
      {"an error body without its code",
       {"ListWorkspaceKindsApiResponse",
        R"({"success":false,"data":)" + catalog + R"(,"error":{"message":"m"},"meta":{"requestId":"r"}})",
        nullptr, "ErrorBody", "code", "Required keys are missing: code."}},
      {"an error text is no error body",
       {"ListWorkspaceKindsApiResponse",
        R"({"success":false,"data":)" + catalog + R"(,"error":"boom","meta":{"requestId":"r"}})", nullptr,
        "ListWorkspaceKindsApiResponse", "error"}},
      {"storage keeps byte counts past 32 bits, drops unknown keys",
       {"WorkspaceStorageResponse", replaced(storage, "}", R"(,"extra":1})"), storage}},
      {"storage without two keys names both in table order",
       {"WorkspaceStorageResponse",
        replaced(replaced(storage, R"("burstFrozen":false,)", ""), R"(,"byType":[])", ""), nullptr,
        "WorkspaceStorageResponse", "burstFrozen", "Required keys are missing: burstFrozen, byType."}},
      {"a required count given null",
       {"WorkspaceStorageResponse", replaced(storage, R"("poolUsedBytes":0)", R"("poolUsedBytes":null)"),
        nullptr, "WorkspaceStorageResponse", "poolUsedBytes", "Expected a number, but got null."}},
      {"counts are cut toward zero",
       {"WorkspaceStorageResponse", replaced(storage, R"("guestCount":1)", R"("guestCount":-3.9)"),
        replaced(storage, R"("guestCount":1)", R"("guestCount":-3)")}},
      {"a flag given a text",
       {"WorkspaceStorageResponse", replaced(storage, R"("burstFrozen":false)", R"("burstFrozen":"false")"),
        nullptr, "WorkspaceStorageResponse", "burstFrozen", "Expected a boolean, but got a string."}},
      {"a null usage element names the list",
       {"WorkspaceStorageResponse", replaced(storage, R"("byType":[])", R"("byType":[null])"), nullptr,
        "WorkspaceStorageResponse", "byType"}},
      {"a usage element without its count names its model",
       {"WorkspaceStorageResponse",
        replaced(storage, R"("byType":[])", R"("byType":[{"kindGroup":"IMAGE","bytesUsed":1}])"), nullptr,
        "StorageTypeUsage", "filesCount", "Required keys are missing: filesCount."}},
      {"usage given an object",
       {"WorkspaceStorageResponse", replaced(storage, R"("byType":[])", R"("byType":{})"), nullptr,
        "WorkspaceStorageResponse", "byType", "Expected an array, but got an object."}},
      {"an idle time-out outside its six values",
       {"WorkspaceSecurityResponse", R"({"sessionIdleTimeout":"m30"})", nullptr, "WorkspaceSecurityResponse",
        "sessionIdleTimeout", "`m30` is not one of the supported values: M15, M30, H1, H4, H8, OFF"}},
      {"an idle time-out given null",
       {"WorkspaceSecurityResponse", R"({"sessionIdleTimeout":null})", nullptr, "WorkspaceSecurityResponse",
        "sessionIdleTimeout", "A value must be provided. Supported values: M15, M30, H1, H4, H8, OFF"}},
      {"no idle time-out",
       {"UpdateWorkspaceSecurityRequest", R"({"sessionIdleTimeout":"OFF"})",
        R"({"sessionIdleTimeout":"OFF"})"}},
      {"list scope without the contacts flag",
       {"WorkspaceListScopeResponse", R"({"chatsOwnWorkspaceOnly":true})", nullptr,
        "WorkspaceListScopeResponse", "contactsOwnWorkspaceOnly",
        "Required keys are missing: contactsOwnWorkspaceOnly."}},
      {"a guest block as a whole real number",
       {"UpdateWorkspaceStorageSettingsRequest", R"({"guestBlockBytes":1024.0})",
        R"({"guestBlockBytes":1024})"}},
      {"an avatar reply without its address",
       {"UploadWorkspaceAvatarApiResponse", envelope("{}"), nullptr, "AvatarResponse", "avatarUrl"}},
      {"legal requisites with their kind only", {"LegalRequisitesDto", legal, legal}},
      {"a legal kind in small letters",
       {"LegalRequisitesDto", R"({"kind":"individual"})", nullptr, "LegalRequisitesDto", "kind",
        "`individual` is not one of the supported values: LEGAL_ENTITY, INDIVIDUAL, UNREGISTERED"}},
      {"the returned legal kind is any text",
       {"WorkspaceRequisitesResponse", R"({"legalKind":"individual"})", R"({"legalKind":"individual"})"}},
      {"the returned legal kind given null",
       {"WorkspaceRequisitesResponse", R"({"legalKind":null})", nullptr, "WorkspaceRequisitesResponse",
        "legalKind", "Expected a string, but got null."}},
      {"replaced requisites without a kind",
       {"UpdateWorkspaceRequisitesRequest", R"({"legal":{}})", nullptr, "LegalRequisitesDto", "kind"}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST(WorkspaceAdminModelsTest, PublicPageSlugsHandlesAndKeys) {
  const std::string page =
      R"({"workspaceId":4,"publicVisible":true,"searchVisible":false,"seoIndexable":true})";
  const std::string key = R"({"id":1,"name":"ci","tokenPreview":"hk_…9","permissionCodes":["a","a"],)"
                          R"("createdAt":"2024-05-01T10:00:00.000Z"})";
  const NamedModelCase cases[] = {
      {"a page with its four flags only", {"WorkspacePublicAdminResponse", page, page}},
      {"a page without its indexing flag",
       {"WorkspacePublicAdminResponse", replaced(page, R"(,"seoIndexable":true)", ""), nullptr,
        "WorkspacePublicAdminResponse", "seoIndexable", "Required keys are missing: seoIndexable."}},
      {"empty service times are kept, a whole latitude is a real",
       {"WorkspacePublicAdminResponse", replaced(page, "}", R"(,"latitude":55,"serviceTimes":[]})"),
        replaced(page, "}", R"(,"latitude":55.0,"serviceTimes":[]})")}},
      {"a service time on an unknown day names the slot",
       {"WorkspacePublicAdminResponse",
        replaced(page, "}", R"(,"serviceTimes":[{"day":"mon","start":"10:00","end":"12:00"}]})"), nullptr,
        "PublicServiceTimeSlot", "day",
        "`mon` is not one of the supported values: MON, TUE, WED, THU, FRI, SAT, SUN"}},
      {"an update drops what the page alone has, and keeps its flags last",
       {"UpdateWorkspacePublicRequest",
        R"({"publicVisible":false,"workspaceId":4,"greetingVideoEmbedUrl":"u","seoIndexable":null,"address":"A"})",
        R"({"address":"A","publicVisible":false})"}},
      {"an update with a flag as text",
       {"UpdateWorkspacePublicRequest", R"({"searchVisible":"yes"})", nullptr, "UpdateWorkspacePublicRequest",
        "searchVisible", "Expected a boolean, but got a string."}},
      {"the update envelope carries the workspace, not the page",
       {"UpdateWorkspacePublicApiResponse", envelope(page), nullptr, "WorkspaceResponse", "id",
        "Required keys are missing: id, name, slug, type, createdAt."}},
      {"a logo reply given null",
       {"FinalizeWorkspacePublicLogoResponse", R"({"publicLogoUrl":null})", nullptr,
        "FinalizeWorkspacePublicLogoResponse", "publicLogoUrl", "Expected a string, but got null."}},
      {"an available slug writes its reason as null",
       {"SlugAvailabilityResponse", R"({"available":true,"reason":null})",
        R"({"available":true,"reason":null})"}},
      {"a reason is not tied to availability",
       {"SlugAvailabilityResponse", R"({"available":true,"reason":"RESERVED"})",
        R"({"available":true,"reason":"RESERVED"})"}},
      {"the reason key must be there",
       {"SlugAvailabilityResponse", R"({"available":true})", nullptr, "SlugAvailabilityResponse", "reason",
        "Required keys are missing: reason."}},
      {"the handle type is in small letters",
       {"PublicHandleResponse", R"({"handle":"grace","type":"WORKSPACE"})", nullptr, "PublicHandleResponse",
        "type", "`WORKSPACE` is not one of the supported values: workspace"}},
      {"the public directory needs its cursor page",
       {"ListPublicWorkspacesApiResponse", envelope("[]"), nullptr, "ListPublicWorkspacesApiResponse",
        "pagination", "Required keys are missing: pagination."}},
      {"handles ignore a page", {"GetPublicHandlesApiResponse", envelope("[]", kPage), written("[]")}},
      {"a directory entry keeps any type text",
       {"PublicWorkspaceListItemResponse", R"({"type":"","name":"n","slug":"s","id":1})",
        R"({"id":1,"slug":"s","name":"n","type":""})"}},
      {"a new key reads its default lifetime",
       {"CreateWorkspaceApiKeyRequest", R"({"name":"ci","permissionCodes":[],"expiresInDays":null})",
        R"({"name":"ci","permissionCodes":[],"expiresInDays":90})"}},
      {"a lifetime is cut toward zero, zero kept",
       {"CreateWorkspaceApiKeyRequest", R"({"name":"ci","permissionCodes":[],"expiresInDays":30.9})",
        R"({"name":"ci","permissionCodes":[],"expiresInDays":30})"}},
      {"a lifetime as text",
       {"CreateWorkspaceApiKeyRequest", R"({"name":"ci","permissionCodes":[],"expiresInDays":"30"})", nullptr,
        "CreateWorkspaceApiKeyRequest", "expiresInDays", "Expected a number, but got a string."}},
      {"a key keeps repeated codes and drops empty times",
       {"WorkspaceApiKeyResponse", replaced(key, "}", R"(,"lastUsedAt":null})"), key}},
      {"a created key without its token",
       {"CreateWorkspaceApiKeyApiResponse", envelope(R"({"apiKey":)" + key + "}"), nullptr,
        "WorkspaceApiKeyCreatedResponse", "token", "Required keys are missing: token."}},
      {"a created key whose record lacks its preview",
       {"WorkspaceApiKeyCreatedResponse",
        R"({"apiKey":)" + replaced(key, R"("tokenPreview":"hk_…9",)", "") + R"(,"token":"t"})", nullptr,
        "WorkspaceApiKeyResponse", "tokenPreview"}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST(WorkspaceAdminModelsTest, CoursesModulesRolesAndDocuments) {
  const std::string course =
      R"({"id":1,"title":"Alpha","isFree":false,"guestVisible":false,"active":true,)"
      R"("sortOrder":0,"createdAt":"2024-05-01T10:00:00.000Z","updatedAt":"2024-05-01T10:00:00.000Z"})";
  const std::string module =
      R"({"module":"SONGS","access":"MEMBERS","defaultAccess":"ALL","configurable":true})";
  const std::string setting = R"({"kind":"DPA","enabled":false,"required":false,"source":"TEMPLATE",)"
                              R"("hasCustomText":false,"textVersion":"1"})";
  const NamedModelCase cases[] = {
      {"a course with its title only",
       {"CreateWorkspaceCourseRequest", R"({"title":"A"})", R"({"title":"A"})"}},
      {"a course title given null",
       {"CreateWorkspaceCourseRequest", R"({"title":null})", nullptr, "CreateWorkspaceCourseRequest", "title",
        "Expected a string, but got null."}},
      {"false, zero and empty lists are set values; null tags are not",
       {"UpdateWorkspaceCourseRequest",
        R"({"isFree":false,"sortOrder":0,"tags":[],"meetingsCount":3.9,"active":null})",
        R"({"meetingsCount":3,"isFree":false,"tags":[],"sortOrder":0})"}},
      {"a course without its update time",
       {"CourseAdminResponse", replaced(course, R"(,"updatedAt":"2024-05-01T10:00:00.000Z")", ""), nullptr,
        "CourseAdminResponse", "updatedAt", "Required keys are missing: updatedAt."}},
      {"a course list may be empty", {"ListWorkspaceCoursesAdminApiResponse", envelope("[]"), written("[]")}},
      {"a module with its four required keys", {"WorkspaceModuleResponse", module, module}},
      {"a module name in small letters",
       {"ModulePolicyEntry", R"({"module":"songs","policy":"FREE"})", nullptr, "ModulePolicyEntry", "module",
        "`songs` is not one of the supported values: MESSENGER, CONTACT, GROUPS, MINISTRY, SONGS, SERMON, "
        "IDEA, "
        "PEOPLE, CRM, CALENDAR, TASKS, FORMS, COURSE, DONATIONS, WORKFLOW, EVENTS, COMMITMENT, BROADCAST"}},
      {"editable false is written",
       {"WorkspaceModuleResponse", replaced(module, "}", R"(,"editable":false})"),
        replaced(module, "}", R"(,"editable":false})")}},
      {"a billing policy of an access entry",
       {"ModuleAccessEntry", R"({"module":"CRM","access":"ALL","billingPolicy":"PAID"})",
        R"({"module":"CRM","access":"ALL","billingPolicy":"PAID"})"}},
      {"a policy change without its reason",
       {"UpdateModulePolicyRequest", R"({"policies":[]})", nullptr, "UpdateModulePolicyRequest", "reason",
        "Required keys are missing: reason."}},
      {"an access change without access",
       {"UpdateWorkspaceModuleAccessRequest", "{}", nullptr, "UpdateWorkspaceModuleAccessRequest", "access"}},
      {"modules ignore a page", {"ListWorkspaceModulesApiResponse", envelope("[]", kPage), written("[]")}},
      {"permissions with empty lists and no status",
       {"MyPermissionsResponse", R"({"permissions":[],"modules":[]})", R"({"permissions":[],"modules":[]})"}},
      {"permissions with modules null",
       {"MyPermissionsResponse", R"({"permissions":[],"modules":null})", nullptr, "MyPermissionsResponse",
        "modules", "Expected an array, but got null."}},
      {"a role update keeps an empty code list",
       {"UpdateWorkspaceRoleRequest", R"({"name":null,"permissionCodes":[]})", R"({"permissionCodes":[]})"}},
      {"a setting drops a custom text and keeps false flags",
       {"WorkspaceDocumentSettingResponse",
        replaced(setting, "}", R"(,"customText":"t","customTitle":null})"), setting}},
      {"a placeholder without its value",
       {"WorkspaceDocumentDetailResponse",
        replaced(
            setting, "}",
            R"(,"effectiveHtml":"h","templateSeedText":"s","placeholders":[{"token":"a","label":"b"}]})"),
        nullptr, "DocumentPlaceholder", "value", "Required keys are missing: value."}},
      {"a document change writes confirmAct false",
       {"UpdateWorkspaceDocumentRequest", R"({"enabled":true,"source":"CUSTOM","confirmAct":false})",
        R"({"enabled":true,"source":"CUSTOM","confirmAct":false})"}},
      {"a preview needs its text",
       {"PreviewWorkspaceDocumentRequest", R"({"customTitle":"t"})", nullptr,
        "PreviewWorkspaceDocumentRequest", "customText"}},
      {"a DPA version as a number",
       {"LegalDocumentPreviewResponse", R"({"documentVersionId":1,"documentHash":"h","html":""})", nullptr,
        "LegalDocumentPreviewResponse", "documentVersionId", "Expected a string, but got a number."}},
      {"the settings lie under documents, a page ignored",
       {"ListWorkspaceDocumentsApiResponse", envelope(R"({"documents":[]})", kPage),
        written(R"({"documents":[]})")}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST(WorkspaceAdminModelsTest, ConsentsJournalAudiencesAndInvites) {
  const std::string consent =
      R"({"id":1,"operatorKind":"WORKSPACE","documentKind":"PDN","textVersion":"1",)"
      R"("textHash":"h","acceptedAt":"2024-05-01T13:00:00+03:00","status":"WITHDRAWN"})";
  const std::string entry =
      R"({"id":1,"reason":"LEFT","initiator":"SYSTEM","mode":"AUTO","standing":"GOOD",)"
      R"("actionCount":0,"actions":[],"notices":[],"createdAt":"2024-05-01T10:00:00.000Z"})";
  const std::string invite = R"({"id":1,"token":"t","usesCount":9,"expiresAt":"2024-05-01T10:00:00.000Z",)"
                             R"("createdAt":"2024-06-01T10:00:00.000Z","createdById":2})";
  const NamedModelCase cases[] = {
      {"a withdrawn consent without its time, the time in UTC",
       {"ConsentResponse", replaced(consent, "}", R"(,"operatorId":null})"),
        replaced(consent, "2024-05-01T13:00:00+03:00", "2024-05-01T10:00:00.000Z")}},
      {"a consent status in small letters",
       {"ConsentResponse", replaced(consent, "WITHDRAWN", "active"), nullptr, "ConsentResponse", "status",
        "`active` is not one of the supported values: ACTIVE, SUPERSEDED, WITHDRAWN"}},
      {"an operator kind in small letters",
       {"RecordConsentRequest",
        R"({"operatorKind":"company","documentKind":"d","textVersion":"1","textHash":"h"})", nullptr,
        "RecordConsentRequest", "operatorKind",
        "`company` is not one of the supported values: COMPANY, WORKSPACE"}},
      {"purposes are one text, not a list",
       {"RecordConsentRequest",
        R"({"operatorKind":"COMPANY","documentKind":"d","textVersion":"1","textHash":"h","purposes":[]})",
        nullptr, "RecordConsentRequest", "purposes", "Expected a string, but got an array."}},
      {"consents come wrapped under data",
       {"ListConsentsApiResponse", envelope("[]"), nullptr, "ListConsentsApiResponse", "data",
        "Expected an object, but got an array."}},
      {"a journal entry without the people it may name", {"AccessJournalEntryResponse", entry, entry}},
      {"a journal reason given null",
       {"AccessJournalEntryResponse", replaced(entry, R"("LEFT")", "null"), nullptr,
        "AccessJournalEntryResponse", "reason", "Expected a string, but got null."}},
      {"a journal action that is no object",
       {"AccessJournalEntryResponse", replaced(entry, R"("actions":[])", R"("actions":[1])"), nullptr,
        "AccessJournalEntryResponse", "actions", "Expected an object, but got a number."}},
      {"a selected action without its object",
       {"AccessActionSelectionItem", R"({"type":"REMOVE","objectType":"CHAT"})", nullptr,
        "AccessActionSelectionItem", "objectId", "Required keys are missing: objectId."}},
      {"a selected object id cut toward zero",
       {"AccessActionSelectionItem", R"({"type":"REMOVE","objectType":"CHAT","objectId":7.9})",
        R"({"type":"REMOVE","objectType":"CHAT","objectId":7})"}},
      {"the journal needs its page",
       {"ListAccessJournalApiResponse", envelope("[" + entry + "]", kPage),
        written("[" + entry + "]", kPage)}},
      {"an audience update writes archived false and leaves out a null audience",
       {"UpdateAudienceRequest", R"({"isArchived":false,"spec":null})", R"({"isArchived":false})"}},
      {"an audience whose rule lacks its base",
       {"CreateAudienceRequest", R"({"name":"n","spec":{}})", nullptr, "AudienceSpec", "base",
        "Required keys are missing: base."}},
      {"an announcement reads push off when absent or null",
       {"CreateAnnouncementRequest", R"({"kind":"INFO","body":"b","sendPush":null})",
        R"({"kind":"INFO","body":"b","sendPush":false})"}},
      {"members travel inside data, a page ignored",
       {"ListAudienceMembersApiResponse", envelope(R"({"total":500,"truncated":true,"members":[]})", kPage),
        written(R"({"total":500,"truncated":true,"members":[]})")}},
      {"an invite past its limits is kept as sent",
       {"WorkspaceInviteResponse", replaced(invite, "}", R"(,"roleId":null,"maxUses":1})"),
        replaced(invite, R"(,"usesCount")", R"(,"maxUses":1,"usesCount")")}},
      {"an invite whose expiry is no date",
       {"WorkspaceInviteResponse", replaced(invite, "2024-05-01T10:00:00.000Z", "never"), nullptr,
        "WorkspaceInviteResponse", "expiresAt", "Invalid date format"}},
      {"an invite's lifetime cut toward zero",
       {"CreateWorkspaceInviteRequest", R"({"ttlSeconds":3600.7})", R"({"ttlSeconds":3600})"}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

// The token of a new key is written to JSON in full but never shown by the text forms.
TEST(WorkspaceAdminModelsTest, TheTextFormHidesTheTokenOfANewKey) {
  const Json created =
      Json::parse(R"({"apiKey":{"id":1,"name":"ci","tokenPreview":"hk_9","permissionCodes":[],)"
                  R"("createdAt":"2024-05-01T10:00:00Z"},"token":"hk_secret_9"})");
  const auto key = WorkspaceApiKeyCreatedResponse::fromJson(created);
  EXPECT_EQ(key.token, u"hk_secret_9"_s);
  EXPECT_NE(foundation::dumpJson(key.toJson()).indexOf("hk_secret_9"), -1);
  EXPECT_EQ(key.toString(),
            u"{apiKey: {id: 1, name: ci, tokenPreview: hk_9, permissionCodes: [], "
            u"createdAt: 2024-05-01T10:00:00.000Z}, token: ***}"_s);
  const auto reply = CreateWorkspaceApiKeyApiResponse::fromJson(
      Json::parse(written(foundation::dumpJson(created).toStdString())));
  EXPECT_FALSE(reply.toString().contains(u"hk_secret_9"_s));
  EXPECT_TRUE(reply.toString().contains(u"token: ***"_s));
}

// Classes with the same keys stay distinct types; a read default makes absent, null and false read equal.
TEST(WorkspaceAdminModelsTest, ReadDefaultsMakeAbsentNullAndTheDefaultEqual) {
  const auto read = [](const char* json) { return CreateAnnouncementRequest::fromJson(Json::parse(json)); };
  const auto absent = read(R"({"kind":"INFO","body":"b"})");
  EXPECT_EQ(absent, read(R"({"kind":"INFO","body":"b","sendPush":null})"));
  EXPECT_EQ(absent, read(R"({"kind":"INFO","body":"b","sendPush":false})"));
  EXPECT_EQ(qHash(absent), qHash(read(R"({"kind":"INFO","body":"b","sendPush":false})")));
  EXPECT_NE(absent, read(R"({"kind":"INFO","body":"b","sendPush":true})"));
  // Built in code, an announcement holds no push flag until given one, and writes none.
  EXPECT_EQ(foundation::dumpJson(CreateAnnouncementRequest{.kind = u"INFO"_s, .body = u"b"_s}.toJson()),
            QByteArray(R"({"kind":"INFO","body":"b"})"));
}

}  // namespace
}  // namespace halvoren::api
