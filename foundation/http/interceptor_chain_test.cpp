#include "foundation/http/interceptor_chain.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_testing.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;

// Logs every step it runs; each step passes on unless its script returns an action (or throws).
class ScriptedInterceptor : public Interceptor {
 public:
  ScriptedInterceptor(QString name, QStringList& log) : name_(std::move(name)), log_(log) {}

  std::function<std::optional<RequestAction>(std::shared_ptr<RequestOptions>)> request;
  std::function<std::optional<ResponseAction>(const HttpResponse&)> response;
  std::function<std::optional<ErrorAction>(const HttpException&)> error;

  QCoro::Task<RequestAction> onRequest(std::shared_ptr<RequestOptions> options) override {
    log_.append(name_ + u".request"_s);
    if (request) {
      if (auto action = request(options)) co_return std::move(*action);
    }
    co_return RequestAction::next(std::move(options));
  }
  QCoro::Task<ResponseAction> onResponse(HttpResponse r) override {
    log_.append(name_ + u".response"_s);
    if (response) {
      if (auto action = response(r)) co_return std::move(*action);
    }
    co_return ResponseAction::next(std::move(r));
  }
  QCoro::Task<ErrorAction> onError(HttpException e) override {
    log_.append(name_ + u".error:"_s + httpErrorKindName(e.kind()));
    if (error) {
      if (auto action = error(e)) co_return std::move(*action);
    }
    co_return ErrorAction::next(std::move(e));
  }

 private:
  QString name_;
  QStringList& log_;
};

// Sends a request that failed with 401 once more with a fresh bearer, through the whole chain.
class RetryWithFreshToken : public Interceptor {
 public:
  explicit RetryWithFreshToken(HttpClient& client, QStringList& log) : client_(client), log_(log) {}

  QCoro::Task<ErrorAction> onError(HttpException error) override {
    log_.append(u"retry.error"_s);
    const auto& response = error.response();
    if (!response || response->statusCode != 401 || error.requestOptions()->extra.isTrue(u"retried"_s)) {
      co_return ErrorAction::next(std::move(error));
    }
    auto again = std::make_shared<RequestOptions>(*error.requestOptions());
    again->headers.set(u"Authorization"_s, u"Bearer fresh"_s);
    again->extra.set(u"retried"_s, true);
    co_return ErrorAction::resolve(co_await client_.fetch(again));
  }

 private:
  HttpClient& client_;
  QStringList& log_;
};

HttpResponse madeUp(int status) {
  HttpResponse response;
  response.statusCode = status;
  response.data = ResponseData(Json{{"madeUp", true}});
  return response;
}

class InterceptorChainTest : public ::testing::Test {
 protected:
  static BaseOptions base() {
    BaseOptions options;
    options.baseUrl = u"https://api.example.com"_s;
    return options;
  }

  std::shared_ptr<ScriptedInterceptor> install(const QString& name) {
    auto interceptor = std::make_shared<ScriptedInterceptor>(name, log);
    client.interceptors().append(interceptor);
    return interceptor;
  }

  FakeClock clock;
  std::shared_ptr<FakeHttpTransport> transport = std::make_shared<FakeHttpTransport>(clock);
  HttpClient client{base(), transport};
  QStringList log;
};

TEST_F(InterceptorChainTest, StepsRunInInstallationOrderInEveryPhase) {
  install(u"A"_s);
  install(u"B"_s);
  install(u"C"_s);

  transport->enqueue(FakeReply::json(200, {{"ok", true}}));
  testing::runTask(clock, client.fetch(client.compose(u"GET"_s, u"/a"_s)));
  EXPECT_EQ(log, (QStringList{u"A.request"_s, u"B.request"_s, u"C.request"_s, u"A.response"_s,
                              u"B.response"_s, u"C.response"_s}));

  log.clear();
  transport->enqueue(FakeReply::json(500, {}));
  ASSERT_TRUE(testing::httpFailure(clock, client.fetch(client.compose(u"GET"_s, u"/b"_s))));
  EXPECT_EQ(log, (QStringList{u"A.request"_s, u"B.request"_s, u"C.request"_s, u"A.error:badResponse"_s,
                              u"B.error:badResponse"_s, u"C.error:badResponse"_s}));
}

