#include "app/core/api/account_deleted_interceptor.h"
#include "app/core/api/api_test_support.h"
#include "app/core/api/auth_error_interceptor.h"
#include "app/core/api/error_observability_interceptor.h"
#include "app/core/api/workspace_claim_interceptor.h"
#include "app/core/errors/account_deleted_exception.h"
#include "app/core/errors/classify_error.h"
#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/module_disabled_exception.h"
#include "app/core/errors/permission_denied_exception.h"
#include "app/core/errors/rate_limit_exception.h"
#include "app/core/errors/token_reuse_exception.h"
#include "foundation/async/duration_from_seconds.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "halvoren_api/api/secret_path_operations.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::HttpException;

QCoro::Task<> countCall(int* calls) {
  ++*calls;
  co_return;
}

QCoro::Task<bool> reselectAfter(foundation::FakeClock* clock, int* calls, bool result, bool fail) {
  ++*calls;
  co_await clock->delay(1s);
  if (fail) throw std::runtime_error("bootstrap failed");
  co_return result;
}

// The API client with the four interceptors of the HTTP road after authentication, in their order.
class InterceptorChainFixture : public testing::ApiClientFixture {
 protected:
  int accountDeletedCalls = 0;
  int tokenReuseCalls = 0;
  int reselectCalls = 0;
  bool reselectResult = true;
  bool reselectThrows = false;
  std::vector<std::pair<foundation::Duration, std::optional<QString>>> maintenanceCalls;
  int updateRequiredCalls = 0;
  std::shared_ptr<BreadcrumbBuffer> breadcrumbs = std::make_shared<BreadcrumbBuffer>(
      std::shared_ptr<const foundation::Clock>(&clock, [](const foundation::Clock*) {}));
  std::shared_ptr<AuthErrorInterceptor> authError;

  void SetUp() override {
    authError = std::make_shared<AuthErrorInterceptor>(
        client, [this] { return countCall(&tokenReuseCalls); }, clock);
    client->interceptors() = {
        std::make_shared<AccountDeletedInterceptor>([this] { return countCall(&accountDeletedCalls); }),
        authError,
        std::make_shared<WorkspaceClaimInterceptor>(
            client, [this] { return reselectAfter(&clock, &reselectCalls, reselectResult, reselectThrows); }),
        std::make_shared<ErrorObservabilityInterceptor>(
            breadcrumbs,
            [this](foundation::Duration d, std::optional<QString> m) { maintenanceCalls.emplace_back(d, m); },
            [this] { ++updateRequiredCalls; }),
    };
  }

  QStringList apiBreadcrumbs() const {
    QStringList texts;
    for (const auto& b : breadcrumbs->entries()) texts << qPrintable(b.message);
    return texts;
  }
  foundation::Duration elapsed() const { return clock.elapsed(); }
};

TEST_F(InterceptorChainFixture, AccountDeletedEndsSessionExceptOnRestoreAndOtp) {
  transport->enqueue(FakeReply::json(403, {{"data", {{"deletedAt", "2024-03-01T12:00:00Z"}}},
                                           {"error", {{"code", "AUTH.ACCOUNT_DELETED"}}}}));
  auto options = request(u"/api/v1/chats"_s);
  auto error = failure(options);
  ASSERT_TRUE(error);
  EXPECT_EQ(accountDeletedCalls, 1);
  auto deleted = inner<AccountDeletedException>(*error);
  ASSERT_TRUE(deleted);
  EXPECT_EQ(deleted->deletedAt(), std::optional(foundation::DateTime::utc(2024, 3, 1, 12)));
  EXPECT_EQ(error->kind(), HttpErrorKind::badResponse);
  EXPECT_EQ(error->response()->statusCode, 403);
  EXPECT_FALSE(options->headers.contains(u"Authorization"_s));
  EXPECT_TRUE(apiBreadcrumbs().isEmpty());

  for (const QString& path : {u"/api/v1/users/me/restore"_s, u"/api/v1/auth/otp/send"_s}) {
    transport->enqueue(errorReply(403, "AUTH.ACCOUNT_DELETED"));
    auto exempt = failure(request(path, u"POST"_s));
    ASSERT_TRUE(exempt);
    auto denied = inner<PermissionDeniedException>(*exempt);
    ASSERT_TRUE(denied) << qPrintable(path);
    EXPECT_EQ(denied->code(), std::optional(u"AUTH.ACCOUNT_DELETED"_s));
  }
  EXPECT_EQ(accountDeletedCalls, 1);

  transport->enqueue(errorReply(401, "AUTH.ACCOUNT_DELETED"));
  auto unauthorized = failure(request(u"/api/v1/chats"_s));
  ASSERT_TRUE(unauthorized);
  EXPECT_EQ(accountDeletedCalls, 1);
  EXPECT_FALSE(unauthorized->error());
  EXPECT_EQ(apiBreadcrumbs().last(), u"GET /api/v1/chats -> 401 AUTH.ACCOUNT_DELETED"_s);
}

