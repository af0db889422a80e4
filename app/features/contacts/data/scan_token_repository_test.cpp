// The scan-token calls over a scripted server: what each request carries, how every refusal becomes its
// reason (rate limits by their payload kind, wait times from "retry-after", wrapped interceptor failures),
// and that a connect carries the consent that was shown rather than a made-up one.
#include "app/features/contacts/data/scan_token_repository.h"

#include "app/core/errors/failure_text.h"
#include "app/core/errors/permission_denied_exception.h"
#include "app/core/errors/rate_limit_exception.h"
#include "app/features/contacts/data/scan_token_exception.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QCryptographicHash>

#include <gtest/gtest.h>

#include <deque>

namespace halvoren {
namespace scan_token_repository_test {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runAsync;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

FakeReply envelope(Json data) {
  return FakeReply::json(
      200,
      {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

FakeReply refusal(int status, const std::optional<std::string>& code, Json payload = nullptr,
                  std::optional<std::string> message = "refused") {
  Json error = Json::object();
  if (code) error["code"] = *code;
  if (message) error["message"] = *message;
  if (!payload.is_null()) error["payload"] = payload;
  return FakeReply::json(status, {{"success", false}, {"data", nullptr}, {"error", error}});
}

class ScanTokenRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      paths_.append(QString::fromLatin1(r.method) + u' ' + r.url.path() +
                    (r.url.query().isEmpty() ? QString() : u'?' + r.url.query()));
      bodies_.append(r.body ? foundation::parseJson(*r.body) : Json());
      idempotency_.append(r.headers.value(u"Idempotency-Key"_s).has_value());
      if (replies_.empty()) return FakeReply::fail(foundation::HttpErrorKind::connectionError, u"offline"_s);
      FakeReply next = replies_.front();
      replies_.pop_front();
      return next;
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    repo_ = std::make_shared<ScanTokenRepository>(std::make_shared<foundation::HttpClient>(base, transport_));
  }

  template <typename F>
  std::optional<ScanTokenException> failure(F call) {
    try {
      runAsync(clock_, std::move(call));
    } catch (const ScanTokenException& e) {
      return e;
    }
    return std::nullopt;
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  std::deque<FakeReply> replies_;
  QStringList paths_;
  QList<Json> bodies_;
  QList<bool> idempotency_;
  std::shared_ptr<ScanTokenRepository> repo_;
};

TEST_F(ScanTokenRepositoryTest, RequestsCarryWhatEachOperationSends) {
  replies_.push_back(envelope({{"token", "a.b.c"}, {"expiresIn", 300}}));
  EXPECT_EQ(runAsync(clock_, [r = repo_] { return r->mint(); }), (ScanMint{u"a.b.c"_s, 300}));

  // guestOfCallerWorkspace left out reads as false; the contact id is never exposed.
  replies_.push_back(envelope({{"userId", 7},
                               {"contactId", 55},
                               {"firstName", "Anna"},
                               {"lastNameInitial", "K"},
                               {"sharedWorkspace", false},
                               {"connectWorkspaceId", 4},
                               {"connectWorkspaceName", "Grace"}}));
  const ScanResolution who = runAsync(clock_, [r = repo_] { return r->resolve(u"a.b.c"_s); });
  EXPECT_EQ(who.userId, 7);
  EXPECT_FALSE(who.guestOfCallerWorkspace);
  EXPECT_EQ(who.connectWorkspaceId, 4);
  EXPECT_EQ(who.displayName(), u"Anna K."_s);

  replies_.push_back(envelope({{"workspaceId", 4},
                               {"workspaceName", "Grace"},
                               {"religious", true},
                               {"alreadyMember", false},
                               {"documents",
                                {{{"kind", "data"},
                                  {"title", "Data"},
                                  {"version", "2"},
                                  {"hash", "h2"},
                                  {"html", "<p>x</p>"},
                                  {"renderPath", "/legal/data"},
                                  {"required", true},
                                  {"alreadySigned", false}}}}}));
  const ScanJoinPreview preview = runAsync(clock_, [r = repo_] { return r->joinPreview(7, 4); });
  ASSERT_EQ(preview.documents.size(), 1);
  EXPECT_EQ(preview.documents[0],
            (ScanJoinDoc{u"data"_s, u"Data"_s, u"2"_s, u"h2"_s, u"/legal/data"_s, true, false}));

  replies_.push_back(envelope({{"chatId", 90}, {"membershipStatus", "GUEST"}, {"message", nullptr}}));
  EXPECT_EQ(runAsync(clock_, [r = repo_] { return r->join(7, 4, std::nullopt, {}); }).chatId, 90);
  replies_.push_back(envelope({{"chatId", 91}, {"membershipStatus", "GUEST"}, {"message", nullptr}}));
  EXPECT_EQ(runAsync(clock_, [r = repo_, d = preview.documents] { return r->join(7, 4, u"Hi"_s, d); }).chatId,
            91);

  const CrossChurchConsent shown =
      buildCrossChurchConsent(u"I agree to the processing of my data by Grace."_s);
  replies_.push_back(envelope({{"chatId", 92}, {"membershipStatus", "CREATED"}, {"message", nullptr}}));
  EXPECT_EQ(runAsync(clock_, [r = repo_, shown] { return r->connect(7, 4, shown); }).chatId, 92);

  EXPECT_EQ(paths_, (QStringList{u"POST /api/v1/scan-tokens"_s, u"POST /api/v1/scan-tokens/resolve"_s,
                                 u"GET /api/v1/scan-tokens/join-preview?targetUserId=7&workspaceId=4"_s,
                                 u"POST /api/v1/scan-tokens/join"_s, u"POST /api/v1/scan-tokens/join"_s,
                                 u"POST /api/v1/scan-tokens/connect"_s}));
  EXPECT_EQ(bodies_[1], (Json{{"token", "a.b.c"}}));
  EXPECT_EQ(bodies_[3], (Json{{"targetUserId", 7}, {"workspaceId", 4}, {"consents", Json::array()}}))
      << "no documents: an empty consents array and no message";
  EXPECT_EQ(bodies_[4]["message"], "Hi");
  EXPECT_EQ(bodies_[4]["consents"],
            (Json{{{"kind", "data"}, {"consentVersion", "2"}, {"consentHash", "h2"}}}));
  const Json& connect = bodies_[5];
  EXPECT_FALSE(connect.contains("message"));
  EXPECT_EQ(connect["consentVersion"], "1.0.0");
  const std::string expectedHash =
      QCryptographicHash::hash("I agree to the processing of my data by Grace.", QCryptographicHash::Sha256)
          .toHex()
          .toStdString();
  EXPECT_EQ(connect["consentHash"], expectedHash) << "the hash of the text the user was shown";
  EXPECT_NE(connect["consentHash"], "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855")
      << "never the hash of an empty text";
  for (bool sent : idempotency_) EXPECT_FALSE(sent) << "no scan-token call sends an Idempotency-Key";
}

TEST_F(ScanTokenRepositoryTest, RefusalsBecomeTheirReasons) {
  const struct {
    const char* what;
    FakeReply reply;
    ScanTokenErrorReason reason;
    std::optional<foundation::Duration> retryAfter;
  } cases[] = {
      {"401 whatever the code", refusal(401, "SCAN.TOKEN_EXPIRED"), ScanTokenErrorReason::unauthorized, {}},
      {"429 kind caller",
       refusal(429, "SCAN.ANY", Json{{"kind", "caller"}}),
       ScanTokenErrorReason::rateLimitedCaller,
       {}},
      {"429 kind pair",
       refusal(429, std::nullopt, Json{{"kind", "pair"}}),
       ScanTokenErrorReason::rateLimitedPair,
       {}},
      {"429 kind target",
       refusal(429, std::nullopt, Json{{"kind", "target"}}),
       ScanTokenErrorReason::rateLimitedTarget,
       {}},
      {"429 kind ip",
       refusal(429, std::nullopt, Json{{"kind", "ip"}}),
       ScanTokenErrorReason::rateLimitedIp,
       {}},
      {"429 without a payload", refusal(429, std::nullopt), ScanTokenErrorReason::rateLimited, {}},
      {"429 of another kind",
       refusal(429, std::nullopt, Json{{"kind", "moon"}}),
       ScanTokenErrorReason::rateLimited,
       {}},
      {"400 with the peer limit code",
       refusal(400, "QR_PEER.RATE_LIMIT"),
       ScanTokenErrorReason::rateLimited,
       {}},
      {"409 with the join limit code",
       refusal(409, "SCAN_JOIN.RATE_LIMIT", Json{{"kind", "target"}}),
       ScanTokenErrorReason::rateLimitedTarget,
       {}},
      {"retry-after 12", refusal(429, std::nullopt).withHeader(u"retry-after"_s, u"12"_s),
       ScanTokenErrorReason::rateLimited, std::chrono::duration_cast<foundation::Duration>(12s)},
      {"retry-after 0",
       refusal(429, std::nullopt).withHeader(u"retry-after"_s, u"0"_s),
       ScanTokenErrorReason::rateLimited,
       {}},
      {"retry-after -3",
       refusal(429, std::nullopt).withHeader(u"retry-after"_s, u"-3"_s),
       ScanTokenErrorReason::rateLimited,
       {}},
      {"retry-after a word",
       refusal(429, std::nullopt).withHeader(u"retry-after"_s, u"soon"_s),
       ScanTokenErrorReason::rateLimited,
       {}},
      {"token invalid", refusal(400, "SCAN.TOKEN_INVALID"), ScanTokenErrorReason::tokenInvalid, {}},
      {"token expired", refusal(410, "SCAN.TOKEN_EXPIRED"), ScanTokenErrorReason::tokenExpired, {}},
      {"token used", refusal(409, "SCAN.TOKEN_USED"), ScanTokenErrorReason::tokenUsed, {}},
      {"self", refusal(400, "SCAN.SELF"), ScanTokenErrorReason::self, {}},
      {"not scanned", refusal(409, "SCAN.NOT_SCANNED"), ScanTokenErrorReason::notScanned, {}},
      {"user not found", refusal(404, "USER.NOT_FOUND"), ScanTokenErrorReason::userNotFound, {}},
      {"peer not found", refusal(404, "PEER.NOT_FOUND"), ScanTokenErrorReason::peerNotFound, {}},
      {"stale version", refusal(409, "CONSENT.STALE_VERSION"), ScanTokenErrorReason::staleVersion, {}},
      {"set incomplete", refusal(409, "CONSENT.SET_INCOMPLETE"), ScanTokenErrorReason::setIncomplete, {}},
      {"no workspace", refusal(400, "USER.NO_WORKSPACE"), ScanTokenErrorReason::noWorkspace, {}},
      {"a code compared exactly", refusal(400, "scan.token_invalid"), ScanTokenErrorReason::unknown, {}},
      {"no code", refusal(500, std::nullopt), ScanTokenErrorReason::unknown, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    replies_.push_back(c.reply);
    const std::optional<ScanTokenException> e = failure([r = repo_] { return r->resolve(u"t"_s); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->reason(), c.reason) << toString(e->reason()).toStdString();
    EXPECT_EQ(e->retryAfter(), c.retryAfter);
    EXPECT_EQ(e->message(), u"refused"_s);
    EXPECT_TRUE(e->cause().has_value());
  }
}

TEST_F(ScanTokenRepositoryTest, TransportFailuresAndEmptyRepliesAreUnknown) {
  const std::optional<ScanTokenException> offline = failure([r = repo_] { return r->mint(); });
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->reason(), ScanTokenErrorReason::unknown);
  EXPECT_EQ(offline->message(), std::nullopt) << "the transport's words never reach a screen";
  EXPECT_TRUE(failedWithoutReply(offline->cause()));

  const CrossChurchConsent consent = buildCrossChurchConsent(u"x"_s);
  const struct {
    const char* message;
    std::function<QCoro::Task<>()> call;
  } cases[] = {
      {"Empty response from mintScanToken", [r = repo_]() -> QCoro::Task<> { co_await r->mint(); }},
      {"Empty response from resolveScanToken",
       [r = repo_]() -> QCoro::Task<> { co_await r->resolve(u"t"_s); }},
      {"Empty response from getScanJoinPreview",
       [r = repo_]() -> QCoro::Task<> { co_await r->joinPreview(1, 2); }},
      {"Empty response from scanJoinAsGuest",
       [r = repo_]() -> QCoro::Task<> { co_await r->join(1, 2, std::nullopt, {}); }},
      {"Empty response from connectScanPeer",
       [r = repo_, consent]() -> QCoro::Task<> { co_await r->connect(1, 2, consent); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    replies_.push_back(FakeReply::bytes(204, {}));
    const std::optional<ScanTokenException> e = failure(c.call);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->reason(), ScanTokenErrorReason::unknown);
    EXPECT_EQ(e->message(), QString::fromLatin1(c.message));
    EXPECT_EQ(e->toString(), u"ScanTokenException(ScanTokenErrorReason.unknown, "_s +
                                 QString::fromLatin1(c.message) + u")"_s);
  }
}

TEST_F(ScanTokenRepositoryTest, AFailureTheInterceptorsWrappedIsReadFromTheOriginal) {
  replies_.push_back(
      refusal(429, std::nullopt, Json{{"kind", "pair"}}, std::nullopt).withHeader(u"retry-after"_s, u"30"_s));
  // The plain client's failure is what the interceptors would have wrapped.
  const std::optional<ScanTokenException> plain = failure([r = repo_] { return r->resolve(u"t"_s); });
  ASSERT_TRUE(plain);
  const std::optional<foundation::HttpException> original = plain->cause();
  ASSERT_TRUE(original && original->response());
  const foundation::HttpException wrapped(
      foundation::HttpErrorKind::unknown, original->requestOptions(), std::nullopt,
      std::make_exception_ptr(RateLimitException(std::nullopt, u"Slow down"_s, *original)),
      u"rate limited"_s);
  const ScanTokenException e = ScanTokenException::fromHttp(wrapped);
  EXPECT_EQ(e.reason(), ScanTokenErrorReason::rateLimitedPair);
  EXPECT_EQ(e.retryAfter(), std::chrono::duration_cast<foundation::Duration>(30s));
  EXPECT_EQ(e.message(), u"Slow down"_s) << "the reply has no message: the interceptor's is the fallback";
  ASSERT_TRUE(e.cause() && e.cause()->response());
  EXPECT_EQ(e.cause()->response()->statusCode, 429);

  const foundation::HttpException denied(
      foundation::HttpErrorKind::unknown, original->requestOptions(), std::nullopt,
      std::make_exception_ptr(PermissionDeniedException(u"SCAN.SELF"_s, u"Not you"_s, *original)),
      u"denied"_s);
  EXPECT_EQ(ScanTokenException::fromHttp(denied).reason(), ScanTokenErrorReason::rateLimitedPair)
      << "a wrapped permission refusal is read from its original reply too";
}

}  // namespace scan_token_repository_test
}  // namespace halvoren
