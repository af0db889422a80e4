// How a failed exchange becomes the forms' failures: the member side's code table behind the 401 rule and
// before the 403 one, the public side's rate limit with its wait, refusals the interceptors wrapped, and an
// exchange that never reached the server.
#include "app/features/forms/data/forms_http_failure.h"

#include "app/core/errors/permission_denied_exception.h"
#include "app/core/errors/rate_limit_exception.h"

#include "foundation/json/json.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::HttpErrorKind;
using foundation::HttpException;
using foundation::Json;
using namespace Qt::StringLiterals;

HttpException formsRefusal(int status, std::optional<const char*> code,
                           std::optional<const char*> message = "refused",
                           std::optional<QString> retryAfter = std::nullopt) {
  foundation::HttpResponse reply;
  reply.statusCode = status;
  if (code || message) {
    Json error = Json::object();
    if (code) error["code"] = *code;
    if (message) error["message"] = *message;
    reply.data = foundation::ResponseData(Json{{"success", false}, {"data", nullptr}, {"error", error}});
  }
  if (retryAfter) reply.headers.add(u"retry-after"_s, *retryAfter);
  auto options = std::make_shared<foundation::RequestOptions>();
  return HttpException(HttpErrorKind::badResponse, options, reply, nullptr, u"status %1"_s.arg(status));
}

TEST(FormsHttpFailureTest, MemberRefusalsMapByStatusThenCode) {
  const struct {
    int status;
    std::optional<const char*> code;
    FormsErrorReason reason;
  } cases[] = {
      {401, "FORMS.FORM_NOT_FOUND", FormsErrorReason::unauthorized},
      {404, "FORMS.FORM_NOT_FOUND", FormsErrorReason::notFound},
      {409, "FORMS.FORM_NOT_PUBLISHED", FormsErrorReason::notPublished},
      {400, "FORMS.ANSWERS_INVALID", FormsErrorReason::answersInvalid},
      {409, "EVENTS.EVENT_REGISTRATION_CLOSED", FormsErrorReason::registrationClosed},
      {409, "EVENTS.EVENT_REGISTRATION_FULL", FormsErrorReason::registrationFull},
      {409, "FORMS.CONTEXT_OPTION_UNAVAILABLE", FormsErrorReason::contextOptionUnavailable},
      {409, "EVENTS.SESSION_FULL", FormsErrorReason::contextOptionUnavailable},
      {403, "CONSENT.STALE_VERSION", FormsErrorReason::staleConsent},
      {403, std::nullopt, FormsErrorReason::forbidden},
      {403, "FORMS.MODULE_DISABLED", FormsErrorReason::forbidden},
      {429, "RATE.LIMITED", FormsErrorReason::unknown},
      {404, std::nullopt, FormsErrorReason::unknown},
      {500, "forms.form_not_found", FormsErrorReason::unknown},
  };
  for (const auto& c : cases) {
    const FormsException e = mapFormsHttpFailure(formsRefusal(c.status, c.code));
    EXPECT_EQ(e.reason(), c.reason) << c.status << " " << c.code.value_or("(none)");
    EXPECT_EQ(e.message(), u"refused"_s);
    ASSERT_TRUE(e.cause().has_value());
    EXPECT_EQ(e.cause()->response()->statusCode, c.status);
  }
}

TEST(FormsHttpFailureTest, AnEmptyServerErrorHasNoMessage) {
  const FormsException e = mapFormsHttpFailure(formsRefusal(500, std::nullopt, std::nullopt));
  EXPECT_EQ(e.reason(), FormsErrorReason::unknown);
  EXPECT_FALSE(e.message().has_value());
  EXPECT_TRUE(e.toString().endsWith(u"): "_s));
}

