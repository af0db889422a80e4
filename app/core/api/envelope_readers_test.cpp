#include "app/core/api/envelope_readers.h"
#include "app/core/api/sanitize_http_error.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::HttpErrorKind;
using foundation::HttpException;
using foundation::HttpResponse;
using foundation::Json;

HttpResponse replyWith(std::optional<foundation::ResponseData> data) {
  HttpResponse reply;
  reply.statusCode = 400;
  if (data) reply.data = *data;
  return reply;
}

HttpResponse jsonReply(const char* body) { return replyWith(foundation::ResponseData(Json::parse(body))); }

TEST(EnvelopeReadersTest, CodeAndMessageOnlyFromTheExpectedShape) {
  const struct {
    const char* name;
    HttpResponse reply;
    std::optional<QString> code;
    std::optional<QString> message;
  } cases[] = {
      {"envelope", jsonReply(R"({"error":{"code":"GROUP.NOT_FOUND","message":"Gone"}})"), u"GROUP.NOT_FOUND"_s, u"Gone"_s},
      {"numeric code", jsonReply(R"({"error":{"code":42,"message":"Gone"}})"), std::nullopt, u"Gone"_s},
      {"error is text", jsonReply(R"({"error":"GROUP.NOT_FOUND"})"), std::nullopt, std::nullopt},
      {"body is list", jsonReply(R"([{"error":{"code":"A.B"}}])"), std::nullopt, std::nullopt},
      {"plain text body", replyWith(foundation::ResponseData(u"Bad gateway"_s)), std::nullopt, std::nullopt},
      {"no body", replyWith(std::nullopt), std::nullopt, std::nullopt},
      {"null code", jsonReply(R"({"error":{"code":null}})"), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(extractErrorCode(c.reply), c.code) << qPrintable(c.name);
    EXPECT_EQ(extractErrorMessage(c.reply), c.message) << qPrintable(c.name);
  }
}

TEST(EnvelopeReadersTest, PayloadKind) {
  EXPECT_EQ(extractErrorPayloadKind(jsonReply(R"({"error":{"code":"A.B","payload":{"kind":"pair"}}})")),
            std::optional(u"pair"_s));
  EXPECT_EQ(extractErrorPayloadString(jsonReply(R"({"error":{"payload":{"reason":"GLOBAL_CAP"}}})"), u"reason"_s),
            std::optional(u"GLOBAL_CAP"_s));
  EXPECT_EQ(extractErrorPayloadKind(jsonReply(R"({"error":{"code":"A.B"}})")), std::nullopt);
  EXPECT_EQ(extractErrorPayloadKind(jsonReply(R"({"error":{"payload":{"kind":3}}})")), std::nullopt);
  EXPECT_EQ(extractErrorPayloadKind(jsonReply(R"({"error":{"payload":"kind"}})")), std::nullopt);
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
