#include "app/core/auth/auth_interceptor.h"

#include "app/core/errors/rate_limit_exception.h"
#include "foundation/async/duration_from_seconds.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/when_all.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_testing.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace halvoren {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::HttpException;
using foundation::HttpResponse;
using foundation::Json;
using foundation::TransportRequest;
using foundation::testing::httpFailure;
using foundation::testing::runAsync;
using foundation::testing::runTask;

class MemoryTokenStore final : public TokenStore {
 public:
  std::optional<AuthTokens> tokens;
  int saves = 0;
  // An explicit copy: g++ 12 moves from a member named in co_return.
  QCoro::Task<std::optional<AuthTokens>> read() override {
    co_return std::optional<AuthTokens>(this->tokens);
  }
  QCoro::Task<> save(AuthTokens t) override {
    ++saves;
    tokens = std::move(t);
    co_return;
  }
  QCoro::Task<> clear() override {
    tokens.reset();
    co_return;
  }
  foundation::Stream<std::optional<AuthTokens>> watch() override { return {}; }
};

FakeReply errorReply(int status, const char* code) {
  Json error = Json::object();
  if (code) error["code"] = code;
  error["message"] = "refused";
  return FakeReply::json(status, {{"success", false}, {"error", error}});
}

FakeReply refreshOk(const char* access = "a2", const char* refresh = "r2") {
  return FakeReply::json(200, {{"success", true},
                               {"data",
                                {{"accessToken", access},
                                 {"refreshToken", refresh},
                                 {"accessExpiresIn", 900},
                                 {"refreshExpiresIn", 86400}}}});
}

std::optional<QString> bearerOf(const TransportRequest& request) {
  return request.headers.value(u"authorization"_s);
}

class AuthInterceptorTest : public ::testing::Test {
 public:
  AuthInterceptorTest() {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.test"_s;
    apiClient = std::make_shared<foundation::HttpClient>(base, apiTransport);
    refreshClient = std::make_shared<foundation::HttpClient>(base, refreshTransport);
    store->tokens = AuthTokens{u"a1"_s, u"r1"_s, clock.now() + 15min, clock.now() + 24h};
    auth = std::make_shared<AuthInterceptor>(
        apiClient,
        [this]() -> QCoro::Task<> {
          ++expiredCalls;
          co_await store->clear();
        },
        [this]() -> QCoro::Task<> {
          ++reuseCalls;
          co_await store->clear();
        },
        refreshClient, store, clock);
    apiClient->interceptors().append(auth);
    // API replies: 200 for the current good token, 401 for anything else.
    apiTransport->setResponder([this](const TransportRequest& request) {
      if (bearerOf(request) == u"Bearer "_s + goodToken) return FakeReply::json(200, {{"ok", true}});
      return errorReply(401, nullptr).withResponseDelay(1s);
    });
  }

  std::shared_ptr<foundation::RequestOptions> get(const QString& path = u"/api/v1/me"_s) {
    return apiClient->compose(u"GET"_s, path);
  }
  const QList<TransportRequest>& refreshCalls() const { return refreshTransport->requests(); }

  foundation::FakeClock clock;
  std::shared_ptr<foundation::FakeHttpTransport> apiTransport =
      std::make_shared<foundation::FakeHttpTransport>(clock);
  std::shared_ptr<foundation::FakeHttpTransport> refreshTransport =
      std::make_shared<foundation::FakeHttpTransport>(clock);
  std::shared_ptr<foundation::HttpClient> apiClient;
  std::shared_ptr<foundation::HttpClient> refreshClient;
  std::shared_ptr<MemoryTokenStore> store = std::make_shared<MemoryTokenStore>();
  std::shared_ptr<AuthInterceptor> auth;
  QString goodToken = u"a2"_s;
  int expiredCalls = 0;
  int reuseCalls = 0;
};

