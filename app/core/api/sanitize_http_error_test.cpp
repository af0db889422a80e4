#include "app/core/api/sanitize_http_error.h"

#include "foundation/json/json.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::HttpErrorKind;
using foundation::HttpException;
using foundation::HttpResponse;
using foundation::Json;

HttpResponse jsonReply(const char* body) {
  HttpResponse reply;
  reply.statusCode = 400;
  reply.data = foundation::ResponseData(Json::parse(body));
  return reply;
}

TEST(SanitizeHttpErrorTest, RemovesAuthorizationEverywhereAndKeepsTheReply) {
  auto request = std::make_shared<foundation::RequestOptions>();
  request->headers.set(u"authorization"_s, u"Bearer tok"_s);
  request->headers.set(u"X-App-Platform"_s, u"DESKTOP"_s);
  HttpResponse reply = jsonReply(R"({"error":{"code":"X.DENIED"}})");
  reply.statusCode = 403;
  reply.requestOptions = request;
  reply.headers.set(u"Authorization"_s, u"echo"_s);
  reply.headers.set(u"x-request-id"_s, u"r1"_s);
  const HttpException incoming(HttpErrorKind::badResponse, request, reply, nullptr, u"forbidden"_s);

  const HttpException sanitized = sanitizeHttpError(incoming);
  EXPECT_FALSE(incoming.requestOptions()->headers.contains(u"Authorization"_s));
  EXPECT_EQ(sanitized.requestOptions(), request);
  EXPECT_TRUE(request->headers.contains(u"X-App-Platform"_s));
  ASSERT_TRUE(sanitized.response());
  EXPECT_EQ(sanitized.response()->statusCode, 403);
  EXPECT_EQ(sanitized.response()->data, reply.data);
  EXPECT_FALSE(sanitized.response()->headers.contains(u"authorization"_s));
  EXPECT_EQ(sanitized.response()->headers.value(u"X-Request-Id"_s), std::optional(u"r1"_s));
  EXPECT_EQ(sanitized.message(), u"forbidden"_s);
  EXPECT_EQ(sanitized.kind(), HttpErrorKind::badResponse);
}

TEST(SanitizeHttpErrorTest, ErrorWithoutReplyIsReturnedButLosesItsToken) {
  auto request = std::make_shared<foundation::RequestOptions>();
  request->headers.set(u"Authorization"_s, u"Bearer tok"_s);
  const HttpException incoming(HttpErrorKind::connectionError, request, std::nullopt, nullptr, u"down"_s);
  const HttpException result = sanitizeHttpError(incoming);
  EXPECT_EQ(result.requestOptions(), incoming.requestOptions());
  EXPECT_EQ(result.kind(), HttpErrorKind::connectionError);
  EXPECT_FALSE(result.response());
  EXPECT_FALSE(request->headers.contains(u"Authorization"_s));
}

}  // namespace
}  // namespace halvoren
