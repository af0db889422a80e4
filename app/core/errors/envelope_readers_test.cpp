#include "app/core/errors/envelope_readers.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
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
      {"envelope", jsonReply(R"({"error":{"code":"GROUP.NOT_FOUND","message":"Gone"}})"),
       u"GROUP.NOT_FOUND"_s, u"Gone"_s},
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
  EXPECT_EQ(
      extractErrorPayloadString(jsonReply(R"({"error":{"payload":{"reason":"GLOBAL_CAP"}}})"), u"reason"_s),
      std::optional(u"GLOBAL_CAP"_s));
  EXPECT_EQ(extractErrorPayloadKind(jsonReply(R"({"error":{"code":"A.B"}})")), std::nullopt);
  EXPECT_EQ(extractErrorPayloadKind(jsonReply(R"({"error":{"payload":{"kind":3}}})")), std::nullopt);
  EXPECT_EQ(extractErrorPayloadKind(jsonReply(R"({"error":{"payload":"kind"}})")), std::nullopt);
}

}  // namespace
}  // namespace halvoren