TEST_F(AuthInterceptorTest, BearerGoesOnlyOnRequestsThatAreNotExemptWhileSignedIn) {
  struct Case {
    const char* name;
    QString path;
    std::function<void(foundation::ExtraMap&)> mark;
    bool signedIn;
    std::optional<QString> bearer;
  };
  const Case cases[] = {
      {"signed in", u"/api/v1/me"_s, {}, true, u"Bearer a1"_s},
      {"skipAuth true", u"/api/v1/me"_s, [](auto& e) { e.set(u"skipAuth"_s, true); }, true, std::nullopt},
      {"skipAuth as text is not the flag", u"/api/v1/me"_s, [](auto& e) { e.set(u"skipAuth"_s, "true"); },
       true, u"Bearer a1"_s},
      {"skipAuth false", u"/api/v1/me"_s, [](auto& e) { e.set(u"skipAuth"_s, false); }, true, u"Bearer a1"_s},
      {"refresh path", u"/api/v1/auth/refresh"_s, {}, true, std::nullopt},
      {"any path ending in the refresh path", u"/other/auth/refresh"_s, {}, true, std::nullopt},
      {"signed out", u"/api/v1/me"_s, {}, false, std::nullopt},
  };
  goodToken = u"a1"_s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.signedIn)
      store->tokens.reset();
    else
      store->tokens = AuthTokens{u"a1"_s, u"r1"_s, clock.now() + 15min, clock.now() + 24h};
    auto options = get(c.path);
    if (c.mark) c.mark(options->extra);
    const qsizetype before = apiTransport->requests().size();
    (void)httpFailure(clock, apiClient->fetch(options));
    ASSERT_EQ(apiTransport->requests().size(), before + 1);
    EXPECT_EQ(bearerOf(apiTransport->requests().back()), c.bearer);
    EXPECT_EQ(options->extra.get<QString>(u"authAccessTokenUsed"_s),
              c.bearer ? std::optional<QString>(u"a1"_s) : std::nullopt);
  }
}

TEST_F(AuthInterceptorTest, AnExpiredAccessTokenIsStillSentAndOnlyItsRefusalRefreshes) {
  store->tokens->accessExpiresAt = clock.now() - 1h;
  refreshTransport->enqueue(refreshOk());
  const HttpResponse response = runTask(clock, apiClient->fetch(get()));
  ASSERT_EQ(apiTransport->requests().size(), 2);
  EXPECT_EQ(bearerOf(apiTransport->requests()[0]), u"Bearer a1"_s);
  EXPECT_EQ(bearerOf(apiTransport->requests()[1]), u"Bearer a2"_s);
  EXPECT_EQ(response.statusCode, 200);
  ASSERT_EQ(refreshCalls().size(), 1);
}

// The largest integer lifetime is limited to the longest delay instead of overflowing the expiry instant.
TEST_F(AuthInterceptorTest, AHugeTokenLifetimeIsLimitedNotWrapped) {
  store->tokens->accessExpiresAt = clock.now() - 1h;
  refreshTransport->enqueue(FakeReply::json(200, {{"success", true},
                                                  {"data",
                                                   {{"accessToken", "a2"},
                                                    {"refreshToken", "r2"},
                                                    {"accessExpiresIn", 9223372036854775807LL},
                                                    {"refreshExpiresIn", 86400}}}}));
  EXPECT_EQ(runTask(clock, apiClient->fetch(get())).statusCode, 200);
  ASSERT_TRUE(store->tokens);
  EXPECT_EQ(store->tokens->accessExpiresAt, clock.now() + foundation::kLongestDelay);
  EXPECT_EQ(store->tokens->refreshExpiresAt, clock.now() + 86400s);
}

