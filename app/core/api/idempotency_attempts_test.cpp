// One attempt, one key: a retry after no reply or a server failure names the first send; a decided reply or
// other content starts a new attempt; targets keep their attempts apart.
#include "app/core/api/idempotency_attempts.h"

#include <QtCore/QUuid>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::HttpErrorKind;
using foundation::HttpException;
using foundation::Json;

std::optional<HttpException> outcome(std::optional<int> status,
                                     HttpErrorKind kind = HttpErrorKind::badResponse) {
  auto request = std::make_shared<foundation::RequestOptions>();
  if (!status) return HttpException(kind, request);
  foundation::HttpResponse reply;
  reply.statusCode = *status;
  if (*status < 300) return std::nullopt;  // a success
  return HttpException(kind, request, reply);
}

}  // namespace

// The book's own steps, which only sendOnce takes in the client.
struct IdempotencyAttemptsPeer {
  IdempotencyAttempts book;
  QString keyFor(const QString& target, const Json& content) { return book.keyFor(target, content); }
  void finish(const QString& target, const std::optional<HttpException>& failure) {
    book.finish(target, failure);
  }
};

namespace {

TEST(IdempotencyAttemptsTest, ARetryOfOneAttemptKeepsItsKey) {
  const Json answers = {{"answers", {{"name", "Ann"}}}};
  const struct {
    const char* what;
    std::optional<HttpException> first;
    Json second;
    bool sameKey;
  } cases[] = {
      {"no reply came", outcome(std::nullopt, HttpErrorKind::receiveTimeout), answers, true},
      {"the connection was refused", outcome(std::nullopt, HttpErrorKind::connectionError), answers, true},
      {"a server failure", outcome(502), answers, true},
      {"stored", outcome(201), answers, false},
      {"refused as a whole", outcome(409), answers, false},
      {"rate limited", outcome(429), answers, false},
      {"the member changed the answers", outcome(std::nullopt, HttpErrorKind::receiveTimeout),
       Json{{"answers", {{"name", "Anna"}}}}, false},
  };
  for (const auto& c : cases) {
    IdempotencyAttemptsPeer attempts;
    const QString first = attempts.keyFor(u"form:42"_s, answers);
    EXPECT_EQ(QUuid::fromString(first).version(), QUuid::Random) << c.what;
    attempts.finish(u"form:42"_s, c.first);
    const QString second = attempts.keyFor(u"form:42"_s, c.second);
    EXPECT_EQ(first == second, c.sameKey) << c.what;
  }
}

TEST(IdempotencyAttemptsTest, TargetsKeepTheirOwnAttempts) {
  IdempotencyAttemptsPeer attempts;
  const Json body = {{"message", "When?"}};
  const QString grace = attempts.keyFor(u"question:grace"_s, body);
  const QString hope = attempts.keyFor(u"question:hope"_s, body);
  EXPECT_NE(grace, hope);
  attempts.finish(u"question:hope"_s, std::nullopt);
  EXPECT_EQ(attempts.keyFor(u"question:grace"_s, body), grace)
      << "the other target's success ends nothing here";
}

}  // namespace
}  // namespace halvoren