TEST_F(InterceptorChainTest, ResolveAndRejectEndTheirPhase) {
  struct Case {
    const char* name;
    std::function<void(ScriptedInterceptor&)> scriptB;
    int replyStatus;
    QStringList steps;
    std::optional<int> resultStatus;          // a response with this status…
    std::optional<HttpErrorKind> resultKind;  // …or a failure of this kind
    int requestsSent;
  };
  const QStringList sent = {u"A.request"_s, u"B.request"_s, u"C.request"_s};
  const std::vector<Case> cases = {
      {"request resolves",
       [](ScriptedInterceptor& b) { b.request = [](auto) { return RequestAction::resolve(madeUp(203)); }; },
       200,
       {u"A.request"_s, u"B.request"_s},
       203,
       {},
       0},
      {"request resolves with response steps",
       [](ScriptedInterceptor& b) {
         b.request = [](auto) { return RequestAction::resolve(madeUp(203), true); };
       },
       200,
       {u"A.request"_s, u"B.request"_s, u"A.response"_s, u"B.response"_s, u"C.response"_s},
       203,
       {},
       0},
      {"request rejects",
       [](ScriptedInterceptor& b) {
         b.request = [](auto o) { return RequestAction::reject(HttpException(HttpErrorKind::unknown, o)); };
       },
       200,
       {u"A.request"_s, u"B.request"_s},
       {},
       HttpErrorKind::unknown,
       0},
      {"request rejects with error steps",
       [](ScriptedInterceptor& b) {
         b.request = [](auto o) {
           return RequestAction::reject(HttpException(HttpErrorKind::unknown, o), true);
         };
       },
       200,
       {u"A.request"_s, u"B.request"_s, u"A.error:unknown"_s, u"B.error:unknown"_s, u"C.error:unknown"_s},
       {},
       HttpErrorKind::unknown,
       0},
      {"request throws",
       [](ScriptedInterceptor& b) {
         b.request = [](auto) -> std::optional<RequestAction> { throw std::runtime_error("boom"); };
       },
       200,
       {u"A.request"_s, u"B.request"_s, u"A.error:unknown"_s, u"B.error:unknown"_s, u"C.error:unknown"_s},
       {},
       HttpErrorKind::unknown,
       0},
      {"response resolves",
       [](ScriptedInterceptor& b) {
         b.response = [](const auto&) { return ResponseAction::resolve(madeUp(202)); };
       },
       200,
       sent + QStringList{u"A.response"_s, u"B.response"_s},
       202,
       {},
       1},
      {"response rejects",
       [](ScriptedInterceptor& b) {
         b.response = [](const HttpResponse& r) {
           return ResponseAction::reject(HttpException(HttpErrorKind::badResponse, r.requestOptions, r));
         };
       },
       200,
       sent + QStringList{u"A.response"_s, u"B.response"_s},
       {},
       HttpErrorKind::badResponse,
       1},
      {"response rejects with error steps",
       [](ScriptedInterceptor& b) {
         b.response = [](const HttpResponse& r) {
           return ResponseAction::reject(HttpException(HttpErrorKind::badResponse, r.requestOptions, r),
                                         true);
         };
       },
       200,
       sent + QStringList{u"A.response"_s, u"B.response"_s, u"A.error:badResponse"_s,
                          u"B.error:badResponse"_s, u"C.error:badResponse"_s},
       {},
       HttpErrorKind::badResponse,
       1},
      {"error resolves: the failure becomes a response",
       [](ScriptedInterceptor& b) {
         b.error = [](const auto&) { return ErrorAction::resolve(madeUp(200)); };
       },
       500,
       sent + QStringList{u"A.error:badResponse"_s, u"B.error:badResponse"_s},
       200,
       {},
       1},
      {"error rejects",
       [](ScriptedInterceptor& b) {
         b.error = [](const HttpException& e) {
           return ErrorAction::reject(HttpException(HttpErrorKind::cancel, e.requestOptions()));
         };
       },
       500,
       sent + QStringList{u"A.error:badResponse"_s, u"B.error:badResponse"_s},
       {},
       HttpErrorKind::cancel,
       1},
      {"error throws: the next step gets the thrown failure",
       [](ScriptedInterceptor& b) {
         b.error = [](const auto&) -> std::optional<ErrorAction> { throw std::runtime_error("boom"); };
       },
       500,
       sent + QStringList{u"A.error:badResponse"_s, u"B.error:badResponse"_s, u"C.error:unknown"_s},
       {},
       HttpErrorKind::unknown,
       1},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClock clock;
    auto transport = std::make_shared<FakeHttpTransport>(clock);
    HttpClient client(base(), transport);
    QStringList steps;
    std::shared_ptr<ScriptedInterceptor> chain[3] = {std::make_shared<ScriptedInterceptor>(u"A"_s, steps),
                                                     std::make_shared<ScriptedInterceptor>(u"B"_s, steps),
                                                     std::make_shared<ScriptedInterceptor>(u"C"_s, steps)};
    for (const auto& i : chain) client.interceptors().append(i);
    c.scriptB(*chain[1]);
    transport->enqueue(FakeReply::json(c.replyStatus, {{"status", c.replyStatus}}));

    std::optional<HttpResponse> response;
    std::optional<HttpException> failure;
    try {
      response = testing::runTask(clock, client.fetch(client.compose(u"GET"_s, u"/x"_s)));
    } catch (const HttpException& e) {
      failure = e;
    }

    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(transport->requests().size(), c.requestsSent);
    if (c.resultStatus) {
      ASSERT_TRUE(response) << failure->toString().toStdString();
      EXPECT_EQ(response->statusCode, c.resultStatus);
    } else {
      ASSERT_TRUE(failure);
      EXPECT_EQ(failure->kind(), c.resultKind);
    }
  }
}