TEST_F(AuthInterceptorTest, ThreeConcurrentRefusalsShareOneRefreshAndAreEachSentAgainWithTheNewToken) {
  refreshTransport->enqueue(refreshOk().withResponseDelay(1s));
  const QList<HttpResponse> responses = runAsync(clock, [this]() -> QCoro::Task<QList<HttpResponse>> {
    std::vector<QCoro::Task<HttpResponse>> tasks;
    for (int i = 0; i < 3; ++i)
      tasks.push_back(apiClient->fetch(get(u"/api/v1/item/"_s + QString::number(i))));
    co_return co_await foundation::whenAll(std::move(tasks));
  });

  ASSERT_EQ(refreshCalls().size(), 1);
  const TransportRequest& refresh = refreshCalls().front();
  EXPECT_EQ(refresh.method, "POST");
  EXPECT_EQ(refresh.url.path(), u"/api/v1/auth/refresh"_s);
  EXPECT_FALSE(bearerOf(refresh));
  ASSERT_TRUE(refresh.body);
  EXPECT_EQ(foundation::parseJson(*refresh.body), Json({{"refreshToken", "r1"}}));

  ASSERT_EQ(apiTransport->requests().size(), 6);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bearerOf(apiTransport->requests()[i]), u"Bearer a1"_s);
  QStringList reissuedPaths;
  for (int i = 3; i < 6; ++i) {
    EXPECT_EQ(bearerOf(apiTransport->requests()[i]), u"Bearer a2"_s);
    reissuedPaths.append(apiTransport->requests()[i].url.path());
  }
  reissuedPaths.sort();
  EXPECT_EQ(reissuedPaths, QStringList({u"/api/v1/item/0"_s, u"/api/v1/item/1"_s, u"/api/v1/item/2"_s}));
  ASSERT_EQ(responses.size(), 3);
  for (const auto& response : responses) {
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_TRUE(response.requestOptions->extra.isTrue(u"authRetried"_s));
    EXPECT_EQ(response.requestOptions->extra.get<QString>(u"authAccessTokenUsed"_s), u"a2"_s);
  }
  ASSERT_TRUE(store->tokens);
  EXPECT_EQ(store->tokens->accessToken, u"a2"_s);
  EXPECT_EQ(store->tokens->refreshToken, u"r2"_s);
  EXPECT_EQ(store->tokens->accessExpiresAt, clock.now() + 900s);
  EXPECT_EQ(store->tokens->refreshExpiresAt, clock.now() + 86400s);
  EXPECT_EQ(auth->refreshGeneration(), 1);
}

TEST_F(AuthInterceptorTest, ConcurrentRefusalsWithAFailedRefreshMakeOneCallAndTheOthersKeepTheir401) {
  refreshTransport->enqueue(FakeReply::fail(HttpErrorKind::connectionError).withConnectDelay(1s));
  std::vector<std::optional<HttpException>> failures;
  runAsync(clock, [&]() -> QCoro::Task<> {
    std::vector<QCoro::Task<>> tasks;
    for (int i = 0; i < 3; ++i) {
      tasks.push_back(
          [](AuthInterceptorTest* self, std::vector<std::optional<HttpException>>* out) -> QCoro::Task<> {
            std::optional<HttpException> failure;
            try {
              co_await self->apiClient->fetch(self->get());
            } catch (const HttpException& e) {
              failure = e;
            }
            out->push_back(failure);
          }(this, &failures));
    }
    co_await foundation::whenAll(std::move(tasks));
  });
  ASSERT_EQ(refreshCalls().size(), 1);
  ASSERT_EQ(failures.size(), 3);
  int networkFailures = 0;
  int ownRefusals = 0;
  for (const auto& f : failures) {
    ASSERT_TRUE(f);
    if (f->kind() == HttpErrorKind::connectionError) {
      ++networkFailures;
      EXPECT_TRUE(f->requestOptions()->path.endsWith(u"/auth/refresh"_s));
    } else if (f->response() && f->response()->statusCode == 401) {
      ++ownRefusals;
      EXPECT_EQ(f->requestOptions()->path, u"/api/v1/me"_s);
    }
  }
  EXPECT_EQ(networkFailures, 1);
  EXPECT_EQ(ownRefusals, 2);
  EXPECT_EQ(apiTransport->requests().size(), 3);
  EXPECT_EQ(store->tokens->accessToken, u"a1"_s);
  EXPECT_EQ(expiredCalls + reuseCalls, 0);
  EXPECT_EQ(auth->refreshGeneration(), 1);
}