TEST_F(InterceptorChainFixture, TokenReuseEndsSessionWithoutRateLimitWait) {
  for (int status : {401, 429}) {
    transport->enqueue(
        errorReply(status, "AUTH.TOKEN_REUSE", "reused").withHeader(u"retry-after"_s, u"30"_s));
    auto options = request(u"/api/v1/chats"_s);
    auto error = failure(options);
    ASSERT_TRUE(error);
    auto reuse = inner<TokenReuseException>(*error);
    ASSERT_TRUE(reuse) << status;
    EXPECT_EQ(reuse->message(), std::optional(u"reused"_s));
    EXPECT_FALSE(options->headers.contains(u"Authorization"_s));
  }
  EXPECT_EQ(tokenReuseCalls, 2);
  EXPECT_EQ(transport->requests().size(), 2);
  EXPECT_EQ(elapsed(), 0ms);
}

TEST_F(InterceptorChainFixture, FeatureRateLimitsAndOtherStatusesPassUnchanged) {
  const struct {
    int status;
    const char* code;
  } cases[] = {
      {429, "INTRO.RATE_LIMIT"}, {429, "SCAN_JOIN.RATE_LIMIT"}, {404, "GROUP.NOT_FOUND"}, {500, nullptr}};
  for (const auto& c : cases) {
    transport->enqueue(errorReply(c.status, c.code));
    auto error = failure(request(u"/api/v1/x"_s));
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->error()) << c.status;
    EXPECT_EQ(error->response()->statusCode, c.status);
  }
  EXPECT_EQ(transport->requests().size(), 4);
  EXPECT_EQ(elapsed(), 0ms);
  EXPECT_EQ(
      apiBreadcrumbs(),
      (QStringList{u"GET /api/v1/x -> 429 INTRO.RATE_LIMIT"_s, u"GET /api/v1/x -> 429 SCAN_JOIN.RATE_LIMIT"_s,
                   u"GET /api/v1/x -> 404 GROUP.NOT_FOUND"_s, u"GET /api/v1/x -> 500 badResponse"_s}));
}