TEST_F(InterceptorChainTest, AThrownStepKeepsItsErrorAsTheInnerError) {
  auto a = install(u"A"_s);
  a->request = [](auto) -> std::optional<RequestAction> { throw std::runtime_error("token store broken"); };
  auto failure = testing::httpFailure(clock, client.fetch(client.compose(u"GET"_s, u"/x"_s)));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::unknown);
  EXPECT_EQ(failure->message(), u"token store broken"_s);
  EXPECT_THROW(std::rethrow_exception(failure->error()), std::runtime_error);
  EXPECT_TRUE(transport->requests().isEmpty());
}

TEST_F(InterceptorChainTest, FetchFromAnErrorStepRunsEveryInterceptorAgain) {
  install(u"A"_s);
  client.interceptors().append(std::make_shared<RetryWithFreshToken>(client, log));
  install(u"C"_s);
  transport->enqueue(FakeReply::json(401, {{"error", {{"code", "AUTH.UNAUTHORIZED"}}}}));
  transport->enqueue(FakeReply::json(200, {{"data", 1}}));

  auto options = client.compose(u"GET"_s, u"/api/v1/me"_s);
  options->headers.set(u"Authorization"_s, u"Bearer stale"_s);
  const HttpResponse response = testing::runTask(clock, client.fetch(options));

  EXPECT_EQ(response.statusCode, 200);
  EXPECT_TRUE(response.requestOptions->extra.isTrue(u"retried"_s));
  EXPECT_EQ(log, (QStringList{// first pass, failing
                              u"A.request"_s, u"C.request"_s, u"A.error:badResponse"_s, u"retry.error"_s,
                              // the retry: a whole pass of its own
                              u"A.request"_s, u"C.request"_s, u"A.response"_s, u"C.response"_s}))
      << "C's error step is skipped: the retry resolved the failure";
  ASSERT_EQ(transport->requests().size(), 2);
  EXPECT_EQ(transport->requests()[0].headers.value(u"authorization"_s), u"Bearer stale"_s);
  EXPECT_EQ(transport->requests()[1].headers.value(u"authorization"_s), u"Bearer fresh"_s);
}

