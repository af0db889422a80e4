// The wire models of the forms a member fills and of a workspace's public forms: required keys checked before
// any conversion, defaults that only reading fills, texts that keep any value, the one enum, answer maps that
// refuse null, dates with and without zone, and a byte-for-byte round trip of each family's largest model.
#include "foundation/json/json.h"
#include "halvoren_api/model/forms_models.h"
#include "halvoren_api/model/public_forms_models.h"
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

const std::string kFormMeta = R"("error":null,"meta":{"requestId":"r1"})";
const std::string kField = R"({"key":"name","type":"text","label":"Name"})";
const std::string kFieldWritten =
    R"({"key":"name","type":"text","label":"Name","required":false,"visibility":"PUBLIC"})";
// The required keys of a fill view, without the closing brace.
const std::string kView = R"({"id":42,"title":"Camp","formVersionNo":3,"fields":[])";
const std::string kViewWritten =
    R"({"id":42,"title":"Camp","formVersionNo":3,"fields":[],"attendeeScope":"SELF")";
const std::string kSubmission =
    R"({"id":9,"formId":42,"formVersionNo":3,"personId":7,"status":"NEW","answers":{},)"
    R"("createdAt":"2024-05-01T10:00:00Z","updatedAt":"2024-05-01T10:00:00Z")";
const std::string kSubmissionWritten =
    R"({"id":9,"formId":42,"formVersionNo":3,"personId":7,"status":"NEW","answers":{},)"
    R"("createdAt":"2024-05-01T10:00:00.000Z","updatedAt":"2024-05-01T10:00:00.000Z")";