// Only a request whose repeat is harmless waits out a 429 and goes again; a POST or PATCH (a join request, a
// submission, a payment), with or without an Idempotency-Key, is refused at once with the server's text.
TEST_F(InterceptorChainFixture, RateLimitRepeatsOnlyWhatIsSafeToRepeat) {
  const struct {
    const char* method;
    const char* key;  // Idempotency-Key, or none
    int status;
    const char* code;
    bool repeated;
  } cases[] = {
      {"GET", nullptr, 429, "CHAT.RATE_LIMIT", true}, {"HEAD", nullptr, 429, "CHAT.RATE_LIMIT", true},
      {"PUT", nullptr, 429, "CHAT.RATE_LIMIT", true}, {"DELETE", "k1", 429, "CHAT.RATE_LIMIT", true},
      {"get", nullptr, 429, "CHAT.RATE_LIMIT", true}, {"POST", nullptr, 429, "CHAT.RATE_LIMIT", false},
      {"POST", "k1", 429, "FORMS.RATE_LIMIT", false}, {"PATCH", nullptr, 429, "CHAT.RATE_LIMIT", false},
      {"PATCH", "k1", 429, "CHAT.RATE_LIMIT", false}, {"POST", nullptr, 429, nullptr, false},
      {"POST", "k1", 500, "SYSTEM.ERROR", false},     {"GET", nullptr, 500, "SYSTEM.ERROR", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + (c.key ? " with key " : " without key ") + std::to_string(c.status));
    const auto start = elapsed();
    const qsizetype sentBefore = transport->requests().size();
    transport->enqueue(
        errorReply(c.status, c.code, "Too many join requests").withHeader(u"Retry-After"_s, u"60"_s));
    if (c.repeated) transport->enqueue(FakeReply::json(200, {{"success", true}, {"data", 7}}));
    auto options = request(u"/api/v1/groups/4/join-requests"_s, QString::fromLatin1(c.method));
    if (c.key) options->headers.set(u"Idempotency-Key"_s, QString::fromLatin1(c.key));
    const std::optional<HttpException> error = failure(options);
    const qsizetype sent = transport->requests().size() - sentBefore;
    if (c.repeated) {
      EXPECT_FALSE(error) << "the repeat's success is the caller's";
      EXPECT_EQ(sent, 2);
      EXPECT_EQ(transport->requests().last().method, QByteArray(c.method).toUpper());
      EXPECT_EQ(elapsed() - start, 60s);
      continue;
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(sent, 1) << "sent once";
    EXPECT_EQ(elapsed() - start, 0ms) << "no wait behind the sending state";
    EXPECT_EQ(error->response()->statusCode, c.status);
    const auto limit = inner<RateLimitException>(*error);
    EXPECT_EQ(limit.has_value(), c.status == 429);
    if (!limit) continue;
    EXPECT_EQ(limit->message(), std::optional(u"Too many join requests"_s)) << "the refusal's own text";
    EXPECT_EQ(limit->retryAfter(), std::optional<foundation::Duration>(60s));
    EXPECT_FALSE(limit->cause().requestOptions()->headers.contains(u"Authorization"_s));
  }
}

TEST_F(InterceptorChainFixture, RateLimitWithoutUsableRetryAfterBacksOffOneToTwoSeconds) {
  for (const char* header :
       std::initializer_list<const char*>{"0", "Wed, 21 Oct 2026 07:28:00 GMT", nullptr}) {
    const auto start = elapsed();
    auto reply429 = errorReply(429, "CHAT.RATE_LIMIT");
    if (header) reply429 = std::move(reply429).withHeader(u"retry-after"_s, QString::fromUtf8(header));
    transport->enqueue(std::move(reply429));
    transport->enqueue(FakeReply::json(200, {{"success", true}}));
    fetch(request(u"/api/v1/chats"_s));
    const auto waited = elapsed() - start;
    EXPECT_GE(waited, 1000ms) << (header ? header : "none");
    EXPECT_LE(waited, 1999ms) << (header ? header : "none");
  }
  for (int i = 0; i < 200; ++i) {
    const auto d = authError->backoffWithJitter();
    ASSERT_TRUE(d >= 1000ms && d <= 1999ms);
  }
}

TEST_F(InterceptorChainFixture, FailedRepeatGivesRateLimitExceptionFromTheRepeat) {
  transport->enqueue(errorReply(429, "CHAT.RATE_LIMIT", "first").withHeader(u"retry-after"_s, u"5"_s));
  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError));
  auto error = failure(request(u"/api/v1/chats"_s));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), HttpErrorKind::connectionError);
  EXPECT_FALSE(error->response());
  auto limit = inner<RateLimitException>(*error);
  ASSERT_TRUE(limit);
  EXPECT_EQ(limit->retryAfter(), std::nullopt);
  EXPECT_EQ(limit->message(), std::optional(u"first"_s));
  EXPECT_FALSE(limit->cause().requestOptions()->headers.contains(u"Authorization"_s));

  transport->enqueue(errorReply(429, "CHAT.RATE_LIMIT", "first"));
  transport->enqueue(errorReply(429, "CHAT.RATE_LIMIT", "again").withHeader(u"retry-after"_s, u"40"_s));
  auto twice = failure(request(u"/api/v1/chats"_s));
  ASSERT_TRUE(twice);
  auto second = inner<RateLimitException>(*twice);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->retryAfter(), std::optional<foundation::Duration>(40s));
  EXPECT_EQ(second->message(), std::optional(u"again"_s));
  EXPECT_EQ(twice->response()->statusCode, 429);
  EXPECT_EQ(transport->requests().size(), 4);
}

TEST_F(InterceptorChainFixture, RefusalsBecomePermissionOrModuleExceptions) {
  transport->enqueue(errorReply(403, "TASKS.MODULE_DISABLED", "off"));
  auto error = failure(request(u"/api/v1/tasks"_s));
  ASSERT_TRUE(error);
  auto disabled = inner<ModuleDisabledException>(*error);
  ASSERT_TRUE(disabled);
  EXPECT_EQ(disabled->code(), u"TASKS.MODULE_DISABLED"_s);
  EXPECT_TRUE(isModuleDisabledError(std::make_exception_ptr(*error)));

  transport->enqueue(FakeReply::json(403, {{"success", false}}));
  auto plain = failure(request(u"/api/v1/tasks"_s));
  ASSERT_TRUE(plain);
  auto denied = inner<PermissionDeniedException>(*plain);
  ASSERT_TRUE(denied);
  EXPECT_EQ(denied->code(), std::nullopt);
  EXPECT_TRUE(apiBreadcrumbs().isEmpty());
}

