// The requests of the member and public forms API classes against the fake transport: integer and text path
// parameters (a text stays one segment), the page query, the submit body, the declared security, and replies
// read into their envelopes or turned into the client's unknown-kind failure that keeps the reply.
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/http_testing.h"
#include "halvoren_api/api/forms_api.h"
#include "halvoren_api/api/forms_public_api.h"
#include "halvoren_api/src/api/api_call.h"
#include "halvoren_api/src/api/api_testing.h"
#include "halvoren_api/src/model/model_decode_error.h"

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::HttpException;
using foundation::Json;
using foundation::testing::httpFailure;
using foundation::testing::runTask;

class FormApisTest : public testing::ApiTest {
 protected:
  FormsApi forms{client};
  FormsPublicApi publicForms{client};
};

TEST_F(FormApisTest, BuildsEachRequestAsItsOperationDeclares) {
  struct Case {
    const char* what;
    std::function<void()> send;
    const char* method;
    const char* url;
    std::optional<QByteArray> body;        // none: no body and no content type
    const char* idempotencyKey = nullptr;  // a submission carries its attempt's key; a read none
  };
  SubmitFormRequest own;
  own.answers = StringMap<Json>{{u"name"_s, Json("Ann")}, {u"days"_s, Json::array({"SAT", "SUN"})}};
  SubmitFormRequest family;
  family.attendees = QList<SubmitFormAttendee>{{.personId = 7, .answers = {{u"size"_s, Json("M")}}}};
  family.parentalConsent = SubmitFormRequestParentalConsent{u"3"_s, u"9f"_s};
  const QString root = u"https://api.example.com/api/v1"_s;
  const Case cases[] = {
      {"available forms", [&] { runTask(clock, forms.listAvailableForms()); }, "GET", "/forms/available",
       std::nullopt},
      {"fill view by the form's id", [&] { runTask(clock, forms.getFormFillView(42)); }, "GET",
       "/forms/42/fill-view", std::nullopt},
      {"answers for the member alone", [&] { runTask(clock, forms.submitForm(42, u"a-1"_s, own)); }, "POST",
       "/forms/42/submissions", QByteArray(R"({"answers":{"name":"Ann","days":["SAT","SUN"]}})"), "a-1"},
      {"attendees with parental consent, no top-level answers",
       [&] { runTask(clock, forms.submitForm(42, u"a-2"_s, family)); }, "POST", "/forms/42/submissions",
       QByteArray(
           R"({"attendees":[{"personId":7,"answers":{"size":"M"}}],"parentalConsent":{"version":"3","hash":"9f"}})"),
       "a-2"},
      {"an empty request is an empty object", [&] { runTask(clock, forms.submitForm(42, u"a-3"_s, {})); },
       "POST", "/forms/42/submissions", QByteArray("{}"), "a-3"},
      {"first page: page then size", [&] { runTask(clock, forms.listMyFormSubmissions(0, 20)); }, "GET",
       "/forms/submissions/my?page=0&size=20", std::nullopt},
      {"public list by slug", [&] { runTask(clock, publicForms.listPublicForms(u"grace-church"_s)); }, "GET",
       "/public/workspaces/grace-church/forms", std::nullopt},
      {"a slug with a slash, a query and a fragment stays one segment",
       [&] { runTask(clock, publicForms.listPublicForms(u"a/b?c#d e"_s)); }, "GET",
       "/public/workspaces/a%2Fb%3Fc%23d%20e/forms", std::nullopt},
      {"public form by its decimal reference",
       [&] { runTask(clock, publicForms.getPublicForm(u"grace-church"_s, u"12"_s)); }, "GET",
       "/public/workspaces/grace-church/forms/12", std::nullopt},
      {"both text segments encoded",
       [&] { runTask(clock, publicForms.getPublicForm(u"Церковь"_s, u"../12"_s)); }, "GET",
       "/public/workspaces/%D0%A6%D0%B5%D1%80%D0%BA%D0%BE%D0%B2%D1%8C/forms/..%2F12", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    replyEmpty();
    c.send();
    expectLastRequest(QByteArray(c.method), (root + QString::fromUtf8(c.url)).toUtf8(), c.body);
    const auto& sent = lastRequest();
    EXPECT_EQ(sent.headers.value(u"Idempotency-Key"_s),
              c.idempotencyKey ? std::optional(QString::fromLatin1(c.idempotencyKey)) : std::nullopt);
  }
}

TEST_F(FormApisTest, MemberOperationsDeclareKeyAndBearerAndPublicOnesNothing) {
  const auto& protectedList = ApiCall::securityList(ApiCall::Security::apiKeyAndBearer);
  transport->enqueue(FakeReply::bytes(200, {}));
  EXPECT_EQ(security(runTask(clock, forms.listAvailableForms())), protectedList);
  transport->enqueue(FakeReply::bytes(200, {}));
  EXPECT_EQ(security(runTask(clock, forms.submitForm(1, u"k"_s, {}))), protectedList);
  transport->enqueue(FakeReply::bytes(200, {}));
  EXPECT_EQ(security(runTask(clock, publicForms.listPublicForms(u"grace"_s))), ApiCall::SecurityList{});
  transport->enqueue(FakeReply::bytes(200, {}));
  EXPECT_EQ(security(runTask(clock, publicForms.getPublicForm(u"grace"_s, u"1"_s))), ApiCall::SecurityList{});
}

TEST_F(FormApisTest, RepliesAreReadIntoTheirEnvelopes) {
  const Json view = {{"id", 42},
                     {"title", "Camp"},
                     {"formVersionNo", 3},
                     {"fields", Json::array({{{"key", "name"}, {"type", "text"}, {"label", "Name"}}})}};
  transport->enqueue(FakeReply::json(200, envelope(view)).withHeader(u"X-Request-Id"_s, u"r1"_s));
  const auto read = runTask(clock, forms.getFormFillView(42));
  ASSERT_TRUE(read.data);
  EXPECT_EQ(read.statusCode, 200);
  EXPECT_EQ(read.headers.value(u"x-request-id"_s), std::optional(u"r1"_s));
  EXPECT_EQ(read.data->data.attendeeScope, std::optional(u"SELF"_s));
  ASSERT_EQ(read.data->data.fields.size(), 1);
  EXPECT_EQ(read.data->data.fields[0].required_, std::optional(false));

  const Json page = {{"success", true},
                     {"data", Json::array()},
                     {"error", nullptr},
                     {"meta", {{"requestId", "r2"}}},
                     {"pagination", {{"page", 1}, {"size", 20}, {"totalElements", 21}, {"totalPages", 2}}}};
  transport->enqueue(FakeReply::json(200, page));
  EXPECT_EQ(runTask(clock, forms.listMyFormSubmissions(1, 20)).data->pagination.totalPages, 2);

  // An empty body, or the body null, is a reply without data and no failure.
  transport->enqueue(FakeReply::bytes(204, {}));
  const auto empty = runTask(clock, publicForms.listPublicForms(u"grace"_s));
  EXPECT_FALSE(empty.data);
  EXPECT_EQ(empty.statusCode, 204);
  transport->enqueue(FakeReply::json(200, Json(nullptr)));
  EXPECT_FALSE(runTask(clock, forms.listAvailableForms()).data);
}

TEST_F(FormApisTest, AnUnreadableReplyFailsAsUnknownAndKeepsTheReply) {
  struct Case {
    const char* what;
    FakeReply reply;
    std::function<std::optional<HttpException>()> call;
    const char* className;  // of the decode failure, or null when the body is no JSON object
    const char* key;
  };
  const auto available = [&] { return httpFailure(clock, forms.listAvailableForms()); };
  Json withoutMeta = envelope(Json::array());
  withoutMeta.erase("meta");
  Json badOption = envelope({{"id", 42},
                             {"title", "Camp"},
                             {"formVersionNo", 3},
                             {"fields", Json::array()},
                             {"fieldOptions", {{"slot", Json::array({{{"value", "a"}, {"label", "A"}}})}}}});
  const Case cases[] = {
      {"an array", FakeReply::json(200, Json::array({1})), available, nullptr, nullptr},
      {"text of another content type", FakeReply::text(200, u"<html>ok</html>"_s, u"text/html"_s), available,
       nullptr, nullptr},
      {"an envelope without meta", FakeReply::json(200, withoutMeta), available,
       "ListAvailableFormsApiResponse", "meta"},
      {"one option without its availability", FakeReply::json(200, badOption),
       [&] { return httpFailure(clock, forms.getFormFillView(42)); }, "FormFieldOption", "available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport->enqueue(c.reply);
    const auto failure = c.call();
    if (c.className) {
      EXPECT_EQ(decodeFault(failure), u"%1.%2"_s.arg(QLatin1String(c.className), QLatin1String(c.key)));
      continue;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), HttpErrorKind::unknown);
    ASSERT_TRUE(failure->response());
    EXPECT_EQ(failure->response()->statusCode, 200);
  }

  // A refusal passes as the client's own failure; the envelope is never read.
  transport->enqueue(FakeReply::json(404, {{"error", {{"code", "FORMS.FORM_NOT_FOUND"}}}}));
  const auto refused = httpFailure(clock, publicForms.getPublicForm(u"grace"_s, u"9"_s));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind(), HttpErrorKind::badResponse);
}

}  // namespace
}  // namespace halvoren::api