TEST(FormModelsTest, FillViewFieldsAndOptions) {
  const ModelCodecs codecs = {
      {"FormFillViewResponse", roundTrip<FormFillViewResponse>()},
      {"FormFieldSchema", roundTrip<FormFieldSchema>()},
      {"FormFieldOption", roundTrip<FormFieldOption>()},
      {"GetFormFillViewApiResponse", roundTrip<GetFormFillViewApiResponse>()},
  };
  expectModelCases(
      codecs,
      {
          // The scope a view does not name, or names as null, reads and writes back as SELF.
          {"FormFillViewResponse", kView + "}", (kViewWritten + "}").c_str()},
          {"FormFillViewResponse", kView + R"(,"attendeeScope":null,"kind":null,"extra":[1]})",
           (kViewWritten + "}").c_str()},
          {"FormFillViewResponse", kView + R"(,"attendeeScope":"FAMILY","kind":"INTAKE"})",
           R"({"id":42,"kind":"INTAKE","title":"Camp","formVersionNo":3,"fields":[],"attendeeScope":"FAMILY"})"},
          // Every missing required key is named, in table order, even when an earlier key has a wrong type.
          {"FormFillViewResponse", R"({"id":"42","formVersionNo":3})", nullptr, "FormFillViewResponse",
           "title", "Required keys are missing: title, fields."},
          {"FormFillViewResponse", R"({"kind":"X"})", nullptr, "FormFillViewResponse", "id",
           "Required keys are missing: id, title, formVersionNo, fields."},
          // A required key present with null is a type mismatch under that key, not a missing key.
          {"FormFillViewResponse", kView + R"(,"title":null})", nullptr, "FormFillViewResponse", "title",
           "Expected a string, but got null."},
          {"FormFillViewResponse", kView + R"(,"id":42.9,"formVersionNo":3.0})",
           (kViewWritten + "}").c_str()},
          {"FormFillViewResponse", kView + R"(,"formVersionNo":"3"})", nullptr, "FormFillViewResponse",
           "formVersionNo", "Expected a number, but got a string."},
          // The server's prefill holds texts only.
          {"FormFillViewResponse", kView + R"(,"prefill":{"name":"Ann","age":30}})", nullptr,
           "FormFillViewResponse", "prefill", "Expected a string, but got a number."},
          {"FormFillViewResponse", kView + R"(,"prefill":{}})", (kViewWritten + R"(,"prefill":{}})").c_str()},
          // One option without `available` fails the whole view under the option's own class and key.
          {"FormFillViewResponse",
           kView + R"(,"fieldOptions":{"slot":[{"value":"a","label":"A","available":true},)"
                   R"({"value":"b","label":"B"}]}})",
           nullptr, "FormFieldOption", "available", "Required keys are missing: available."},
          {"FormFillViewResponse", kView + R"(,"fieldOptions":{"slot":null}})", nullptr,
           "FormFillViewResponse", "fieldOptions", "Expected an array, but got null."},
          {"FormFillViewResponse", kView + R"(,"mySubmission":{"id":1,"submittedAt":"soon"}})", nullptr,
           "FormFillViewResponseMySubmission", "submittedAt", "Invalid date format"},
          {"FormFillViewResponse", R"({"id":42,"title":"Camp","formVersionNo":3})", nullptr,
           "FormFillViewResponse", "fields", "Required keys are missing: fields."},
          // A field without `required` and `visibility` writes both back with their defaults, in table order.
          {"FormFieldSchema", kField, kFieldWritten.c_str()},
          {"FormFieldSchema",
           R"({"key":"k","type":"signature","label":"L","required":null,"visibility":null,)"
           R"("options":["a","b"],"help":"h"})",
           R"({"key":"k","type":"signature","label":"L","help":"h","required":false,"options":["a","b"],)"
           R"("visibility":"PUBLIC"})"},
          {"FormFieldSchema", R"({"key":"k","type":"text","label":"L","required":true,"visibility":"STAFF"})",
           R"({"key":"k","type":"text","label":"L","required":true,"visibility":"STAFF"})"},
          {"FormFieldSchema", R"({"key":"k","type":"text","label":"L","required":"yes"})", nullptr,
           "FormFieldSchema", "required", "Expected a boolean, but got a string."},
          {"FormFieldSchema", R"({"key":"k","type":"choice_single","label":"L","options":["a",null]})",
           nullptr, "FormFieldSchema", "options", "Expected a string, but got null."},
          // `seatsLow` has no default: absent stays absent and is not written.
          {"FormFieldOption", R"({"value":"a","label":"A","available":false,"seatsLow":null,"tags":[]})",
           R"({"value":"a","label":"A","available":false,"tags":[]})"},
          {"FormFieldOption", R"({"value":"a","label":"A","available":true,"people":[{"role":"Host"}]})",
           nullptr, "FormFieldOptionPerson", "name", "Required keys are missing: name."},
          {"GetFormFillViewApiResponse", R"({"success":true,"data":)" + kView + "}," + kFormMeta + "}",
           (R"({"success":true,"data":)" + kViewWritten + R"(},"error":{},"meta":{"requestId":"r1"}})")
               .c_str()},
          {"GetFormFillViewApiResponse",
           R"({"success":true,"data":)" + kView + R"(},"meta":{"requestId":"r1"}})", nullptr,
           "GetFormFillViewApiResponse", "error", "Required keys are missing: error."},
      });

  // The largest model of the member's side, every key set, reads and writes back byte for byte.
  const QByteArray full =
      R"({"id":42,"kind":"INTAKE","title":"Summer camp","description":"Three days","formVersionNo":3,)"
      R"("fields":[{"key":"name","type":"text","label":"Name","help":"As in the passport","required":true,)"
      R"("visibility":"PUBLIC","prefill":"PROFILE_NAME"},{"key":"track","type":"context_choice","label":"Track",)"
      R"("required":false,"options":["a","b"],"visibility":"STAFF"}],"attendeeScope":"FAMILY",)"
      R"("bannerUrl":"/media/banner.png","prefill":{"name":"Ann Lee"},)"
      R"("fieldOptions":{"track":[{"value":"a","label":"Hiking","note":"Boots","available":false,"seatsLeft":0,)"
      R"("seatsLow":true,"description":"Long walk","tags":["outdoor","day"],"people":[{"name":"Ivan",)"
      R"("role":"Guide","photoUrl":"https://cdn.example.com/i.jpg","bio":"Twenty years"},{"name":"Olga"}],)"
      R"("unavailableReason":"FULL"},{"value":"b","label":"Choir","available":true}]},)"
      R"("mySubmission":{"id":12,"submittedAt":"2024-05-01T10:00:00.123456Z"}})";
  const FormFillViewResponse view = FormFillViewResponse::fromJson(Json::parse(full));
  EXPECT_EQ(foundation::dumpJson(view.toJson()), full);
  // Read twice, with lists and maps set, the two compare and hash alike: equality is by value.
  const FormFillViewResponse again = FormFillViewResponse::fromJson(Json::parse(full));
  EXPECT_EQ(view, again);
  EXPECT_EQ(qHash(view), qHash(again));
  FormFillViewResponse changed = again;
  QList<FormFieldOption> options = *changed.fieldOptions->find(u"track"_s);
  options.first().people->last().role = u"Cook"_s;
  changed.fieldOptions->insert(u"track"_s, options);
  EXPECT_FALSE(view == changed);
}