TEST_F(InterceptorChainTest, AFailedRetryReachesTheCallerAfterTheRemainingErrorSteps) {
  client.interceptors().append(std::make_shared<RetryWithFreshToken>(client, log));
  install(u"C"_s);
  transport->enqueue(FakeReply::json(401, {}));
  transport->enqueue(FakeReply::json(401, {}));

  auto failure = testing::httpFailure(clock, client.fetch(client.compose(u"GET"_s, u"/api/v1/me"_s)));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->response()->statusCode, 401);
  EXPECT_TRUE(failure->requestOptions()->extra.isTrue(u"retried"_s)) << "the retry's own failure";
  EXPECT_EQ(transport->requests().size(), 2) << "a retried request is not retried again";
}

TEST_F(InterceptorChainTest, OptionsAreOneSharedObjectThatStepsChangeInPlace) {
  auto a = install(u"A"_s);
  a->error = [](const HttpException& e) -> std::optional<ErrorAction> {
    e.requestOptions()->headers.remove(u"AUTHORIZATION"_s);
    return std::nullopt;
  };
  auto options = client.compose(u"GET"_s, u"/x"_s);
  options->headers.set(u"Authorization"_s, u"Bearer secret"_s);

  transport->enqueue(FakeReply::json(200, {}));
  const HttpResponse ok = testing::runTask(clock, client.fetch(options));
  EXPECT_EQ(ok.requestOptions.get(), options.get());

  transport->enqueue(FakeReply::json(403, {}));
  auto failure = testing::httpFailure(clock, client.fetch(options));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->requestOptions().get(), options.get());
  EXPECT_FALSE(options->headers.contains(u"authorization"_s)) << "stripped in place for every holder";
  EXPECT_EQ(failure->response()->requestOptions.get(), options.get());
}

TEST_F(InterceptorChainTest, ContentTypeIsImpliedBeforeTheFirstStep) {
  struct Case {
    RequestBody body;
    std::optional<QString> given;
    bool imply;
    std::optional<QString> seen;
  };
  const std::vector<Case> cases = {
      {RequestBody::fromText(u"null"_s), {}, true, u"application/json"_s},
      {RequestBody::fromJson(Json{{"a", 1}}), {}, true, u"application/json"_s},
      {RequestBody::fromForm({{u"a"_s, 1}}), {}, true, u"application/x-www-form-urlencoded"_s},
      {RequestBody::fromBytes("\x01\x02"), {}, true, std::nullopt},
      {RequestBody(), {}, true, std::nullopt},
      {RequestBody::fromText(u"{}"_s), u"text/plain"_s, true, u"text/plain"_s},
      {RequestBody::fromText(u"{}"_s), {}, false, std::nullopt},
  };
  for (const auto& c : cases) {
    FakeClock clock;
    auto transport = std::make_shared<FakeHttpTransport>(clock);
    BaseOptions options = base();
    options.implyContentType = c.imply;
    HttpClient client(options, transport);
    QStringList steps;
    auto first = std::make_shared<ScriptedInterceptor>(u"A"_s, steps);
    std::optional<QString> seen;
    first->request = [&](std::shared_ptr<RequestOptions> o) -> std::optional<RequestAction> {
      seen = o->contentType();
      return std::nullopt;
    };
    client.interceptors().append(first);
    transport->enqueue(FakeReply::json(200, {}));
    auto request = client.compose(u"POST"_s, u"/x"_s);
    request->body = c.body;
    request->setContentType(c.given);
    testing::runTask(clock, client.fetch(request));
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(transport->requests().value(0).headers.value(u"Content-Type"_s), c.seen);
  }
}

}  // namespace
}  // namespace halvoren::foundation