TEST_F(AuthInterceptorTest, RefusalsThatAreNotRepairedPassTheir401On) {
  struct Case {
    const char* name;
    const char* code;
    std::function<void(foundation::ExtraMap&)> mark;
  };
  const Case cases[] = {
      {"invalid refresh token on an API request", "AUTH.INVALID_REFRESH_TOKEN", {}},
      {"token reuse on an API request", "AUTH.TOKEN_REUSE", {}},
      {"account deleted", "AUTH.ACCOUNT_DELETED", {}},
      {"skipAuth", nullptr, [](auto& e) { e.set(u"skipAuth"_s, true); }},
      {"already repeated", nullptr, [](auto& e) { e.set(u"authRetried"_s, true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const char* code = c.code;
    apiTransport->setResponder([code](const TransportRequest&) { return errorReply(401, code); });
    auto options = get();
    if (c.mark) c.mark(options->extra);
    const qsizetype before = apiTransport->requests().size();
    auto failure = httpFailure(clock, apiClient->fetch(options));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->response()->statusCode, 401);
    EXPECT_EQ(failure->requestOptions(), options);
    EXPECT_EQ(apiTransport->requests().size(), before + 1);
  }
  EXPECT_EQ(refreshCalls().size(), 0);
  EXPECT_EQ(auth->refreshGeneration(), 0);
}

TEST_F(AuthInterceptorTest, ARepeatedRequestRefusedAgainIsNotRefreshedTwice) {
  goodToken = u"never"_s;
  refreshTransport->enqueue(refreshOk());
  auto failure = httpFailure(clock, apiClient->fetch(get()));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->response()->statusCode, 401);
  EXPECT_TRUE(failure->requestOptions()->extra.isTrue(u"authRetried"_s));
  EXPECT_EQ(refreshCalls().size(), 1);
  EXPECT_EQ(apiTransport->requests().size(), 2);
}

TEST_F(AuthInterceptorTest, ARequestSentWithAnOlderTokenIsRepeatedWithTheStoredOneWithoutRefreshing) {
  // Sent with a1; a refresh elsewhere stores a2 before its 401 is handled.
  apiTransport->setResponder([this](const TransportRequest& request) {
    if (bearerOf(request) == u"Bearer a2"_s) return FakeReply::json(200, {{"ok", true}});
    store->tokens->accessToken = u"a2"_s;
    return errorReply(401, nullptr);
  });
  const HttpResponse response = runTask(clock, apiClient->fetch(get()));
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(refreshCalls().size(), 0);
}

TEST_F(AuthInterceptorTest, ARefusalForARequestSentSignedOutRefreshesAfterASignIn) {
  store->tokens.reset();
  apiTransport->setResponder([this](const TransportRequest& request) {
    if (bearerOf(request) == u"Bearer a2"_s) return FakeReply::json(200, {{"ok", true}});
    store->tokens = AuthTokens{u"a1"_s, u"r1"_s, clock.now() + 15min, clock.now() + 24h};
    return errorReply(401, nullptr);
  });
  refreshTransport->enqueue(refreshOk());
  const HttpResponse response = runTask(clock, apiClient->fetch(get()));
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_FALSE(bearerOf(apiTransport->requests().front()));
  EXPECT_EQ(refreshCalls().size(), 1);
}

TEST_F(AuthInterceptorTest, AFailedRefreshFailsTheRequestAndOnlyRefusalsEndTheSession) {
  struct Case {
    const char* name;
    FakeReply reply;
    int expired;
    int reuse;
    HttpErrorKind kind;
    std::optional<int> status;
    QString formatMessage;
  };
  auto withData = [](Json data) { return FakeReply::json(200, {{"success", true}, {"data", data}}); };
  const Json fractional = {
      {"accessToken", "a2"}, {"refreshToken", "r2"}, {"accessExpiresIn", 900.0}, {"refreshExpiresIn", 86400}};
  const Json missing = {{"accessToken", "a2"}, {"accessExpiresIn", 900}, {"refreshExpiresIn", 86400}};
  const Json beyondAnInteger = {{"accessToken", "a2"},
                                {"refreshToken", "r2"},
                                {"accessExpiresIn", 900},
                                {"refreshExpiresIn", 18446744073709551615ULL}};
  const Case cases[] = {
      {"invalid refresh token",
       errorReply(401, "AUTH.INVALID_REFRESH_TOKEN"),
       1,
       0,
       HttpErrorKind::badResponse,
       401,
       {}},
      {"token reuse", errorReply(401, "AUTH.TOKEN_REUSE"), 0, 1, HttpErrorKind::badResponse, 401, {}},
      {"other 401", errorReply(401, "AUTH.SOMETHING"), 0, 0, HttpErrorKind::badResponse, 401, {}},
      {"server error", errorReply(500, nullptr), 0, 0, HttpErrorKind::badResponse, 500, {}},
      {"no network",
       FakeReply::fail(HttpErrorKind::connectionError),
       0,
       0,
       HttpErrorKind::connectionError,
       std::nullopt,
       {}},
      {"not a map", FakeReply::json(200, Json::array()), 0, 0, HttpErrorKind::unknown, 200,
       u"refresh response is not a map"_s},
      {"no data", FakeReply::json(200, {{"success", true}}), 0, 0, HttpErrorKind::unknown, 200,
       u"refresh response missing data envelope"_s},
      {"fractional lifetime", withData(fractional), 0, 0, HttpErrorKind::unknown, 200,
       u"refresh response missing one of accessToken / refreshToken / accessExpiresIn / refreshExpiresIn"_s},
      {"missing refresh token", withData(missing), 0, 0, HttpErrorKind::unknown, 200,
       u"refresh response missing one of accessToken / refreshToken / accessExpiresIn / refreshExpiresIn"_s},
      {"lifetime beyond any integer", withData(beyondAnInteger), 0, 0, HttpErrorKind::unknown, 200,
       u"refresh response missing one of accessToken / refreshToken / accessExpiresIn / refreshExpiresIn"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expiredCalls = reuseCalls = 0;
    const AuthTokens original{u"a1"_s, u"r1"_s, clock.now() + 15min, clock.now() + 24h};
    store->tokens = original;
    const qsizetype before = refreshCalls().size();
    const qint64 generation = auth->refreshGeneration();
    refreshTransport->enqueue(c.reply);

    auto failure = httpFailure(clock, apiClient->fetch(get()));
    ASSERT_TRUE(failure);
    EXPECT_EQ(refreshCalls().size(), before + 1);
    EXPECT_EQ(failure->kind(), c.kind);
    EXPECT_TRUE(failure->requestOptions()->path.endsWith(u"/auth/refresh"_s));
    EXPECT_EQ(failure->response() ? failure->response()->statusCode : std::nullopt, c.status);
    EXPECT_EQ(expiredCalls, c.expired);
    EXPECT_EQ(reuseCalls, c.reuse);
    EXPECT_EQ(auth->refreshGeneration(), generation + 1);
    if (c.expired + c.reuse == 0)
      EXPECT_EQ(store->tokens, original);
    else
      EXPECT_FALSE(store->tokens);
    if (!c.formatMessage.isEmpty()) {
      EXPECT_EQ(failure->message(), c.formatMessage);
      ASSERT_TRUE(failure->error());
      try {
        std::rethrow_exception(failure->error());
      } catch (const RefreshResponseFormatError& e) {
        EXPECT_EQ(e.message(), c.formatMessage);
      } catch (...) {
        ADD_FAILURE() << "inner error is not a format error";
      }
    }
  }
}

TEST_F(AuthInterceptorTest, ARateLimitedRefreshWaitsForRetryAfterOnceCappedAt120Seconds) {
  struct Case {
    const char* name;
    std::optional<QString> retryAfter;
    std::optional<std::chrono::seconds> wait;  // none: no second attempt
  };
  const Case cases[] = {
      {"5 s", u"5"_s, 5s},
      {"capped", u"300"_s, 120s},
      {"zero", u"0"_s, std::nullopt},
      {"negative", u"-3"_s, std::nullopt},
      {"absent", std::nullopt, std::nullopt},
      {"HTTP date", u"Wed, 21 Oct 2026 07:28:00 GMT"_s, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store->tokens = AuthTokens{u"a1"_s, u"r1"_s, clock.now() + 15min, clock.now() + 24h};
    const qsizetype before = refreshCalls().size();
    std::vector<foundation::DateTime> seenAt;
    auto limited = errorReply(429, "AUTH.REFRESH_RATE_LIMIT");
    if (c.retryAfter) limited = std::move(limited).withHeader(u"retry-after"_s, *c.retryAfter);
    int calls = 0;
    refreshTransport->setResponder([&](const TransportRequest&) {
      seenAt.push_back(clock.now());
      return ++calls == 1 ? limited : refreshOk();
    });
    const foundation::DateTime start = clock.now();
    auto failure = httpFailure(clock, apiClient->fetch(get()));
    if (c.wait) {
      EXPECT_FALSE(failure);
      ASSERT_EQ(refreshCalls().size(), before + 2);
      ASSERT_EQ(seenAt.size(), 2u);
      EXPECT_EQ(seenAt[1] - seenAt[0], *c.wait);
      EXPECT_EQ(store->tokens->accessToken, u"a2"_s);
    } else {
      ASSERT_TRUE(failure);
      EXPECT_EQ(failure->response()->statusCode, 429);
      EXPECT_EQ(refreshCalls().size(), before + 1);
      EXPECT_EQ(clock.now() - start, 1s);  // only the API reply's own delay
    }
  }
  refreshTransport->setResponder({});
}

TEST_F(AuthInterceptorTest, ASecondRateLimitedRefreshFailsWithARateLimitException) {
  refreshTransport->setResponder([](const TransportRequest&) {
    return errorReply(429, "AUTH.REFRESH_RATE_LIMIT").withHeader(u"retry-after"_s, u"7"_s);
  });
  const qint64 generation = auth->refreshGeneration();
  auto failure = httpFailure(clock, apiClient->fetch(get()));
  ASSERT_TRUE(failure);
  EXPECT_EQ(refreshCalls().size(), 2);
  EXPECT_EQ(auth->refreshGeneration(), generation + 1);
  EXPECT_EQ(failure->kind(), HttpErrorKind::badResponse);
  EXPECT_EQ(failure->response()->statusCode, 429);
  EXPECT_TRUE(failure->requestOptions()->path.endsWith(u"/auth/refresh"_s));
  ASSERT_TRUE(failure->error());
  try {
    std::rethrow_exception(failure->error());
  } catch (const RateLimitException& e) {
    EXPECT_EQ(e.retryAfter(), foundation::Duration(7s));
    EXPECT_EQ(e.message(), u"refused"_s);
    EXPECT_EQ(e.cause().response()->statusCode, 429);
  } catch (...) {
    ADD_FAILURE() << "inner error is not a RateLimitException";
  }
}

TEST_F(AuthInterceptorTest, MediaTokenIsRefreshedOnlyWithinThirtySecondsOfExpiry) {
  struct Case {
    const char* name;
    std::chrono::seconds left;
    QString token;
    qsizetype refreshes;
  };
  const Case cases[] = {
      {"31 s left", 31s, u"a1"_s, 0},
      {"29 s left", 29s, u"a2"_s, 1},
      {"expired", -60s, u"a2"_s, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store->tokens = AuthTokens{u"a1"_s, u"r1"_s, clock.now() + c.left, clock.now() + 24h};
    const qsizetype before = refreshCalls().size();
    refreshTransport->setResponder([](const TransportRequest&) { return refreshOk(); });
    EXPECT_EQ(runTask(clock, auth->currentAccessToken()), c.token);
    EXPECT_EQ(refreshCalls().size(), before + c.refreshes);
  }
  store->tokens.reset();
  EXPECT_EQ(runTask(clock, auth->currentAccessToken()), std::nullopt);
}

TEST_F(AuthInterceptorTest, MediaRefreshAfterA401ReusesANewerTokenAndYieldsNoneOnFailure) {
  store->tokens->accessToken = u"a9"_s;
  EXPECT_EQ(runTask(clock, auth->refreshAccessToken(u"a1"_s)), u"a9"_s);
  EXPECT_EQ(refreshCalls().size(), 0);

  refreshTransport->enqueue(refreshOk());
  EXPECT_EQ(runTask(clock, auth->refreshAccessToken(u"a9"_s)), u"a2"_s);
  EXPECT_EQ(refreshCalls().size(), 1);

  refreshTransport->enqueue(errorReply(401, "AUTH.INVALID_REFRESH_TOKEN"));
  EXPECT_EQ(runTask(clock, auth->refreshAccessToken(u"a2"_s)), std::nullopt);
  EXPECT_EQ(expiredCalls, 1);
  EXPECT_FALSE(store->tokens);
}

TEST_F(AuthInterceptorTest, MediaAndApiRefusalsShareOneRefresh) {
  refreshTransport->enqueue(refreshOk().withResponseDelay(2s));
  std::optional<QString> mediaToken;
  const HttpResponse response = runAsync(clock, [&]() -> QCoro::Task<HttpResponse> {
    auto media = auth->refreshAccessToken(u"a1"_s);
    auto api = apiClient->fetch(get());
    mediaToken = co_await std::move(media);
    co_return co_await std::move(api);
  });
  EXPECT_EQ(mediaToken, u"a2"_s);
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(refreshCalls().size(), 1);
}

}  // namespace
}  // namespace halvoren