TEST(FormModelsTest, SubmissionRequestAndReply) {
  const ModelCodecs codecs = {
      {"SubmitFormRequest", roundTrip<SubmitFormRequest>()},
      {"SubmitFormAttendee", roundTrip<SubmitFormAttendee>()},
      {"SubmitFormAttendeeChild", roundTrip<SubmitFormAttendeeChild>()},
      {"SubmitFormApiResponse", roundTrip<SubmitFormApiResponse>()},
      {"FormSubmissionResponse", roundTrip<FormSubmissionResponse>()},
      {"FormSubmissionFile", roundTrip<FormSubmissionFile>()},
  };
  expectModelCases(
      codecs,
      {
          {"SubmitFormRequest", "{}", "{}"},
          // Answers of every JSON kind are kept as given; a null answer is refused.
          {"SubmitFormRequest", R"({"answers":{"a":"x","b":2.5,"c":true,"d":["p","q"],"e":{"city":"Tver"}}})",
           R"({"answers":{"a":"x","b":2.5,"c":true,"d":["p","q"],"e":{"city":"Tver"}}})"},
          {"SubmitFormRequest", R"({"answers":{"a":"x","b":null}})", nullptr, "SubmitFormRequest", "answers",
           "Expected a value, but got null."},
          {"SubmitFormRequest",
           R"({"parentalConsent":{"version":"2","hash":"ab"},"attendees":[{"answers":{},"personId":7.0}]})",
           R"({"attendees":[{"personId":7,"answers":{}}],"parentalConsent":{"version":"2","hash":"ab"}})"},
          {"SubmitFormRequest", R"({"parentalConsent":{"version":"2"}})", nullptr,
           "SubmitFormRequestParentalConsent", "hash", "Required keys are missing: hash."},
          {"SubmitFormAttendee", R"({"personId":7})", nullptr, "SubmitFormAttendee", "answers",
           "Required keys are missing: answers."},
          // The child's sex matches its wire texts exactly; null and absent leave it empty.
          {"SubmitFormAttendeeChild", R"({"firstName":"Tim","sex":"male"})", nullptr,
           "SubmitFormAttendeeChild", "sex", "`male` is not one of the supported values: MALE, FEMALE"},
          {"SubmitFormAttendeeChild", R"({"firstName":"Tim","sex":null,"lastName":null})",
           R"({"firstName":"Tim"})"},
          {"SubmitFormAttendeeChild", R"({"sex":"FEMALE","firstName":"Ann","birthDate":"2015-03-04"})",
           R"({"firstName":"Ann","birthDate":"2015-03-04T00:00:00.000","sex":"FEMALE"})"},
          {"SubmitFormAttendee", R"({"answers":{},"child":{"lastName":"Lee"}})", nullptr,
           "SubmitFormAttendeeChild", "firstName", "Required keys are missing: firstName."},
          // The stored submission: answers of any kind, files by field key, a flag written only when held.
          {"FormSubmissionResponse", kSubmission + "}", (kSubmissionWritten + "}").c_str()},
          {"FormSubmissionResponse", kSubmission + R"(,"identityMismatch":false,"files":{"doc":[]}})",
           (kSubmissionWritten.substr(0, kSubmissionWritten.find(R"(,"createdAt")")) +
            R"(,"files":{"doc":[]},"identityMismatch":false,"createdAt":"2024-05-01T10:00:00.000Z",)"
            R"("updatedAt":"2024-05-01T10:00:00.000Z"})")
               .c_str()},
          {"FormSubmissionResponse", kSubmission + R"(,"status":"ARCHIVED_BY_STAFF"})",
           (kSubmissionWritten.substr(0, kSubmissionWritten.find("NEW")) + "ARCHIVED_BY_STAFF" +
            kSubmissionWritten.substr(kSubmissionWritten.find("NEW") + 3) + "}")
               .c_str()},
          {"FormSubmissionResponse", kSubmission + R"(,"answers":{"x":null}})", nullptr,
           "FormSubmissionResponse", "answers", "Expected a value, but got null."},
          {"FormSubmissionResponse", kSubmission + R"(,"answerLabels":{"x":1}})", nullptr,
           "FormSubmissionResponse", "answerLabels"},
          {"FormSubmissionResponse", kSubmission + R"(,"files":{"doc":[{"mediaUploadId":1}]}})", nullptr,
           "FormSubmissionFile", "deleted", "Required keys are missing: deleted."},
          {"FormSubmissionResponse", kSubmission + R"(,"updatedAt":"2024-05-01T13:00:00+03:00"})",
           (kSubmissionWritten.substr(0, kSubmissionWritten.find(R"(,"updatedAt")")) +
            R"(,"updatedAt":"2024-05-01T10:00:00.000Z"})")
               .c_str()},
          {"FormSubmissionFile", R"({"mediaUploadId":5,"deleted":true,"size":2048.0,"url":null})",
           R"({"mediaUploadId":5,"size":2048,"deleted":true})"},
          {"FormSubmissionFile", R"({"mediaUploadId":"5","deleted":true})", nullptr, "FormSubmissionFile",
           "mediaUploadId", "Expected a number, but got a string."},
          // The server stored the submission, but a reply it cannot read fails the whole envelope.
          {"SubmitFormApiResponse", R"({"success":true,"data":{"id":9,"formId":42},)" + kFormMeta + "}",
           nullptr, "FormSubmissionResponse", "formVersionNo",
           "Required keys are missing: formVersionNo, personId, status, answers, createdAt, updatedAt."},
      });

  // The largest submission model, every key set, reads and writes back byte for byte.
  const QByteArray full =
      R"({"id":9,"formId":42,"formVersionNo":3,"personId":7,"submittedByUserId":5,"submissionGroupId":77,)"
      R"("status":"IN_PROGRESS","answers":{"name":"Ann","age":12,"agree":true,"days":["SAT"],)"
      R"("city":{"name":"Tver","fiasId":"f1"}},"internalAnswers":{"note":"called back"},)"
      R"("files":{"passport":[{"mediaUploadId":5,"contentType":"image/png","size":2048,)"
      R"("url":"https://cdn.example.com/5","deleted":false},{"mediaUploadId":6,"deleted":true}]},)"
      R"("answerLabels":{"days":"Saturday"},"identityMismatch":true,"createdAt":"2024-05-01T10:00:00.000Z",)"
      R"("updatedAt":"2024-05-02T08:30:00.000"})";
  EXPECT_EQ(foundation::dumpJson(FormSubmissionResponse::fromJson(Json::parse(full)).toJson()), full);

  // A request built in code writes only what it holds: answers for the member alone, or attendees and
  // consent.
  SubmitFormRequest own;
  own.answers = StringMap<Json>{{u"name"_s, Json("Ann")}};
  EXPECT_EQ(foundation::dumpJson(own.toJson()), R"({"answers":{"name":"Ann"}})");
  SubmitFormRequest family;
  family.attendees =
      QList<SubmitFormAttendee>{{.personId = 7, .answers = {}}, {.personId = 8, .answers = {}}};
  family.parentalConsent = SubmitFormRequestParentalConsent{u"2"_s, u"ab"_s};
  EXPECT_EQ(foundation::dumpJson(family.toJson()),
            R"({"attendees":[{"personId":7,"answers":{}},{"personId":8,"answers":{}}],)"
            R"("parentalConsent":{"version":"2","hash":"ab"}})");
}

