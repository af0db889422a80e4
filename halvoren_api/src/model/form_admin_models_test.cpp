// The wire models of form administration, which only the type registry reaches: viewers, form definitions
// with the three keys that reading defaults, versions and lists, stored submissions and their pages, and the
// import, export and clearing of submissions; a byte-for-byte round trip of the form definition.
#include "halvoren_api/model/form_admin_models.h"
#include "foundation/json/json.h"
#include "halvoren_api/src/deserialize/deserialize.h"
#include "halvoren_api/src/model/model_testing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;
using testing::expectModelCases;
using testing::ModelCodecs;
using testing::roundTrip;

// The eight required keys of a form definition, in the server's order, without the closing brace.
const std::string kForm =
    R"({"id":3,"publicKey":"pk","title":"Camp","audience":"MEMBERS","status":"DRAFT","fields":[],)"
    R"("createdAt":"2024-05-01T10:00:00Z","updatedAt":"2024-05-01T10:00:00Z")";
// What such a form writes back: the defaults that reading filled stand at their places in table order.
const std::string kFormWritten =
    R"({"id":3,"publicKey":"pk","showInShowcase":true,"title":"Camp","audience":"MEMBERS","status":"DRAFT",)"
    R"("fields":[],"isSensitive":false,"attendeeScope":"SELF","createdAt":"2024-05-01T10:00:00.000Z",)"
    R"("updatedAt":"2024-05-01T10:00:00.000Z"})";
const std::string kFormAdminMeta = R"("meta":{"requestId":"r1"})";
const std::string kMetaWritten = R"("error":{},"meta":{"requestId":"r1"})";