TEST_F(InterceptorChainFixture, ParseRetryAfterBounds) {
  const struct {
    const char* header;
    std::optional<foundation::Duration> expected;
  } cases[] = {{"45", 45s},          {" 300 ", 120s},       {"+7", 7s},         {"0", std::nullopt},
               {"-3", std::nullopt}, {"1.5", std::nullopt}, {"", std::nullopt}, {nullptr, std::nullopt}};
  for (const auto& c : cases) {
    foundation::HttpResponse reply;
    if (c.header) reply.headers.set(u"Retry-After"_s, QString::fromUtf8(c.header));
    EXPECT_EQ(AuthErrorInterceptor::parseRetryAfter(reply), c.expected) << (c.header ? c.header : "none");
  }
}

// Every reader of "retry-after" limits the header's largest numbers to the longest delay instead of
// overflowing the conversion to milliseconds; a number beyond qint64 is unreadable.
TEST_F(InterceptorChainFixture, RetryAfterBeyondAnyDelayIsLimited) {
  const struct {
    const char* header;
    foundation::Duration unbounded;  // maintenance and error classification
    std::optional<foundation::Duration> rateLimit;
  } cases[] = {{"45", 45s, 45s},
               {"9223372036854775807", foundation::kLongestDelay, 120s},
               {"-9223372036854775808", -foundation::kLongestDelay, std::nullopt},
               {"99999999999999999999", 120s, std::nullopt}};
  for (const auto& c : cases) {
    foundation::HttpResponse reply;
    reply.headers.set(u"Retry-After"_s, QString::fromUtf8(c.header));
    EXPECT_EQ(ErrorObservabilityInterceptor::retryAfter(reply), c.unbounded) << c.header;
    EXPECT_EQ(classifierRetryAfter(reply), c.unbounded) << c.header;
    EXPECT_EQ(AuthErrorInterceptor::parseRetryAfter(reply), c.rateLimit) << c.header;
  }
}

TEST_F(InterceptorChainFixture, ThreeNotSelectedFailuresShareOneReselection) {
  int served = 0;
  transport->setResponder([&](const foundation::TransportRequest&) {
    return ++served <= 3 ? errorReply(400, "WORKSPACE.NOT_SELECTED")
                         : FakeReply::json(200, {{"success", true}});
  });
  std::vector<foundation::SharedFuture<foundation::HttpResponse>> calls;
  for (int i = 0; i < 3; ++i) calls.emplace_back(client->fetch(request(u"/api/v1/chats"_s)));
  ASSERT_TRUE(foundation::testing::driveUntil(clock, [&] {
    return std::all_of(calls.begin(), calls.end(), [](const auto& f) { return f.isReady(); });
  }));
  for (auto& call : calls) EXPECT_EQ(call.result().statusCode, 200);
  EXPECT_EQ(reselectCalls, 1);
  EXPECT_EQ(transport->requests().size(), 6);

  // A later failure starts a new wave, whatever the previous outcome.
  served = 0;
  reselectResult = false;
  auto error = failure(request(u"/api/v1/chats"_s));
  ASSERT_TRUE(error);
  EXPECT_EQ(reselectCalls, 2);
  EXPECT_EQ(extractErrorCode(error->response()), std::optional(u"WORKSPACE.NOT_SELECTED"_s));
}

TEST_F(InterceptorChainFixture, NotSelectedRepeatIsNotRepeatedAgainAndStatusDoesNotMatter) {
  transport->enqueue(errorReply(500, "WORKSPACE.NOT_SELECTED"));
  transport->enqueue(errorReply(500, "WORKSPACE.NOT_SELECTED", "still"));
  auto error = failure(request(u"/api/v1/chats"_s));
  ASSERT_TRUE(error);
  EXPECT_EQ(reselectCalls, 1);
  EXPECT_EQ(transport->requests().size(), 2);
  EXPECT_TRUE(error->requestOptions()->extra.isTrue(u"workspaceClaimRetried"_s));

  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError));
  auto noReply = failure(request(u"/api/v1/chats"_s));
  ASSERT_TRUE(noReply);
  EXPECT_EQ(reselectCalls, 1);
}

TEST_F(InterceptorChainFixture, FailingReselectionEndsTheRequestAndReleasesTheLock) {
  reselectThrows = true;
  transport->enqueue(errorReply(400, "WORKSPACE.NOT_SELECTED"));
  auto error = failure(request(u"/api/v1/chats"_s));
  ASSERT_TRUE(error);
  reselectThrows = false;
  transport->enqueue(errorReply(400, "WORKSPACE.NOT_SELECTED"));
  transport->enqueue(FakeReply::json(200, {{"success", true}}));
  EXPECT_EQ(fetch(request(u"/api/v1/chats"_s)).statusCode, 200);
  EXPECT_EQ(reselectCalls, 2);
}