TEST(FormModelsTest, AvailableFormsAndMySubmissions) {
  const ModelCodecs codecs = {
      {"ListAvailableFormsApiResponse", roundTrip<ListAvailableFormsApiResponse>()},
      {"ListMyFormSubmissionsApiResponse", roundTrip<ListMyFormSubmissionsApiResponse>()},
      {"MyFormSubmissionResponse", roundTrip<MyFormSubmissionResponse>()},
  };
  const std::string mine =
      R"({"id":9,"formId":42,"formTitle":"Camp","formVersionNo":3,"personId":7,"status":"DONE",)"
      R"("answers":{"days":["SAT","SUN"],"city":{"name":"Tver"}},"createdAt":"2024-05-01T10:00:00",)"
      R"("updatedAt":"2024-05-01T10:00:00Z"})";
  const std::string pagination = R"("pagination":{"page":0,"size":20,"totalElements":1,"totalPages":1})";
  expectModelCases(
      codecs,
      {
          {"ListAvailableFormsApiResponse", R"({"success":true,"data":[],)" + kFormMeta + "}",
           R"({"success":true,"data":[],"error":{},"meta":{"requestId":"r1"}})"},
          {"ListAvailableFormsApiResponse", R"({"success":true,)" + kFormMeta + "}", nullptr,
           "ListAvailableFormsApiResponse", "data", "Required keys are missing: data."},
          {"ListAvailableFormsApiResponse",
           R"({"success":false,"data":[{"id":1,"title":"A","mySubmission":{"id":3,"submittedAt":)"
           R"("2024-05-01T10:00:00Z"}},{"id":2,"title":"B","kind":null}],"error":"boom","meta":{"requestId":"r1"}})",
           R"({"success":false,"data":[{"id":1,"title":"A","mySubmission":{"id":3,"submittedAt":)"
           R"("2024-05-01T10:00:00.000Z"}},{"id":2,"title":"B"}],"error":{},"meta":{"requestId":"r1"}})"},
          {"ListAvailableFormsApiResponse",
           R"({"success":true,"data":[{"id":1,"title":"A"},{"id":2,"title":"B","mySubmission":{"id":3}}],)" +
               kFormMeta + "}",
           nullptr, "MySubmissionBrief", "submittedAt", "Required keys are missing: submittedAt."},
          // A page needs its pagination, as an object.
          {"ListMyFormSubmissionsApiResponse", R"({"success":true,"data":[],)" + kFormMeta + "}", nullptr,
           "ListMyFormSubmissionsApiResponse", "pagination", "Required keys are missing: pagination."},
          {"ListMyFormSubmissionsApiResponse",
           R"({"success":true,"data":[],"pagination":null,)" + kFormMeta + "}", nullptr,
           "ListMyFormSubmissionsApiResponse", "pagination", "Expected an object, but got null."},
          {"ListMyFormSubmissionsApiResponse",
           R"({"success":true,"data":[)" + mine + "]," + pagination + "," + kFormMeta + "}",
           R"({"success":true,"data":[{"id":9,"formId":42,"formTitle":"Camp","formVersionNo":3,"personId":7,)"
           R"("status":"DONE","answers":{"days":["SAT","SUN"],"city":{"name":"Tver"}},)"
           R"("createdAt":"2024-05-01T10:00:00.000","updatedAt":"2024-05-01T10:00:00.000Z"}],"error":{},)"
           R"("meta":{"requestId":"r1"},"pagination":{"page":0,"size":20,"totalElements":1,"totalPages":1}})"},
          {"MyFormSubmissionResponse",
           R"({"id":9,"formId":42,"formTitle":"Camp","formVersionNo":3,"personId":7,)"
           R"("status":"DONE","answers":{"x":null},"createdAt":"2024-05-01",)"
           R"("updatedAt":"2024-05-01"})",
           nullptr, "MyFormSubmissionResponse", "answers", "Expected a value, but got null."},
      });
}

