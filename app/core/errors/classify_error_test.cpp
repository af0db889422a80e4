#include "app/core/errors/classify_error.h"
#include "app/core/errors/permission_denied_exception.h"
#include "app/core/errors/rate_limit_exception.h"
#include "app/core/errors/token_reuse_exception.h"
#include "foundation/json/json.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::HttpErrorKind;
using foundation::HttpException;
using foundation::HttpResponse;
using foundation::Json;

struct Reply {
  int status;
  std::optional<Json> body;
  foundation::HttpHeaders headers;
};

std::exception_ptr httpError(HttpErrorKind kind, std::optional<Reply> reply = std::nullopt) {
  auto request = std::make_shared<foundation::RequestOptions>();
  std::optional<HttpResponse> response;
  if (reply) {
    response = HttpResponse{};
    response->statusCode = reply->status;
    response->requestOptions = request;
    response->headers = reply->headers;
    if (reply->body) response->data = foundation::ResponseData(*reply->body);
  }
  return std::make_exception_ptr(HttpException(kind, request, response));
}

std::exception_ptr bad(int status, const char* body, foundation::HttpHeaders headers = {}) {
  return httpError(HttpErrorKind::badResponse,
                   Reply{status, body ? std::optional(Json::parse(body)) : std::nullopt, std::move(headers)});
}

TEST(ClassifyErrorTest, FailuresMapToTheirUiKind) {
  const foundation::HttpHeaders requestIdHeader{{u"X-Request-Id"_s, u"req-h"_s}};
  const struct {
    const char* name;
    std::exception_ptr error;
    UiError expected;
  } cases[] = {
      {"422 validation without message", bad(422, R"({"error":{"code":"VALIDATION.FAILED"}})"),
       FieldUiError{u"Validation failed"_s}},
      {"500 validation", bad(500, R"({"error":{"code":"VALIDATION.FAILED","message":"Bad name"}})"),
       FieldUiError{u"Bad name"_s}},
      {"404 with code and message", bad(404, R"({"error":{"code":"GROUP.NOT_FOUND","message":"No group"}})"),
       InlineUiError{u"GROUP.NOT_FOUND"_s, u"No group"_s, std::nullopt}},
      {"404 with code only", bad(404, R"({"error":{"code":"GROUP.NOT_FOUND"}})"),
       InlineUiError{u"GROUP.NOT_FOUND"_s, u"Request failed"_s, std::nullopt}},
      {"404 without body", bad(404, nullptr, requestIdHeader),
       UnexpectedUiError{std::nullopt, u"req-h"_s, u"Unexpected response shape (HTTP 404)"_s}},
      {"403 without code", bad(403, R"({"error":{"message":"nope"}})"),
       UnexpectedUiError{std::nullopt, std::nullopt, u"nope"_s}},
      {"403 with code", bad(403, R"({"error":{"code":"GROUP.NOT_ADMIN"}})"),
       PermissionUiError{u"Forbidden"_s}},
      {"502 code without message",
       bad(502, R"({"error":{"code":"SYSTEM.UPSTREAM"},"meta":{"requestId":"r-1"}})"),
       UnexpectedUiError{u"SYSTEM.UPSTREAM"_s, u"r-1"_s, std::nullopt}},
      {"429 with retry-after",
       bad(429, R"({"error":{"code":"INTRO.RATE_LIMIT"}})", {{u"Retry-After"_s, u"30"_s}}),
       InlineUiError{u"INTRO.RATE_LIMIT"_s, u"Too many requests"_s, 30s}},
      {"429 without retry-after", bad(429, R"({"error":{"code":"INTRO.RATE_LIMIT","message":"Wait"}})"),
       InlineUiError{u"INTRO.RATE_LIMIT"_s, u"Wait"_s, 120s}},
      {"empty meta requestId",
       bad(500, R"({"error":{"code":"X.Y"},"meta":{"requestId":""}})", requestIdHeader),
       UnexpectedUiError{u"X.Y"_s, u"req-h"_s, std::nullopt}},
      {"maintenance before status rules", bad(503, R"({"error":{"code":"SYSTEM.MAINTENANCE"}})"),
       MaintenanceUiError{}},
      {"update required", bad(400, R"({"error":{"code":"SYSTEM.UPDATE_REQUIRED"}})"),
       UpdateRequiredUiError{}},
      {"connection error", httpError(HttpErrorKind::connectionError), NetworkUiError{}},
      {"receive timeout", httpError(HttpErrorKind::receiveTimeout), NetworkUiError{}},
      {"bad certificate", httpError(HttpErrorKind::badCertificate), NetworkUiError{}},
      {"cancel", httpError(HttpErrorKind::cancel), CancelledUiError{}},
      {"bad response without reply", httpError(HttpErrorKind::badResponse), NetworkUiError{}},
      {"rate limit exception",
       std::make_exception_ptr(RateLimitException(std::nullopt, std::nullopt,
                                                  HttpException(HttpErrorKind::badResponse, nullptr))),
       InlineUiError{u"RATE_LIMIT.EXCEEDED"_s, u"Too many requests"_s, std::nullopt}},
      {"permission exception",
       std::make_exception_ptr(PermissionDeniedException(std::nullopt, u"Admins only"_s,
                                                         HttpException(HttpErrorKind::badResponse, nullptr))),
       PermissionUiError{u"Admins only"_s}},
      {"token reuse falls back to its text", std::make_exception_ptr(TokenReuseException(std::nullopt)),
       UnexpectedUiError{std::nullopt, std::nullopt, u"TokenReuseException: refresh token reuse detected"_s}},
      {"json parse failure", std::make_exception_ptr(foundation::JsonParseError(u"at 3"_s)),
       UnexpectedUiError{std::nullopt, std::nullopt, u"Response parse failure"_s}},
      {"plain std exception", std::make_exception_ptr(std::runtime_error("boom")),
       UnexpectedUiError{std::nullopt, std::nullopt, u"boom"_s}},
  };
  for (const auto& c : cases) EXPECT_EQ(classifyError(c.error), c.expected) << qPrintable(c.name);
}

TEST(ClassifyErrorTest, OwnParsingFailureAndUiErrorPassThrough) {
  std::exception_ptr parseFailure;
  try {
    foundation::parseJson("{not json");
  } catch (...) {
    parseFailure = std::current_exception();
  }
  ASSERT_TRUE(parseFailure);
  EXPECT_EQ(classifyError(parseFailure),
            UiError(UnexpectedUiError{std::nullopt, std::nullopt, u"Response parse failure"_s}));
  const UiError given = PermissionUiError{u"x"_s};
  EXPECT_EQ(classifyError(given), given);
}

}  // namespace
}  // namespace halvoren
