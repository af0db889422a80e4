// The platform administration models, read and written by class name through the type registry: the
// conventions they share (required keys, enums without a fallback, null and absent optional keys, integers
// cut toward zero, date-times, the envelope's ignored `error`) and the edge cases of each report, switch,
// list and request.
#include "foundation/json/json.h"
#include "halvoren_api/model/platform_health_models.h"
#include "halvoren_api/model/platform_storage_models.h"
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
using testing::replaced;
using testing::written;

TEST(PlatformAdminModelsTest, EnvelopesAndTheSharedConventions) {
  const std::string ready = R"({"status":"not_ready"})";
  const std::string up = R"({"status":"UP"})";
  const std::string components = R"({"db":{"status":"UP"},"redis":{"status":"DOWN","responseTime":12}})";
  const NamedModelCase cases[] = {
      {"error null", {"HealthReadyApiResponse", envelope(ready), written(ready)}},
      {"error an object",
       {"HealthReadyApiResponse",
        R"({"success":true,"data":{"status":"ready"},"error":{"code":"X"},"meta":{"requestId":"r"}})",
        written(R"({"status":"ready"})")}},
      {"error a text",
       {"HealthReadyApiResponse",
        R"({"success":true,"data":{"status":"ready"},"error":"boom","meta":{"requestId":"r"}})",
        written(R"({"status":"ready"})")}},
      {"error a number",
       {"HealthReadyApiResponse",
        R"({"success":true,"data":{"status":"ready"},"error":5,"meta":{"requestId":"r"}})",
        written(R"({"status":"ready"})")}},
      {"no error key",
       {"HealthReadyApiResponse", R"({"success":true,"data":{"status":"ready"},"meta":{"requestId":"r"}})",
        nullptr, "HealthReadyApiResponse", "error", "Required keys are missing: error."}},
      {"several keys missing, in required order",
       {"BuildInfoResponse", R"({"other":1})", nullptr, "BuildInfoResponse", "version",
        "Required keys are missing: version, buildTime, gitCommit."}},
      {"a required text given null",
       {"BuildInfoResponse", R"({"version":null,"buildTime":"b","gitCommit":"c"})", nullptr,
        "BuildInfoResponse", "version", "Expected a string, but got null."}},
      {"build time is free text, unknown keys dropped",
       {"BuildInfoResponse", R"({"gitCommit":"abc","x":1,"version":"1.2","buildTime":"yesterday"})",
        R"({"version":"1.2","buildTime":"yesterday","gitCommit":"abc"})"}},
      {"component status outside its two values",
       {"HealthComponentDetail", R"({"status":"DEGRADED"})", nullptr, "HealthComponentDetail", "status",
        "`DEGRADED` is not one of the supported values: UP, DOWN"}},
      {"enum letter case counts",
       {"HealthComponentDetail", R"({"status":"up"})", nullptr, "HealthComponentDetail", "status",
        "`up` is not one of the supported values: UP, DOWN"}},
      {"enum given null",
       {"HealthComponentDetail", R"({"status":null})", nullptr, "HealthComponentDetail", "status",
        "A value must be provided. Supported values: UP, DOWN"}},
      {"enum given a number",
       {"HealthComponentDetail", R"({"status":1})", nullptr, "HealthComponentDetail", "status",
        "`1` is not one of the supported values: UP, DOWN"}},
      {"optional null is left out", {"HealthComponentDetail", R"({"status":"UP","responseTime":null})", up}},
      {"integer cut toward zero",
       {"HealthComponentDetail", R"({"status":"UP","responseTime":2.9})",
        R"({"status":"UP","responseTime":2})"}},
      {"negative integer cut toward zero",
       {"HealthComponentDetail", R"({"status":"UP","responseTime":-2.9})",
        R"({"status":"UP","responseTime":-2})"}},
      {"integer given a text",
       {"HealthComponentDetail", R"({"status":"UP","responseTime":"7"})", nullptr, "HealthComponentDetail",
        "responseTime", "Expected a number, but got a string."}},
      {"not_ready keeps its wire text", {"HealthReadyResponse", ready, ready}},
      {"readiness in upper case",
       {"HealthReadyResponse", R"({"status":"NOT_READY"})", nullptr, "HealthReadyResponse", "status",
        "`NOT_READY` is not one of the supported values: ready, not_ready"}},
      {"a missing component names the components record",
       {"HealthCheckApiResponse",
        envelope(R"({"status":"DEGRADED","timestamp":"2024-05-01T10:00:00Z","components":)" + components +
                 "}"),
        nullptr, "HealthResponseComponents", "centrifugo", "Required keys are missing: centrifugo."}},
      {"an offset is held in UTC",
       {"HealthResponse",
        R"({"status":"UP","timestamp":"2024-05-01T13:00:00+03:00","components":{"db":{"status":"UP"},)"
        R"("redis":{"status":"UP"},"centrifugo":{"status":"UP"}}})",
        R"({"status":"UP","timestamp":"2024-05-01T10:00:00.000Z","components":{"db":{"status":"UP"},)"
        R"("redis":{"status":"UP"},"centrifugo":{"status":"UP"}}})"}},
      {"no zone is local time",
       {"SuperMetricsTimeseriesPoint", R"({"date":"2024-05-01 10:00","count":1})",
        R"({"date":"2024-05-01T10:00:00.000","count":1})"}},
      {"microseconds are kept",
       {"SuperMetricsTimeseriesPoint", R"({"date":"20240501T100000,123456Z","count":1})",
        R"({"date":"2024-05-01T10:00:00.123456Z","count":1})"}},
      {"a date-time that is no date",
       {"SuperMetricsTimeseriesPoint", R"({"date":"May 1st","count":1})", nullptr,
        "SuperMetricsTimeseriesPoint", "date", "Invalid date format"}},
      {"a number for a number field is widened",
       {"SuperSystemLoadResponse", R"({"source":"MICROMETER","avgRps":12,"totalRequests":12.7})",
        R"({"source":"MICROMETER","totalRequests":12,"avgRps":12.0})"}},
      {"a text for a number field",
       {"SuperSystemLoadResponse", R"({"source":"MICROMETER","avgRps":"7"})", nullptr,
        "SuperSystemLoadResponse", "avgRps", "Expected a number, but got a string."}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST(PlatformAdminModelsTest, SystemStatusLoadCapacityAndVersion) {
  const std::string component = R"({"status":"UNKNOWN","detail":"no probe"})";
  const std::string six =
      R"("database":{"status":"UP"},"redis":{"status":"UP"},"centrifugo":{"status":"UP"},)"
      R"("s3":{"status":"UP"},"githubRunners":)" +
      component + R"(,"orchestrator":{"status":"DOWN","responseTimeMs":3})";
  const std::string capacity = R"({"timestamp":"2024-05-01T10:00:00Z","storage":{"available":true},)"
                               R"("database":{"available":true},"connectionPool":{"available":true},)"
                               R"("outbox":{"available":true},"realtime":{"available":true},"bans":)";
  const NamedModelCase cases[] = {
      {"load with its source only",
       {"SuperSystemLoadResponse", R"({"source":"NOT_CONFIGURED"})", R"({"source":"NOT_CONFIGURED"})"}},
      {"load without source names the key",
       {"SuperSystemLoadResponse", R"({"avgRps":1})", nullptr, "SuperSystemLoadResponse", "source",
        "Required keys are missing: source."}},
      {"a bad source names the key, not the member",
       {"SuperSystemLoadResponse", R"({"source":"micrometer"})", nullptr, "SuperSystemLoadResponse", "source",
        "`micrometer` is not one of the supported values: MICROMETER, NOT_CONFIGURED"}},
      {"a component may be unknown",
       {"SuperSystemStatusResponse",
        R"({"status":"DEGRADED","timestamp":"2024-05-01T10:00:00Z","components":{)" + six + "}}",
        R"({"status":"DEGRADED","timestamp":"2024-05-01T10:00:00.000Z","components":{)" + six + "}}"}},
      {"the system as a whole may not",
       {"SuperSystemStatusResponse",
        R"({"status":"UNKNOWN","timestamp":"2024-05-01T10:00:00Z","components":{)" + six + "}}", nullptr,
        "SuperSystemStatusResponse", "status",
        "`UNKNOWN` is not one of the supported values: UP, DEGRADED, DOWN"}},
      {"capacity record with availability only",
       {"SuperBansCapacity", R"({"available":false})", R"({"available":false})"}},
      {"bans without availability fail the snapshot",
       {"GetSuperSystemCapacityApiResponse", envelope(capacity + R"({"ipBans":2}})"), nullptr,
        "SuperBansCapacity", "available", "Required keys are missing: available."}},
      {"pool figures in declaration order",
       {"SuperConnectionPoolCapacity", R"({"max":10,"idle":2,"available":true,"active":null})",
        R"({"available":true,"idle":2,"max":10})"}},
      {"version with its six required keys",
       {"SuperSystemVersionResponse",
        R"({"githubAvailable":false,"startedAt":"not a date","buildTime":"b","shortSha":"ab","commitSha":"abcd",)"
        R"("version":"3.4.9","branch":null})",
        R"({"version":"3.4.9","commitSha":"abcd","shortSha":"ab","buildTime":"b","startedAt":"not a date",)"
        R"("githubAvailable":false})"}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST(PlatformAdminModelsTest, MaintenanceCaptchaReleasesReportsAndModules) {
  const std::string maintenance = R"({"enabled":false,"retryAfterSeconds":60,"flagFileConfigured":true})";
  const std::string channel = R"({"id":"desktop","title":"Desktop","platform":"WINDOWS","source":"NONE",)"
                              R"("status":"PUBLISHED","independentVersioning":true})";
  const std::string pilots = R"("pilots":[{"workspaceId":3,"stage":"BETA"}])";
  const NamedModelCase cases[] = {
      {"settings with the maintenance state only",
       {"PlatformSettingsResponse", R"({"maintenance":)" + maintenance + R"(,"captcha":null})",
        R"({"maintenance":)" + maintenance + "}"}},
      {"settings without maintenance",
       {"PlatformSettingsResponse", R"({"minAppVersionIos":"1.0"})", nullptr, "PlatformSettingsResponse",
        "maintenance", "Required keys are missing: maintenance."}},
      {"maintenance state needs its retry delay",
       {"PlatformMaintenanceStatus", R"({"enabled":true,"flagFileConfigured":false})", nullptr,
        "PlatformMaintenanceStatus", "retryAfterSeconds", "Required keys are missing: retryAfterSeconds."}},
      {"the switch does not",
       {"SetMaintenanceRequest", R"({"message":"Back soon","enabled":true})",
        R"({"enabled":true,"message":"Back soon"})"}},
      {"a false flag is written",
       {"PlatformMaintenanceStatus",
        R"({"enabled":false,"retryAfterSeconds":60,"flagFileConfigured":true,"flagFilePresent":false})",
        R"({"enabled":false,"retryAfterSeconds":60,"flagFileConfigured":true,"flagFilePresent":false})"}},
      {"an empty settings change", {"UpdatePlatformSettingsRequest", "{}", "{}"}},
      {"captcha switch given a text",
       {"SetCaptchaRequest", R"({"enabled":"true"})", nullptr, "SetCaptchaRequest", "enabled",
        "Expected a boolean, but got a string."}},
      {"a broken state fails the toggle reply",
       {"SetSuperMaintenanceApiResponse",
        envelope(R"({"maintenance":{"enabled":true,"retryAfterSeconds":5},"flagFileApplied":true})"), nullptr,
        "PlatformMaintenanceStatus", "flagFileConfigured", "Required keys are missing: flagFileConfigured."}},
      {"a channel with its six required keys", {"SuperReleaseChannel", channel, channel}},
      {"a channel source in lower case",
       {"SuperReleasesResponse",
        R"({"checkedAt":"2024-05-01T10:00:00Z","channels":[)" + channel +
            R"(,{"id":"ios","title":"iOS",)"
            R"("platform":"IOS","source":"release_manifest","status":"PUBLISHED","independentVersioning":false}]})",
        nullptr, "SuperReleaseChannel", "source",
        "`release_manifest` is not one of the supported values: RELEASE_MANIFEST, APP_STORE_LOOKUP, NONE"}},
      {"a channel lag given as a real",
       {"SuperReleaseChannel", channel.substr(0, channel.size() - 1) + R"(,"lagDays":3.0})",
        replaced(channel, R"("independentVersioning")", R"("lagDays":3,"independentVersioning")")}},
      {"a channel id given as a number",
       {"SuperReleaseChannel", R"({"id":7)" + channel.substr(channel.find(',')), nullptr,
        "SuperReleaseChannel", "id", "Expected a string, but got a number."}},
      {"a report without channels listed",
       {"SuperReleasesResponse",
        R"({"checkedAt":"2024-05-01T10:00:00Z","channels":[],"referenceVersion":null})",
        R"({"checkedAt":"2024-05-01T10:00:00.000Z","channels":[]})"}},
      {"a report without its time",
       {"SuperReleasesResponse", R"({"channels":[]})", nullptr, "SuperReleasesResponse", "checkedAt",
        "Required keys are missing: checkedAt."}},
      {"a client report with its four required keys and empty breadcrumbs",
       {"CreateClientReportRequest",
        R"({"kind":"UNEXPECTED_ERROR","message":"m","platform":"DESKTOP","appVersion":"3.4.9","breadcrumbs":[],)"
        R"("deviceModel":null})",
        R"({"kind":"UNEXPECTED_ERROR","message":"m","platform":"DESKTOP","appVersion":"3.4.9","breadcrumbs":[]})"}},
      {"a breadcrumb without its time fails the report",
       {"CreateClientReportRequest",
        R"({"kind":"k","message":"m","platform":"p","appVersion":"1","breadcrumbs":[{"at":"2024-05-01T10:00:00Z",)"
        R"("message":"a"},{"at":"soon","message":"b"}]})",
        nullptr, "ClientReportBreadcrumb", "at", "Invalid date format"}},
      {"a module outside the list fails the list reply",
       {"ListSuperModulesApiResponse",
        envelope(
            R"([{"module":"messenger","stage":"GA","defaultAccess":"ALL","configurable":true,"pilots":[]}])"),
        nullptr, "SuperModuleResponse", "module",
        "`messenger` is not one of the supported values: MESSENGER, CONTACT, GROUPS, MINISTRY, SONGS, "
        "SERMON, "
        "IDEA, PEOPLE, CRM, CALENDAR, TASKS, FORMS, COURSE, DONATIONS, WORKFLOW, EVENTS, COMMITMENT, "
        "BROADCAST"}},
      {"a module without pilots",
       {"SuperModuleResponse",
        R"({"module":"EVENTS","stage":"BETA","defaultAccess":"MEMBERS","configurable":true})", nullptr,
        "SuperModuleResponse", "pilots", "Required keys are missing: pilots."}},
      {"a module without a badge time",
       {"SuperModuleResponse",
        R"({"configurable":false,"defaultAccess":"DISABLED","stage":"anything","module":"BROADCAST",)" +
            pilots + "}",
        R"({"module":"BROADCAST","stage":"anything","defaultAccess":"DISABLED","configurable":false,)" +
            pilots + "}"}},
      {"a stage change with empty pilots",
       {"UpdateSuperModuleStageRequest", R"({"stage":"GA","pilots":[]})", R"({"stage":"GA","pilots":[]})"}},
      {"a pilot id given as a real",
       {"SuperModulePilotRequest", R"({"workspaceId":12.0,"stage":"NEW"})",
        R"({"workspaceId":12,"stage":"NEW"})"}},
      {"a pilot id given as a text",
       {"SuperModulePilotRequest", R"({"workspaceId":"12","stage":"NEW"})", nullptr,
        "SuperModulePilotRequest", "workspaceId", "Expected a number, but got a string."}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST(PlatformAdminModelsTest, WorkspacesUsersDashboardsAndMetrics) {
  const std::string head = R"({"id":4,"name":"Grace","slug":"grace","type":"MISSION","membersCount":40,)"
                           R"("subscriptionStatus":"GRACE","createdAt":"2024-05-01T10:00:00.000Z",)"
                           R"("ownerDisplayName":"Anna",)";
  const std::string rest =
      R"("messagesLast7Days":1,"storageUsedBytes":2,"activeMembersLast7Days":3,)"
      R"("owner":{"userId":1,"displayName":"Anna","phone":"+7"},"requisites":{},)"
      R"("showcase":{"published":false,"hasLogo":false,"hasCover":true,"serviceTimesCount":2},)"
      R"("dpa":{"accepted":false},"admins":[{"userId":1,"role":"OWNER","displayName":"Anna"}]})";
  const std::string dashboard =
      R"({"totalWorkspaces":5,"totalActiveUsers":9,"workspacesByType":{"CHURCH":4,)"
      R"("ORGANIZATION":1},"workspacesBySubscriptionStatus":{"FREE":1,"ACTIVE":2,)"
      R"("PAST_DUE":1,"GRACE":1},"newWorkspacesLast30Days":0,"newUsersLast30Days":3})";
  const NamedModelCase cases[] = {
      {"a full record with empty requisites and no pending flag",
       {"SuperWorkspaceDetailResponse", head + rest, head + rest}},
      {"the pending flag is the second key",
       {"SuperWorkspaceDetailResponse", head + R"("dpaPending":false,)" + rest,
        R"({"id":4,"dpaPending":false,)" + head.substr(8) + rest}},
      {"an administrator role outside the list fails the record",
       {"GetSuperWorkspaceApiResponse",
        envelope(head + rest.substr(0, rest.find(R"("admins")")) +
                 R"("admins":[{"userId":1,"role":"MEMBER",)"
                 R"("displayName":"A"}]})"),
        nullptr, "SuperWorkspaceAdmin", "role", "`MEMBER` is not one of the supported values: OWNER, ADMIN"}},
      {"null requisites fail the record",
       {"SuperWorkspaceDetailResponse", head + replaced(rest, R"("requisites":{})", R"("requisites":null)"),
        nullptr, "SuperWorkspaceDetailResponse", "requisites", "Expected an object, but got null."}},
      {"a subscription status outside the list",
       {"SuperWorkspaceListItem",
        R"({"id":1,"name":"n","slug":"s","type":"CHURCH","membersCount":1,"subscriptionStatus":"TRIAL",)"
        R"("createdAt":"2024-05-01T10:00:00Z","ownerDisplayName":"o"})",
        nullptr, "SuperWorkspaceListItem", "subscriptionStatus",
        "`TRIAL` is not one of the supported values: FREE, ACTIVE, PAST_DUE, GRACE"}},
      {"a create request without its optional keys",
       {"CreateSuperWorkspaceRequest",
        R"({"reason":"r","ownerUserId":9,"type":"ORGANIZATION","slug":"s","name":"n","description":null})",
        R"({"name":"n","slug":"s","type":"ORGANIZATION","ownerUserId":9,"reason":"r"})"}},
      {"a create request without a reason",
       {"CreateSuperWorkspaceRequest", R"({"name":"n","slug":"s","type":"CHURCH","ownerUserId":9})", nullptr,
        "CreateSuperWorkspaceRequest", "reason", "Required keys are missing: reason."}},
      {"a user row without its workspace flag",
       {"SuperUserListItem",
        R"({"id":1,"phone":"p","username":"u","firstName":"f","lastName":"l","createdAt":"2024-05-01T10:00:00Z",)"
        R"("platformAdmin":false,"deleted":false})",
        nullptr, "SuperUserListItem", "hasWorkspace", "Required keys are missing: hasWorkspace."}},
      {"a dashboard with its six required keys", {"SuperDashboardResponse", dashboard, dashboard}},
      {"counts under other statuses are dropped",
       {"SuperWorkspacesBySubscriptionStatus", R"({"TRIAL":7,"GRACE":1,"PAST_DUE":1,"ACTIVE":2,"FREE":1})",
        R"({"FREE":1,"ACTIVE":2,"PAST_DUE":1,"GRACE":1})"}},
      {"a null type count fails",
       {"SuperWorkspacesByType", R"({"CHURCH":null,"ORGANIZATION":1})", nullptr, "SuperWorkspacesByType",
        "CHURCH", "Expected a number, but got null."}},
      {"the workspace dashboard has its own status enum",
       {"AdminDashboardResponse",
        R"({"membersCount":1,"newMembersThisMonth":0,"activeMembersLast7Days":0,"pendingInvitesCount":0,)"
        R"("messagesLast7Days":0,"storageUsedBytes":0,"subscriptionStatus":"free"})",
        nullptr, "AdminDashboardResponse", "subscriptionStatus",
        "`free` is not one of the supported values: FREE, ACTIVE, PAST_DUE, GRACE"}},
      {"statistics given as integers are written as reals",
       {"SuperMemberDistributionResponse",
        R"({"totalWorkspaces":3,"min":1,"max":9,"mean":4,"median":3,"p25":2,"p75":6.5,"p90":9,"buckets":[]})",
        R"({"totalWorkspaces":3,"min":1,"max":9,"mean":4.0,"median":3.0,"p25":2.0,"p75":6.5,"p90":9.0,)"
        R"("buckets":[]})"}},
      {"the two series read the same object",
       {"GetSuperMetricsWorkspacesTimeseriesApiResponse", envelope(R"({"points":[]})"),
        written(R"({"points":[]})")}},
      {"a bad point fails the series",
       {"GetSuperMetricsUsersTimeseriesApiResponse",
        envelope(R"({"points":[{"date":"2024-05-01","count":1},{"date":"2024-05-02"}]})"), nullptr,
        "SuperMetricsTimeseriesPoint", "count", "Required keys are missing: count."}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST(PlatformAdminModelsTest, Billing) {
  const std::string band = R"({"code":"S","minMembers":1,"storageGbPerMember":0.5})";
  const std::string detail = R"({"workspaceId":1,"name":"n","slug":"s","status":"ACTIVE","trial":false,)"
                             R"("fullMembers":3,"band":)" +
                             band + R"(,"priceListVersion":2)";
  const std::string counters = R"({"freeCount":1,"activeCount":2,"pastDueCount":0,"graceCount":0,)"
                               R"("overduePast14DaysCount":0,"mrrKopecks":100,"issuedLast30DaysKopecks":5,)"
                               R"("paidLast30DaysKopecks":4)";
  const std::string row =
      R"({"workspaceId":1,"name":"n","slug":"s","status":"FREE","trial":true,"fullMembers":0})";
  const std::string promo = R"({"id":1,"code":"EASTER","kind":"FREE_MONTHS","value":2,"redeemedCount":0,)"
                            R"("active":true,"createdAt":"2024-05-01T10:00:00.000Z"})";
  const NamedModelCase cases[] = {
      {"the detail's contributions read as 0 when missing",
       {"SuperBillingWorkspaceDetail", detail + "}", detail + R"(,"contributionsLast30dKopecks":0})"}},
      {"and when null",
       {"SuperBillingWorkspaceDetail", detail + R"(,"contributionsLast30dKopecks":null})",
        detail + R"(,"contributionsLast30dKopecks":0})"}},
      {"a band keeps a whole number whole",
       {"WorkspaceBillingBand", R"({"code":"M","minMembers":51,"maxMembers":null,"storageGbPerMember":2})",
        R"({"code":"M","minMembers":51,"storageGbPerMember":2})"}},
      {"the dashboard's contributions have no default and their own key",
       {"SuperBillingDashboardResponse", counters + R"(,"contributionsLast30dKopecks":7})", counters + "}"}},
      {"a dashboard without one counter",
       {"SuperBillingDashboardResponse",
        R"({"freeCount":1,"activeCount":2,"pastDueCount":0,)"
        R"("overduePast14DaysCount":0,"mrrKopecks":100,"issuedLast30DaysKopecks":5,)"
        R"("paidLast30DaysKopecks":4})",
        nullptr, "SuperBillingDashboardResponse", "graceCount", "Required keys are missing: graceCount."}},
      {"an empty payload is never looked at",
       {"ApplySuperBillingWorkspaceDiscountApiResponse", envelope("null"), written("{}")}},
      {"but its key must be there",
       {"GiftSuperBillingWorkspaceMonthsApiResponse",
        R"({"success":true,"error":null,"meta":{"requestId":"r"}})", nullptr,
        "GiftSuperBillingWorkspaceMonthsApiResponse", "data", "Required keys are missing: data."}},
      {"one bad row fails the paged list",
       {"ListSuperBillingWorkspacesApiResponse",
        R"({"success":true,"data":[)" + row +
            R"(,{"workspaceId":2,"name":"n","slug":"s","status":"TRIAL",)"
            R"("trial":true,"fullMembers":0}],"error":null,"meta":{"requestId":"r"},"pagination":{"hasMore":false}})",
        nullptr, "SuperBillingWorkspaceListItem", "status",
        "`TRIAL` is not one of the supported values: FREE, ACTIVE, PAST_DUE, GRACE"}},
      {"the workspace list needs its page",
       {"ListSuperBillingWorkspacesApiResponse", envelope("[" + row + "]"), nullptr,
        "ListSuperBillingWorkspacesApiResponse", "pagination", "Required keys are missing: pagination."}},
      {"the invoice list has none",
       {"ListSuperBillingWorkspaceInvoicesApiResponse", envelope("[]"), written("[]")}},
      {"a row with its six required keys", {"SuperBillingWorkspaceListItem", row, row}},
      {"an invoice's payment method outside the list",
       {"InvoiceResponse",
        R"({"id":1,"workspaceId":2,"number":"A-1","periodFrom":"2024-05-01","periodTo":"2024-06-01","months":1,)"
        R"("membersCount":10,"bandCode":"S","grossKopecks":100,"creditsAppliedKopecks":0,"discountKopecks":0,)"
        R"("totalKopecks":100,"status":"ISSUED","issuedAt":"2024-05-01","dueAt":"2024-05-10",)"
        R"("paymentMethod":"CASH","payer":{"legalName":"L"}})",
        nullptr, "InvoiceResponse", "paymentMethod",
        "`CASH` is not one of the supported values: BANK_TRANSFER, PROVIDER, CREDITS"}},
      {"a contribution id given as a number",
       {"SuperContributionItem",
        R"({"id":5,"purpose":"CONTRIBUTION_PLATFORM","amountKopecks":100,"createdAt":"2024-05-01T10:00:00Z"})",
        nullptr, "SuperContributionItem", "id", "Expected a string, but got a number."}},
      {"a promo code without its optional keys",
       {"CreateSuperBillingPromoCodeApiResponse", envelope(promo), written(promo)}},
      {"a provider without its configured flag",
       {"SuperPaymentProviderListItem",
        R"({"key":"k","displayName":"d","enabled":true,"visible":true,"sort":1,"workspaceAllowed":true,)"
        R"("updatedAt":"2024-05-01T10:00:00Z"})",
        nullptr, "SuperPaymentProviderListItem", "configured", "Required keys are missing: configured."}},
      {"a provider whose sort is null",
       {"SuperPaymentProviderListItem",
        R"({"key":"k","displayName":"d","enabled":true,"visible":true,"sort":null,"workspaceAllowed":true,)"
        R"("configured":false,"updatedAt":"2024-05-01T10:00:00Z"})",
        nullptr, "SuperPaymentProviderListItem", "sort", "Expected a number, but got null."}},
      {"an empty module policy",
       {"UpdateSuperBillingModulePolicyApiResponse", envelope("[]"), written("[]")}},
      {"a module policy entry",
       {"ListSuperBillingModulePolicyApiResponse", envelope(R"([{"policy":"PAID","module":"SONGS"}])"),
        written(R"([{"module":"SONGS","policy":"PAID"}])")}},
      {"contributions need their page",
       {"ListSuperBillingContributionsApiResponse", envelope("[]"), nullptr,
        "ListSuperBillingContributionsApiResponse", "pagination", "Required keys are missing: pagination."}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST(PlatformAdminModelsTest, StorageReportsRepairsAndAdministration) {
  const std::string reconciliation =
      R"({"consistent":false,"statsTotalBytes":10,"statsTotalFiles":1,)"
      R"("actualTotalBytes":4,"actualTotalFiles":1,"deltaBytes":-6,"unattributed":[],)"
      R"("pendingOverTtl":0,"cancelledCount":0,"tmpKeyPromotedKinds":0,)"
      R"("workspaceMismatches":[{"workspaceId":1,"statsBytes":10,"actualBytes":4,)"
      R"("deltaBytes":-6}]})";
  const std::string consumer = R"({"userId":1,"active":true,"bytesUsed":5,"filesCount":1,"byType":[)";
  const std::string request = R"({"targetUserId":3,"action":"REVOKE","reason":"left"})";
  const NamedModelCase cases[] = {
      {"a consumer without names",
       {"StorageConsumerResponse", consumer + R"({"kindGroup":"IMAGE","bytesUsed":5,"filesCount":1}]})",
        consumer + R"({"kindGroup":"IMAGE","bytesUsed":5,"filesCount":1}]})"}},
      {"a kind group without its name fails the paged list",
       {"ListWorkspaceStorageConsumersApiResponse",
        R"({"success":true,"data":[)" + consumer +
            R"({"bytesUsed":5,"filesCount":1}]}],"error":null,)"
            R"("meta":{"requestId":"r"},"pagination":{"page":0,"size":20,"totalElements":1,"totalPages":1}})",
        nullptr, "StorageTypeUsage", "kindGroup", "Required keys are missing: kindGroup."}},
      {"a negative delta is kept", {"SuperStorageReconciliationResponse", reconciliation, reconciliation}},
      {"the reconciliation needs every count",
       {"SuperStorageReconciliationResponse",
        reconciliation.substr(0, reconciliation.find(R"("cancelledCount")")) +
            reconciliation.substr(reconciliation.find(R"("tmpKeyPromotedKinds")")),
        nullptr, "SuperStorageReconciliationResponse", "cancelledCount",
        "Required keys are missing: cancelledCount."}},
      {"a page key in an unpaged reply is dropped",
       {"GetSuperStorageReconciliationApiResponse",
        R"({"success":true,"data":)" + reconciliation +
            R"(,"error":null,"meta":{"requestId":"r"},"pagination":1})",
        written(reconciliation)}},
      {"a repair request with its reason only reads the defaults",
       {"SuperStorageOrphanCleanupRequest", R"({"reason":"r"})",
        R"({"dryRun":true,"limit":500,"reason":"r"})"}},
      {"null reads as the defaults too",
       {"SuperStorageKindGroupRebalanceRequest", R"({"reason":"r","dryRun":null,"limit":null})",
        R"({"dryRun":true,"limit":500,"reason":"r"})"}},
      {"given values are kept",
       {"SuperStorageUnattributedAttributionRequest",
        R"({"reason":"r","dryRun":false,"limit":20,"supportTicket":"T-1"})",
        R"({"dryRun":false,"limit":20,"reason":"r","supportTicket":"T-1"})"}},
      {"a repair request with a null reason",
       {"SuperStorageOrphanCleanupRequest", R"({"reason":null})", nullptr, "SuperStorageOrphanCleanupRequest",
        "reason", "Expected a string, but got null."}},
      {"an orphan bucket of no workspace writes null",
       {"SuperStorageOrphanWorkspaceBucket", R"({"workspaceId":null,"files":1,"bytes":2})",
        R"({"workspaceId":null,"files":1,"bytes":2})"}},
      {"but its key must be there",
       {"SuperStorageOrphanWorkspaceBucket", R"({"files":1,"bytes":2})", nullptr,
        "SuperStorageOrphanWorkspaceBucket", "workspaceId", "Required keys are missing: workspaceId."}},
      {"an attribution bucket needs a workspace",
       {"SuperStorageUnattributedAttributionWorkspaceBucket", R"({"workspaceId":null,"files":1,"bytes":2})",
        nullptr, "SuperStorageUnattributedAttributionWorkspaceBucket", "workspaceId",
        "Expected a number, but got null."}},
      {"a result without more-to-come",
       {"SuperStorageOrphanCleanupResponse",
        R"({"dryRun":true,"candidateFiles":0,"candidateBytes":0,"deletedFiles":0,"freedBytes":0,"byWorkspace":[]})",
        nullptr, "SuperStorageOrphanCleanupResponse", "hasMore", "Required keys are missing: hasMore."}},
      {"a purge result without freed bytes",
       {"PurgeDepartedStorageApiResponse", envelope(R"({"deletedCount":3})"), nullptr,
        "StoragePurgeResultResponse", "freedBytes", "Required keys are missing: freedBytes."}},
      {"an admin request action in lower case",
       {"CreatePlatformAdminRequestRequest", R"({"targetUserId":3,"action":"grant","reason":"r"})", nullptr,
        "CreatePlatformAdminRequestRequest", "action",
        "`grant` is not one of the supported values: GRANT, REVOKE"}},
      {"an admin request without a ticket", {"CreatePlatformAdminRequestRequest", request, request}},
      {"the record's action is plain text",
       {"PlatformAdminRequest",
        R"({"id":1,"targetUserId":3,"targetDisplayName":"T","action":"grant","status":"PENDING","reason":"r",)"
        R"("requestedByUserId":2,"requestedByName":"R","requestedAt":"2024-05-01T10:00:00.000Z","decidedAt":null})",
        R"({"id":1,"targetUserId":3,"targetDisplayName":"T","action":"grant","status":"PENDING","reason":"r",)"
        R"("requestedByUserId":2,"requestedByName":"R","requestedAt":"2024-05-01T10:00:00.000Z"})"}},
      {"an empty decision", {"DecidePlatformAdminRequestRequest", "{}", "{}"}},
      {"an announcement flag given a number",
       {"SuperAnnouncementResponse",
        R"({"id":1,"kind":"INFO","body":"b","active":1,"createdAt":"2024-05-01T10:00:00Z","ackCount":0})",
        nullptr, "SuperAnnouncementResponse", "active", "Expected a boolean, but got a number."}},
      {"an audit entry without its target kind",
       {"SuperAuditEntry",
        R"({"id":1,"actorUserId":2,"actorUsername":"a","action":"x","createdAt":"2024-05-01T10:00:00Z"})",
        nullptr, "SuperAuditEntry", "targetKind", "Required keys are missing: targetKind."}},
      {"the audit list needs its page",
       {"ListSuperAuditApiResponse", envelope("[]"), nullptr, "ListSuperAuditApiResponse", "pagination",
        "Required keys are missing: pagination."}},
      {"the announcement list drops one",
       {"ListSuperAnnouncementsApiResponse",
        R"({"success":true,"data":[],"error":null,"meta":{"requestId":"r"},"pagination":{"hasMore":true}})",
        written("[]")}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

// The typed side of the same models: the renamed member, enum text forms, the text form of a model, and
// equality. Lists compare by value here (C++ value types), so two reads of the same object are equal.
TEST(PlatformAdminModelsTest, TypedValuesTextFormsAndEquality) {
  const auto load = SuperSystemLoadResponse::fromJson(Json::parse(R"({"source":"MICROMETER","avgRps":1.5})"));
  EXPECT_EQ(load.source_, SuperSystemLoadResponseSource_Enum::MICROMETER);
  EXPECT_EQ(toString(load.source_), u"SuperSystemLoadResponseSource_Enum.MICROMETER"_s);
  EXPECT_EQ(toString(HealthReadyResponseStatusEnum::notReady), u"HealthReadyResponseStatusEnum.notReady"_s);
  EXPECT_EQ(toWire(HealthReadyResponseStatusEnum::notReady), u"not_ready"_s);

  const Json reply =
      Json::parse(R"({"success":true,"data":{"status":"ready"},"error":7,"meta":{"requestId":"r1"}})");
  EXPECT_EQ(HealthReadyApiResponse::fromJson(reply).toString(),
            u"{success: true, data: {status: ready}, error: {}, meta: {requestId: r1}}"_s);

  const Json repair = Json::parse(R"({"reason":"r","limit":20})");
  const auto request = SuperStorageOrphanCleanupRequest::fromJson(repair);
  EXPECT_EQ(request.dryRun, true);
  EXPECT_EQ(request.limit, 20);
  EXPECT_EQ(request, SuperStorageOrphanCleanupRequest::fromJson(repair));
  EXPECT_EQ(qHash(request), qHash(SuperStorageOrphanCleanupRequest::fromJson(repair)));
  EXPECT_NE(request, SuperStorageOrphanCleanupRequest::fromJson(Json::parse(R"({"reason":"r","limit":21})")));

  const Json result =
      Json::parse(R"({"dryRun":true,"candidateFiles":1,"candidateBytes":2,"deletedFiles":0,)"
                  R"("freedBytes":0,"hasMore":false,"byWorkspace":[{"workspaceId":null,"files":1,)"
                  R"("bytes":2}]})");
  const auto cleanup = SuperStorageOrphanCleanupResponse::fromJson(result);
  EXPECT_EQ(cleanup, SuperStorageOrphanCleanupResponse::fromJson(result));
  EXPECT_FALSE(cleanup.byWorkspace.at(0).workspaceId.has_value());
}

}  // namespace
}  // namespace halvoren::api