TEST(FormModelsTest, TextFormsOfModelsAndTheEnum) {
  const MySubmissionBrief brief{12, foundation::DateTime::parse(u"2024-05-01T10:00:00Z"_s)};
  EXPECT_EQ(brief.toString(), u"{id: 12, submittedAt: 2024-05-01T10:00:00.000Z}"_s);
  EXPECT_EQ(toString(SubmitFormAttendeeChildSexEnum::MALE), u"SubmitFormAttendeeChildSexEnum.MALE"_s);
  EXPECT_EQ(toString(SubmitFormAttendeeChildSexEnum::FEMALE), u"SubmitFormAttendeeChildSexEnum.FEMALE"_s);
}

// The public cards and form: the card's own key order, registration states kept as text, option maps.
const std::string kCard = R"({"id":12,"publicKey":"pk","title":"Camp","isSensitive":false)";
const std::string kPublicForm = R"({"id":12,"publicKey":"pk","title":"Camp","isSensitive":true,"fields":[])";

TEST(FormModelsTest, PublicFormsAndCards) {
  const ModelCodecs codecs = {
      {"PublicFormCardResponse", roundTrip<PublicFormCardResponse>()},
      {"PublicFormResponse", roundTrip<PublicFormResponse>()},
      {"ListPublicFormsApiResponse", roundTrip<ListPublicFormsApiResponse>()},
      {"GetPublicFormApiResponse", roundTrip<GetPublicFormApiResponse>()},
  };
  expectModelCases(
      codecs,
      {
          {"PublicFormCardResponse", kCard + R"(,"extra":1,"bannerUrl":"x.png"})", (kCard + "}").c_str()},
          {"PublicFormCardResponse", kCard + R"(,"id":12.9})", (kCard + "}").c_str()},
          {"PublicFormCardResponse", kCard + R"(,"isSensitive":null})", nullptr, "PublicFormCardResponse",
           "isSensitive", "Expected a boolean, but got null."},
          {"PublicFormCardResponse", R"({"id":12,"title":"Camp"})", nullptr, "PublicFormCardResponse",
           "publicKey", "Required keys are missing: publicKey, isSensitive."},
          // The card writes its nested models in its own order: event, own submission, registration.
          {"PublicFormCardResponse",
           kCard + R"(,"registration":{"state":"WAITLIST","seatsLow":true},)"
                   R"("mySubmission":{"id":3,"submittedAt":"2024-05-01T10:00:00Z"},)"
                   R"("eventBrief":{"title":"Camp","startsAt":"2024-06-01T09:00:00+03:00","venue":null}})",
           (kCard + R"(,"eventBrief":{"title":"Camp","startsAt":"2024-06-01T06:00:00.000Z"},)"
                    R"("mySubmission":{"id":3,"submittedAt":"2024-05-01T10:00:00.000Z"},)"
                    R"("registration":{"state":"WAITLIST","seatsLow":true}})")
               .c_str()},
          {"PublicFormCardResponse", kCard + R"(,"registration":{"opensAt":"2024-06-01"}})", nullptr,
           "PublicFormRegistrationState", "state", "Required keys are missing: state."},
          {"PublicFormCardResponse", kCard + R"(,"registration":{"state":"OPEN","seatsLow":"few"}})", nullptr,
           "PublicFormRegistrationState", "seatsLow", "Expected a boolean, but got a string."},
          {"PublicFormResponse", kPublicForm + "}", (kPublicForm + "}").c_str()},
          {"PublicFormResponse", kPublicForm + R"(,"fieldOptions":{}})",
           (kPublicForm + R"(,"fieldOptions":{}})").c_str()},
          {"PublicFormResponse", kPublicForm + R"(,"fieldOptions":{"slot":null}})", nullptr,
           "PublicFormResponse", "fieldOptions", "Expected an array, but got null."},
          {"PublicFormResponse", kPublicForm + R"(,"fieldOptions":{"slot":["a"]}})", nullptr,
           "PublicFormResponse", "fieldOptions", "Expected an object, but got a string."},
          {"PublicFormResponse", kPublicForm + R"(,"fields":[{"key":"k","label":"L"}]})", nullptr,
           "FormFieldSchema", "type", "Required keys are missing: type."},
          {"PublicFormResponse", kPublicForm + R"(,"fields":{}})", nullptr, "PublicFormResponse", "fields",
           "Expected an array, but got an object."},
          {"ListPublicFormsApiResponse", R"({"success":true,"data":[],)" + kFormMeta + "}",
           R"({"success":true,"data":[],"error":{},"meta":{"requestId":"r1"}})"},
          {"ListPublicFormsApiResponse", R"({"success":true,"data":[],"meta":{"requestId":"r1"}})", nullptr,
           "ListPublicFormsApiResponse", "error", "Required keys are missing: error."},
          {"ListPublicFormsApiResponse", R"({"success":true,"data":[12],)" + kFormMeta + "}", nullptr,
           "ListPublicFormsApiResponse", "data", "Expected an object, but got a number."},
          {"GetPublicFormApiResponse",
           R"({"success":true,"data":)" + kPublicForm + R"(},"error":"x","meta":{}})", nullptr, "ApiMeta",
           "requestId", "Required keys are missing: requestId."},
      });

  // The largest public model, every key set, reads and writes back byte for byte.
  const QByteArray full =
      R"({"id":12,"publicKey":"pk-12","kind":"INTAKE","title":"Camp","description":"Three days",)"
      R"("isSensitive":true,"bannerUrl":"/media/b.png","fields":[{"key":"track","type":"choice_single",)"
      R"("label":"Track","required":true,"visibility":"PUBLIC"}],"registration":{"state":"NOT_YET_OPEN",)"
      R"("opensAt":"2024-06-01T09:00:00.000Z","closesAt":"2024-06-20T18:00:00.000","seatsLow":false},)"
      R"("eventBrief":{"title":"Summer camp","posterSlug":"summer-camp","startsAt":"2024-07-01T06:00:00.000Z",)"
      R"("endsAt":"2024-07-03T15:00:00.000Z","timezone":"Europe/Moscow","venue":"Lake house"},)"
      R"("fieldOptions":{"track":[{"value":"a","label":"Hiking","available":true,"seatsLeft":4}]},)"
      R"("mySubmission":{"id":3,"submittedAt":"2024-05-01T10:00:00.000Z"}})";
  EXPECT_EQ(foundation::dumpJson(PublicFormResponse::fromJson(Json::parse(full)).toJson()), full);
}