// The transport's words ("Connection refused") are no message to show: the screens say to check the
// connection in the app's language.
TEST(FormsHttpFailureTest, NoReplyCarriesNoMessageOnlyItsCause) {
  const HttpException offline(HttpErrorKind::connectionError, std::make_shared<foundation::RequestOptions>(),
                              std::nullopt, nullptr, u"Connection refused"_s);
  const FormsException member = mapFormsHttpFailure(offline);
  EXPECT_EQ(member.reason(), FormsErrorReason::unknown);
  EXPECT_EQ(member.message(), std::nullopt);
  EXPECT_TRUE(member.cause().has_value());
  const PublicFormException visitor = mapPublicFormHttpFailure(offline);
  EXPECT_EQ(visitor.reason(), PublicFormErrorReason::unknown);
  EXPECT_EQ(visitor.message(), std::nullopt);
}

TEST(FormsHttpFailureTest, WrappedRefusalsAreReadFromTheReplyInside) {
  const HttpException stale = formsRefusal(403, "CONSENT.STALE_VERSION", std::nullopt);
  const HttpException wrapped(HttpErrorKind::unknown, stale.requestOptions(), std::nullopt,
                              std::make_exception_ptr(PermissionDeniedException(u"CONSENT.STALE_VERSION"_s,
                                                                                u"newer version"_s, stale)));
  const FormsException e = mapFormsHttpFailure(wrapped);
  EXPECT_EQ(e.reason(), FormsErrorReason::staleConsent);
  EXPECT_EQ(e.message(), u"newer version"_s) << "the wrapper's message when the reply has none";
  EXPECT_EQ(e.cause()->response()->statusCode, 403);

  const HttpException gone = formsRefusal(403, "WORKSPACE.NOT_PUBLIC");
  const HttpException goneWrapped(
      HttpErrorKind::unknown, gone.requestOptions(), std::nullopt,
      std::make_exception_ptr(PermissionDeniedException(u"WORKSPACE.NOT_PUBLIC"_s, std::nullopt, gone)));
  EXPECT_EQ(mapPublicFormHttpFailure(goneWrapped).reason(), PublicFormErrorReason::showcaseGone);
}

TEST(FormsHttpFailureTest, PublicRefusalsAndTheWaitAfterARateLimit) {
  const struct {
    HttpException failure;
    PublicFormErrorReason reason;
    std::optional<std::chrono::seconds> retryAfter;
  } cases[] = {
      {formsRefusal(429, std::nullopt, "slow down", u"300"_s), PublicFormErrorReason::rateLimited,
       std::chrono::seconds(300)},
      {formsRefusal(429, std::nullopt, "slow down", u"0"_s), PublicFormErrorReason::rateLimited,
       std::nullopt},
      {formsRefusal(429, std::nullopt), PublicFormErrorReason::rateLimited, std::nullopt},
      {formsRefusal(404, "FORMS.FORM_NOT_FOUND"), PublicFormErrorReason::formNotFound, std::nullopt},
      {formsRefusal(404, std::nullopt), PublicFormErrorReason::unknown, std::nullopt},
      {formsRefusal(403, "WORKSPACE.NOT_PUBLIC"), PublicFormErrorReason::showcaseGone, std::nullopt},
  };
  for (const auto& c : cases) {
    const PublicFormException e = mapPublicFormHttpFailure(c.failure);
    EXPECT_EQ(e.reason(), c.reason) << c.failure.response()->statusCode.value_or(0);
    EXPECT_EQ(e.retryAfter(), c.retryAfter);
  }
  const HttpException limited = formsRefusal(429, std::nullopt, std::nullopt, u"30"_s);
  const HttpException limitedWrapped(
      HttpErrorKind::unknown, limited.requestOptions(), std::nullopt,
      std::make_exception_ptr(RateLimitException(std::chrono::seconds(30), u"wait"_s, limited)));
  const PublicFormException e = mapPublicFormHttpFailure(limitedWrapped);
  EXPECT_EQ(e.reason(), PublicFormErrorReason::rateLimited);
  EXPECT_EQ(e.retryAfter(), std::chrono::seconds(30));
  EXPECT_EQ(e.message(), u"wait"_s);
}

}  // namespace
}  // namespace halvoren