TEST(FormAdminModelsTest, FormDefinitionsAndTheirDefaults) {
  const ModelCodecs codecs = {
      {"FormResponse", roundTrip<FormResponse>()},
      {"FormContextPlace", roundTrip<FormContextPlace>()},
      {"CreateFormRequest", roundTrip<CreateFormRequest>()},
      {"UpdateFormRequest", roundTrip<UpdateFormRequest>()},
      {"FormVersionResponse", roundTrip<FormVersionResponse>()},
      {"ListFormsApiResponse", roundTrip<ListFormsApiResponse>()},
      {"GetFormVersionApiResponse", roundTrip<GetFormVersionApiResponse>()},
  };
  std::string falseShowcase = kFormWritten;
  falseShowcase.replace(falseShowcase.find("true"), 4, "false");
  expectModelCases(
      codecs,
      {
          {"FormResponse", kForm + "}", kFormWritten.c_str()},
          {"FormResponse", kForm + R"(,"showInShowcase":null,"isSensitive":null,"attendeeScope":null})",
           kFormWritten.c_str()},
          {"FormResponse", kForm + R"(,"showInShowcase":false})", falseShowcase.c_str()},
          {"FormResponse", kForm + R"(,"capacity":40.0,"submissionCount":7.9})",
           (kFormWritten.substr(0, kFormWritten.find(R"(,"createdAt")")) +
            R"(,"submissionCount":7,"capacity":40)" +
            kFormWritten.substr(kFormWritten.find(R"(,"createdAt")")))
               .c_str()},
          {"FormResponse", kForm + R"(,"updatedAt":"last week"})", nullptr, "FormResponse", "updatedAt",
           "Invalid date format"},
          {"FormResponse", kForm + R"(,"audience":7})", nullptr, "FormResponse", "audience",
           "Expected a string, but got a number."},
          {"FormResponse", R"({"id":3,"publicKey":"pk","title":"Camp","fields":[]})", nullptr, "FormResponse",
           "audience", "Required keys are missing: audience, status, createdAt, updatedAt."},
          {"FormResponse", kForm + R"(,"contextPlace":{"id":1,"capacity":5}})", nullptr, "FormContextPlace",
           "name", "Required keys are missing: name."},
          {"FormResponse", kForm + R"(,"fields":[{"key":"k","type":"text","label":null}]})", nullptr,
           "FormFieldSchema", "label", "Expected a string, but got null."},
          {"FormContextPlace", R"({"id":1,"name":"Hall","capacity":null})", R"({"id":1,"name":"Hall"})"},
          // A new form with its title alone writes the three defaults that reading filled.
          {"CreateFormRequest", R"({"title":"Camp"})",
           R"({"title":"Camp","isSensitive":false,"showInShowcase":true,"attendeeScope":"SELF"})"},
          {"CreateFormRequest", R"({"attendeeScope":"FAMILY"})", nullptr, "CreateFormRequest", "title",
           "Required keys are missing: title."},
          // A change has no defaults: only what it holds is written.
          {"UpdateFormRequest", "{}", "{}"},
          {"UpdateFormRequest", R"({"status":"ARCHIVED","isSensitive":null,"fields":[]})",
           R"({"fields":[],"status":"ARCHIVED"})"},
          {"FormVersionResponse",
           R"({"formId":3,"versionNo":3.9,"fields":[],"publishedAt":"2024-05-01T10:00:00+02:00"})",
           R"({"formId":3,"versionNo":3,"fields":[],"publishedAt":"2024-05-01T08:00:00.000Z"})"},
          {"FormVersionResponse", R"({"formId":3,"versionNo":1,"fields":[]})", nullptr, "FormVersionResponse",
           "publishedAt", "Required keys are missing: publishedAt."},
          // A pagination key beside a plain list is ignored and not written back.
          {"ListFormsApiResponse",
           R"({"success":true,"data":[],"error":null,)" + kFormAdminMeta + R"(,"pagination":{"page":0}})",
           (R"({"success":true,"data":[],)" + kMetaWritten + "}").c_str()},
          {"ListFormsApiResponse",
           R"({"success":true,"data":[)" + kForm + "}]," + R"("error":{"x":1},)" + kFormAdminMeta + "}",
           (R"({"success":true,"data":[)" + kFormWritten + "]," + kMetaWritten + "}").c_str()},
          {"GetFormVersionApiResponse",
           R"({"success":true,"data":{"formId":1,"versionNo":1,"fields":[],)"
           R"("publishedAt":"2024-05-01"},"error":"text",)" +
               kFormAdminMeta + "}",
           (R"({"success":true,"data":{"formId":1,"versionNo":1,"fields":[],)"
            R"("publishedAt":"2024-05-01T00:00:00.000"},)" +
            kMetaWritten + "}")
               .c_str()},
          {"GetFormVersionApiResponse", R"({"success":true,"data":{},)" + kFormAdminMeta + "}", nullptr,
           "GetFormVersionApiResponse", "error", "Required keys are missing: error."},
          {"GetFormVersionApiResponse", R"({"success":true,"data":{},"error":null})", nullptr,
           "GetFormVersionApiResponse", "meta", "Required keys are missing: meta."},
      });

  // The form definition with every key set reads and writes back byte for byte.
  const QByteArray full =
      R"({"id":3,"publicKey":"pk-3","showInShowcase":false,"kind":"INTAKE","title":"Camp",)"
      R"("description":"Three days","audience":"AUDIENCE","audienceId":12,"status":"PUBLISHED",)"
      R"("fields":[{"key":"name","type":"text","label":"Name","help":"Full name","required":true,)"
      R"("options":[],"visibility":"INTERNAL","prefill":"PROFILE"}],"currentVersionNo":4,)"
      R"("publishedAt":"2024-05-01T10:00:00.000Z","targetPipelineId":8,"targetStageId":81,)"
      R"("contextType":"EVENT","contextId":55,"contextPlaceId":2,"contextPlace":{"id":2,"name":"Hall",)"
      R"("capacity":120},"isSensitive":true,"attendeeScope":"ANYONE","bannerKey":"forms/3/banner.png",)"
      R"("submissionCount":17,"capacity":100,"createdAt":"2024-04-01T08:00:00.000Z",)"
      R"("updatedAt":"2024-05-01T10:00:00.250Z"})";
  EXPECT_EQ(foundation::dumpJson(FormResponse::fromJson(Json::parse(full)).toJson()), full);
}