TEST(FormModelsTest, PublicSubmissionModelsTheRegistryReaches) {
  const ModelCodecs codecs = {
      {"SubmitPublicFormRequest", roundTrip<SubmitPublicFormRequest>()},
      {"SubmitPublicFormApiResponse", roundTrip<SubmitPublicFormApiResponse>()},
  };
  const std::string reply = R"({"success":true,"data":{"submissionId":5.0,"membershipStatus":"CREATED",)"
                            R"("status":"NEW"},"meta":{"requestId":"r1"},"error":)";
  const char* replyWritten = R"({"success":true,"data":{"submissionId":5,"membershipStatus":"CREATED",)"
                             R"("status":"NEW"},"error":{},"meta":{"requestId":"r1"}})";
  expectModelCases(
      codecs,
      {
          {"SubmitPublicFormRequest", R"({"answers":{"a":1}})", R"({"answers":{"a":1}})"},
          {"SubmitPublicFormRequest", R"({"consents":[],"answers":{"a":[1,{"b":2}]}})",
           R"({"answers":{"a":[1,{"b":2}]},"consents":[]})"},
          {"SubmitPublicFormRequest", R"({"answers":{"a":null}})", nullptr, "SubmitPublicFormRequest",
           "answers", "Expected a value, but got null."},
          {"SubmitPublicFormRequest", R"({"consents":[]})", nullptr, "SubmitPublicFormRequest", "answers",
           "Required keys are missing: answers."},
          {"SubmitPublicFormRequest", R"({"answers":{},"consents":[{"kind":"TERMS","consentVersion":"1"}]})",
           nullptr, "JoinWorkspaceConsentItem", "consentHash", "Required keys are missing: consentHash."},
          // The envelope's error reads whatever it holds and writes back {}.
          {"SubmitPublicFormApiResponse", reply + "null}", replyWritten},
          {"SubmitPublicFormApiResponse", reply + R"({"code":"X"}})", replyWritten},
          {"SubmitPublicFormApiResponse", reply + R"("text"})", replyWritten},
          {"SubmitPublicFormApiResponse",
           R"({"success":true,"data":{"submissionId":5,"membershipStatus":"created","status":"NEW"},)" +
               kFormMeta + "}",
           nullptr, "SubmitPublicFormResponse", "membershipStatus",
           "`created` is not one of the supported values: CREATED, EXISTING"},
          {"SubmitPublicFormApiResponse",
           R"({"success":true,"data":{"submissionId":5,"membershipStatus":null,"status":"NEW"},)" +
               kFormMeta + "}",
           nullptr, "SubmitPublicFormResponse", "membershipStatus",
           "A value must be provided. Supported values: CREATED, EXISTING"},
      });
}

