// The one rule for the words of a failed request: a server's message as it came, the connection text for a
// failure without a reply, the screen's own text otherwise; and what a mapper keeps when no reply came.
#include "app/core/errors/failure_text.h"

#include "foundation/json/json.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::HttpErrorKind;
using foundation::HttpException;

HttpException failureOf(HttpErrorKind kind, std::optional<int> status = std::nullopt,
                        const QString& what = QString()) {
  auto request = std::make_shared<foundation::RequestOptions>();
  std::optional<foundation::HttpResponse> reply;
  if (status) {
    reply = foundation::HttpResponse{};
    reply->statusCode = *status;
    reply->requestOptions = request;
  }
  return HttpException(kind, request, reply, {}, what);
}

TEST(FailureTextTest, ServerWordsAsTheyCameConnectionTextWithoutAReplyElseTheScreensOwn) {
  const struct {
    const char* what;
    std::optional<HttpException> cause;
    std::optional<QString> message;
    QString expected;
  } cases[] = {
      {"refused connection", failureOf(HttpErrorKind::connectionError, std::nullopt, u"Connection refused"_s),
       std::nullopt, u"connection"_s},
      {"no data in time", failureOf(HttpErrorKind::receiveTimeout), std::nullopt, u"connection"_s},
      {"connect time-out", failureOf(HttpErrorKind::connectionTimeout), std::nullopt, u"connection"_s},
      {"a server's message", failureOf(HttpErrorKind::badResponse, 409), u"Сбор закрыт"_s, u"Сбор закрыт"_s},
      {"a message kept from a 429 whose repeat got no reply", failureOf(HttpErrorKind::connectionError),
       u"Too many requests"_s, u"Too many requests"_s},
      {"a reply without a message", failureOf(HttpErrorKind::badResponse, 500), std::nullopt, u"fallback"_s},
      {"a blank message", failureOf(HttpErrorKind::badResponse, 500), u"  "_s, u"fallback"_s},
      {"cancelled by the client", failureOf(HttpErrorKind::cancel), std::nullopt, u"fallback"_s},
      {"no HTTP failure at all", std::nullopt, std::nullopt, u"fallback"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failureText(c.cause, c.message, u"connection"_s, u"fallback"_s), c.expected) << c.what;
  }
}

TEST(FailureTextTest, WithoutAReplyOnlyAServersKeptMessageSurvives) {
  const HttpException refused =
      failureOf(HttpErrorKind::connectionError, std::nullopt, u"Connection refused"_s);
  EXPECT_EQ(noReplyMessage(InterceptorFailure{refused, std::nullopt}), std::nullopt);
  EXPECT_EQ(noReplyMessage(InterceptorFailure{refused, u""_s}), std::nullopt);
  EXPECT_EQ(noReplyMessage(InterceptorFailure{refused, u"Slow down"_s}), std::optional(u"Slow down"_s));
}

}  // namespace
}  // namespace halvoren