TEST(FormAdminModelsTest, ViewersAndStoredSubmissions) {
  const ModelCodecs codecs = {
      {"FormViewerResponse", roundTrip<FormViewerResponse>()},
      {"GrantFormViewerRequest", roundTrip<GrantFormViewerRequest>()},
      {"EventRegistrationFormBrief", roundTrip<EventRegistrationFormBrief>()},
      {"ListFormViewersApiResponse", roundTrip<ListFormViewersApiResponse>()},
      {"UpdateFormSubmissionRequest", roundTrip<UpdateFormSubmissionRequest>()},
      {"ListFormSubmissionsApiResponse", roundTrip<ListFormSubmissionsApiResponse>()},
  };
  const std::string pagination = R"("pagination":{"page":0,"size":20,"totalElements":0,"totalPages":0})";
  expectModelCases(
      codecs,
      {
          {"FormViewerResponse", R"({"userId":5,"grantedAt":"2024-05-01T10:00:00Z","grantedBy":null})",
           R"({"userId":5,"grantedAt":"2024-05-01T10:00:00.000Z"})"},
          {"FormViewerResponse", R"({"grantedBy":1,"grantedAt":"2024-05-01T10:00:00Z","userId":5})",
           R"({"userId":5,"grantedBy":1,"grantedAt":"2024-05-01T10:00:00.000Z"})"},
          {"GrantFormViewerRequest", R"({"userId":"5"})", nullptr, "GrantFormViewerRequest", "userId",
           "Expected a number, but got a string."},
          {"EventRegistrationFormBrief", R"({"id":1,"title":"T","status":"PUBLISHED"})", nullptr,
           "EventRegistrationFormBrief", "audience", "Required keys are missing: audience."},
          {"EventRegistrationFormBrief", R"({"audience":"ANY","status":"S","title":"T","id":1})",
           R"({"id":1,"title":"T","status":"S","audience":"ANY"})"},
          {"ListFormViewersApiResponse",
           R"({"success":true,"data":[{"userId":5,"grantedAt":"2024-05-01"},{"userId":6}],"error":null,)" +
               kFormAdminMeta + "}",
           nullptr, "FormViewerResponse", "grantedAt", "Required keys are missing: grantedAt."},
          {"UpdateFormSubmissionRequest", "{}", "{}"},
          {"UpdateFormSubmissionRequest", R"({"status":"DONE","answers":null})", R"({"status":"DONE"})"},
          {"UpdateFormSubmissionRequest", R"({"internalAnswers":{"a":null}})", nullptr,
           "UpdateFormSubmissionRequest", "internalAnswers", "Expected a value, but got null."},
          {"ListFormSubmissionsApiResponse",
           R"({"success":true,"data":[],"error":null,)" + kFormAdminMeta + "}", nullptr,
           "ListFormSubmissionsApiResponse", "pagination", "Required keys are missing: pagination."},
          {"ListFormSubmissionsApiResponse",
           R"({"success":true,"data":[],"error":null,)" + kFormAdminMeta + "," + pagination + "}",
           (R"({"success":true,"data":[],)" + kMetaWritten + "," + pagination + "}").c_str()},
          {"ListFormSubmissionsApiResponse",
           R"({"success":true,"data":[],"error":null,)" + kFormAdminMeta +
               R"(,"pagination":{"page":0,"size":20}})",
           nullptr, "OffsetPagination", "totalElements",
           "Required keys are missing: totalElements, totalPages."},
      });
}