TEST(FormModelsTest, TheRegistryReadsEveryEnvelopeByName) {
  const std::string meta = R"(,"error":null,"meta":{"requestId":"r"})";
  const std::pair<const char*, std::string> byName[] = {
      {"GetFormFillViewApiResponse", R"({"success":true,"data":)" + kView + "}" + meta + "}"},
      {"SubmitFormApiResponse", R"({"success":true,"data":)" + kSubmission + "}" + meta + "}"},
      {"ListAvailableFormsApiResponse", R"({"success":true,"data":[])" + meta + "}"},
      {"ListMyFormSubmissionsApiResponse",
       R"({"success":true,"data":[],"pagination":{"page":0,"size":20,"totalElements":0,"totalPages":0})" +
           meta + "}"},
      {"ListPublicFormsApiResponse", R"({"success":true,"data":[])" + meta + "}"},
      {"GetPublicFormApiResponse", R"({"success":true,"data":)" + kPublicForm + "}" + meta + "}"},
      {"SubmitPublicFormApiResponse",
       R"({"success":true,"data":{"submissionId":1,"membershipStatus":"EXISTING","status":"NEW"})" + meta +
           "}"},
      {"FormFieldSchema", kField},
      {"MySubmissionBrief", R"({"id":1,"submittedAt":"2024-05-01"})"},
  };
  for (const auto& [name, json] : byName) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(deserialize(Json::parse(json), QString::fromUtf8(name)).has_value());
  }
  const auto page = deserialize<ListMyFormSubmissionsApiResponse>(Json::parse(byName[3].second),
                                                                  u"ListMyFormSubmissionsApiResponse"_s);
  EXPECT_EQ(page.pagination.size, 20);
  const auto fields =
      deserialize<QList<FormFieldSchema>>(Json::parse("[" + kField + "]"), u"List<FormFieldSchema>"_s);
  ASSERT_EQ(fields.size(), 1);
  EXPECT_EQ(fields[0].required_, std::optional(false));
}

}  // namespace
}  // namespace halvoren::api