TEST_F(InterceptorChainFixture, ObservabilityBreadcrumbsAndBlockingStates) {
  transport->enqueue(FakeReply::json(200, {{"success", true}}));
  fetch(request(u"/api/v1/chats"_s));
  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionTimeout));
  failure(request(u"/api/v1/chats"_s, u"POST"_s));
  transport->enqueue(errorReply(400, "VALIDATION.FAILED"));
  failure(request(u"/api/v1/chats"_s, u"POST"_s));
  EXPECT_EQ(apiBreadcrumbs(), (QStringList{u"GET /api/v1/chats -> 200"_s,
                                           u"POST /api/v1/chats -> no-response connectionTimeout"_s,
                                           u"POST /api/v1/chats -> 400 VALIDATION.FAILED"_s}));
  for (const auto& b : breadcrumbs->entries()) EXPECT_EQ(b.category, u"API"_s);

  // The invite token of an accepted invite never reaches a breadcrumb, so never a client report.
  breadcrumbs->clear();
  transport->enqueue(FakeReply::json(200, {{"success", true}}));
  fetch(request(u"/api/v1/workspace/invites/Zk3-q_9x/accept"_s, u"POST"_s));
  transport->enqueue(errorReply(404, "INVITE.NOT_FOUND"));
  failure(request(u"/api/v1/public/workspace-invites/Zk3-q_9x"_s));
  EXPECT_EQ(apiBreadcrumbs(),
            (QStringList{u"POST /api/v1/workspace/invites/***/accept -> 200"_s,
                         u"GET /api/v1/public/workspace-invites/*** -> 404 INVITE.NOT_FOUND"_s}));

  transport->enqueue(
      errorReply(503, "SYSTEM.MAINTENANCE", "Back soon").withHeader(u"retry-after"_s, u"45"_s));
  transport->enqueue(errorReply(503, "SYSTEM.MAINTENANCE"));
  transport->enqueue(errorReply(503, "SYSTEM.MAINTENANCE").withHeader(u"retry-after"_s, u"0"_s));
  transport->enqueue(errorReply(200 + 226, "SYSTEM.UPDATE_REQUIRED"));
  for (int i = 0; i < 4; ++i) failure(request(u"/api/v1/health"_s));
  ASSERT_EQ(maintenanceCalls.size(), 3u);
  EXPECT_EQ(maintenanceCalls[0], std::make_pair(foundation::Duration(45s), std::optional(u"Back soon"_s)));
  EXPECT_EQ(maintenanceCalls[1].first, 120s);
  EXPECT_EQ(maintenanceCalls[2].first, 0s);
  EXPECT_EQ(updateRequiredCalls, 1);
}

// An invite token lets whoever holds it in, and breadcrumbs travel in client reports: every operation whose
// path carries a token shows only its route, in the breadcrumbs and in the error its caller logs, whatever
// the reply.
TEST_F(InterceptorChainFixture, AnOperationWithATokenInItsPathLeavesOnlyItsRoute) {
  const QString secret = u"Zk3q9xInviteSecret"_s;
  ASSERT_GE(std::size(api::testing::kSecretPathOperations), 4u);
  for (const auto& operation : api::testing::kSecretPathOperations) {
    SCOPED_TRACE(operation.name);
    breadcrumbs->clear();
    const qsizetype sentBefore = transport->requests().size();
    transport->enqueue(FakeReply::json(200, {{"success", true}, {"data", nullptr}}));
    transport->enqueue(errorReply(404, "INVITE.NOT_FOUND"));
    transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError));
    QStringList errors;
    for (int reply = 0; reply < 3; ++reply) {
      if (auto error = foundation::testing::httpFailure(clock, operation.send(client, secret)))
        errors << error->toString();
    }
    ASSERT_EQ(transport->requests().size(), sentBefore + 3);
    EXPECT_TRUE(transport->requests().last().url.toString().contains(secret));  // the server still gets it
    const QStringList crumbs = apiBreadcrumbs();
    ASSERT_EQ(crumbs.size(), 3);
    EXPECT_GE(errors.size(), 2);
    const QString route = QLatin1String(operation.route);
    for (const QString& text : crumbs + errors) {
      EXPECT_FALSE(text.contains(secret)) << qPrintable(text);
      EXPECT_TRUE(text.contains(route.left(route.indexOf(u'{')))) << qPrintable(text);
    }
  }
}

}  // namespace
}  // namespace halvoren