TEST(FormAdminModelsTest, ImportExportAndClearing) {
  const ModelCodecs codecs = {
      {"ImportFormSubmissionsRequest", roundTrip<ImportFormSubmissionsRequest>()},
      {"FormSubmissionImportIssue", roundTrip<FormSubmissionImportIssue>()},
      {"FormSubmissionImportRowResult", roundTrip<FormSubmissionImportRowResult>()},
      {"FormSubmissionsImportPreview", roundTrip<FormSubmissionsImportPreview>()},
      {"ImportFormSubmissionsApiResponse", roundTrip<ImportFormSubmissionsApiResponse>()},
      {"FormSubmissionsExport", roundTrip<FormSubmissionsExport>()},
      {"FormExportColumn", roundTrip<FormExportColumn>()},
      {"ClearFormSubmissionsApiResponse", roundTrip<ClearFormSubmissionsApiResponse>()},
  };
  const std::string summary = R"("summary":{"total":2,"toCreate":1,"errorRows":1,"personsToCreate":0})";
  expectModelCases(
      codecs,
      {
          {"ImportFormSubmissionsRequest", R"({"rows":[]})", R"({"rows":[]})"},
          {"ImportFormSubmissionsRequest",
           R"({"rows":[{"rowNumber":12.0,"cells":{}},{"cells":{"A":"x"},)"
           R"("rowNumber":13}]})",
           R"({"rows":[{"rowNumber":12,"cells":{}},{"rowNumber":13,"cells":{"A":"x"}}]})"},
          {"ImportFormSubmissionsRequest", R"({"rows":[{"rowNumber":1,"cells":{"A":1}}]})", nullptr,
           "FormSubmissionImportRow", "cells", "Expected a string, but got a number."},
          // An issue writes its column first, and only when it has one.
          {"FormSubmissionImportIssue", R"({"message":"Bad phone","code":"PHONE","column":null})",
           R"({"code":"PHONE","message":"Bad phone"})"},
          {"FormSubmissionImportIssue", R"({"message":"Bad phone","code":"PHONE","column":"C"})",
           R"({"column":"C","code":"PHONE","message":"Bad phone"})"},
          {"FormSubmissionImportRowResult",
           R"({"rowNumber":1,"action":"SKIP_SOMEHOW","warnings":[],"errors":[]})",
           R"({"rowNumber":1,"action":"SKIP_SOMEHOW","warnings":[],"errors":[]})"},
          {"FormSubmissionImportRowResult", R"({"rowNumber":1,"action":"CREATE","warnings":[]})", nullptr,
           "FormSubmissionImportRowResult", "errors", "Required keys are missing: errors."},
          {"FormSubmissionsImportPreview", R"({"rows":[],"unknownColumns":[]})", nullptr,
           "FormSubmissionsImportPreview", "summary", "Required keys are missing: summary."},
          {"FormSubmissionsImportPreview",
           R"({"rows":[{"rowNumber":2,"action":"CREATE","personId":9,"matchedBy":"PHONE","displayName":"Ann",)"
           R"("warnings":[{"code":"W","message":"m"}],"errors":[]}],)" +
               summary + R"(,"unknownColumns":["Z"]})",
           (R"({"rows":[{"rowNumber":2,"action":"CREATE","personId":9,"matchedBy":"PHONE","displayName":"Ann",)"
            R"("warnings":[{"code":"W","message":"m"}],"errors":[]}],)" +
            summary + R"(,"unknownColumns":["Z"]})")
               .c_str()},
          {"FormSubmissionsImportPreview", R"({"rows":[],)" + summary + R"(,"unknownColumns":[3]})", nullptr,
           "FormSubmissionsImportPreview", "unknownColumns", "Expected a string, but got a number."},
          {"ImportFormSubmissionsApiResponse",
           R"({"success":true,"data":{"created":2.0,"personsCreated":1},"error":null,)" + kFormAdminMeta +
               "}",
           (R"({"success":true,"data":{"created":2,"personsCreated":1},)" + kMetaWritten + "}").c_str()},
          // An empty export reads and writes back its four keys; cells hold texts only.
          {"FormSubmissionsExport", R"({"columns":[],"rows":[],"totalElements":0,"truncated":false})",
           R"({"columns":[],"rows":[],"totalElements":0,"truncated":false})"},
          {"FormSubmissionsExport", R"({"columns":[],"rows":[],"totalElements":0})", nullptr,
           "FormSubmissionsExport", "truncated", "Required keys are missing: truncated."},
          {"FormSubmissionsExport",
           R"({"columns":[],"rows":[{"cells":{"a":null}}],"totalElements":1,)"
           R"("truncated":true})",
           nullptr, "FormSubmissionExportRow", "cells", "Expected a string, but got null."},
          {"FormSubmissionsExport",
           R"({"columns":[{"key":"a","header":"A"}],"rows":[{"cells":{}},)"
           R"({"cells":{"a":"x"}}],"totalElements":5,"truncated":true})",
           R"({"columns":[{"key":"a","header":"A"}],"rows":[{"cells":{}},{"cells":{"a":"x"}}],)"
           R"("totalElements":5,"truncated":true})"},
          {"FormExportColumn", R"({"key":""})", nullptr, "FormExportColumn", "header",
           "Required keys are missing: header."},
          {"FormExportColumn", R"({"key":"","header":"H"})", R"({"key":"","header":"H"})"},
          {"ClearFormSubmissionsApiResponse",
           R"({"success":true,"data":{"deleted":7.0},"error":null,)" + kFormAdminMeta + "}",
           (R"({"success":true,"data":{"deleted":7},)" + kMetaWritten + "}").c_str()},
      });
}

TEST(FormAdminModelsTest, TheRegistryReadsEveryEnvelopeByName) {
  const std::string meta = R"(,"error":null,"meta":{"requestId":"r"})";
  const std::string viewer = R"({"userId":5,"grantedAt":"2024-05-01T10:00:00Z"})";
  const std::string submission =
      R"({"id":9,"formId":42,"formVersionNo":3,"personId":7,"status":"NEW","answers":{},)"
      R"("createdAt":"2024-05-01T10:00:00Z","updatedAt":"2024-05-01T10:00:00Z"})";
  const std::pair<const char*, std::string> byName[] = {
      {"ListFormViewersApiResponse", R"({"success":true,"data":[)" + viewer + "]" + meta + "}"},
      {"GrantFormViewerApiResponse", R"({"success":true,"data":)" + viewer + meta + "}"},
      {"CreateFormApiResponse", R"({"success":true,"data":)" + kForm + "}" + meta + "}"},
      {"UpdateFormApiResponse", R"({"success":true,"data":)" + kForm + "}" + meta + "}"},
      {"GetFormApiResponse", R"({"success":true,"data":)" + kForm + "}" + meta + "}"},
      {"PublishFormApiResponse", R"({"success":true,"data":)" + kForm + "}" + meta + "}"},
      {"ListFormsApiResponse", R"({"success":true,"data":[])" + meta + "}"},
      {"GetFormVersionApiResponse",
       R"({"success":true,"data":{"formId":1,"versionNo":1,"fields":[],"publishedAt":"2024-05-01"})" + meta +
           "}"},
      {"GetFormSubmissionApiResponse", R"({"success":true,"data":)" + submission + meta + "}"},
      {"UpdateFormSubmissionApiResponse", R"({"success":true,"data":)" + submission + meta + "}"},
      {"ListFormSubmissionsApiResponse",
       R"({"success":true,"data":[],"pagination":{"page":0,"size":20,"totalElements":0,"totalPages":0})" +
           meta + "}"},
      {"PreviewFormSubmissionsImportApiResponse",
       R"({"success":true,"data":{"rows":[],"summary":{"total":0,"toCreate":0,"errorRows":0,"personsToCreate":0},)"
       R"("unknownColumns":[]})" +
           meta + "}"},
      {"ImportFormSubmissionsApiResponse",
       R"({"success":true,"data":{"created":0,"personsCreated":0})" + meta + "}"},
      {"ExportFormSubmissionsApiResponse",
       R"({"success":true,"data":{"columns":[],"rows":[],"totalElements":0,"truncated":false})" + meta + "}"},
      {"ClearFormSubmissionsApiResponse", R"({"success":true,"data":{"deleted":0})" + meta + "}"},
      {"GrantFormViewerRequest", R"({"userId":5})"},
      {"EventRegistrationFormBrief", R"({"id":1,"title":"T","status":"S","audience":"A"})"},
  };
  for (const auto& [name, json] : byName) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(deserialize(Json::parse(json), QString::fromUtf8(name)).has_value());
  }
  const auto created =
      deserialize<CreateFormApiResponse>(Json::parse(byName[2].second), u"CreateFormApiResponse"_s);
  EXPECT_EQ(created.data.attendeeScope, std::optional(u"SELF"_s));
  EXPECT_EQ(created.data.showInShowcase, std::optional(true));
  const auto briefs = deserialize<StringMap<EventRegistrationFormBrief>>(
      Json::parse(R"({"a":{"id":1,"title":"T","status":"S","audience":"A"}})"),
      u"Map<String, EventRegistrationFormBrief>"_s);
  ASSERT_EQ(briefs.size(), 1);
  EXPECT_EQ(briefs.valueAt(0).audience, u"A"_s);
}

}  // namespace
}  // namespace halvoren::api
