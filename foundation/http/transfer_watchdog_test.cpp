#include "foundation/http/transfer_watchdog.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_testing.h"

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

std::optional<HttpException> failureOf(const SharedFuture<HttpResponse>& future) {
  try {
    future.result();
  } catch (const HttpException& e) {
    return e;
  }
  return std::nullopt;
}

// Records the kinds its error step sees; can hold a request for a while before passing it on.
class Observer : public Interceptor {
 public:
  explicit Observer(Clock& clock) : clock_(clock) {}
  Duration holdRequests{0};
  QStringList errors;

  QCoro::Task<RequestAction> onRequest(std::shared_ptr<RequestOptions> options) override {
    if (holdRequests.count() > 0) co_await clock_.delay(holdRequests);
    co_return RequestAction::next(std::move(options));
  }
  QCoro::Task<ErrorAction> onError(HttpException error) override {
    errors.append(httpErrorKindName(error.kind()));
    co_return ErrorAction::next(std::move(error));
  }

 private:
  Clock& clock_;
};

class TransferWatchdogTest : public ::testing::Test {
 protected:
  static BaseOptions base() {
    BaseOptions options;
    options.baseUrl = u"https://api.example.com"_s;
    options.connectTimeout = 15s;
    options.sendTimeout = 30s;
    options.receiveTimeout = 30s;
    return options;
  }

  FakeClock clock;
  std::shared_ptr<FakeHttpTransport> transport = std::make_shared<FakeHttpTransport>(clock);
  HttpClient client{base(), transport};
};

TEST_F(TransferWatchdogTest, EachPhaseHasItsOwnLimitAndKind) {
  struct Case {
    const char* name;
    bool withBody;
    FakeReply reply;
    std::function<void(RequestOptions&)> adjust;
    std::optional<HttpErrorKind> kind;  // none: succeeds
    Duration endsAt;
  };
  const auto ok = [] { return FakeReply::json(200, {{"ok", true}}); };
  const auto body = [] { return FakeReply::bytes(200, QByteArray(400, 'x')); };
  const std::vector<Case> cases = {
      {"connection too slow", false, ok().withConnectDelay(16s), {}, HttpErrorKind::connectionTimeout, 15s},
      {"connection in time, then an answer in time",
       false,
       ok().withConnectDelay(14s).withResponseDelay(29s),
       {},
       std::nullopt,
       43s},
      {"upload stalls",
       true,
       ok().withConnectDelay(5s).withUploadDelay(31s),
       {},
       HttpErrorKind::sendTimeout,
       35s},
      {"upload slow but under the limit",
       true,
       ok().withUploadDelay(29s).withResponseDelay(29s),
       {},
       std::nullopt,
       58s},
      {"no body, no send limit", false, ok().withUploadDelay(31s), {}, std::nullopt, 0s},
      {"no first byte", false, ok().withResponseDelay(31s), {}, HttpErrorKind::receiveTimeout, 30s},
      {"a trickle restarts the limit", false, body().withChunks(4, 20s), {}, std::nullopt, 60s},
      {"a stall between chunks",
       false,
       body().withResponseDelay(10s).withChunks(2, 31s),
       {},
       HttpErrorKind::receiveTimeout,
       40s},
      {"per-request limit", false, ok().withResponseDelay(6s),
       [](RequestOptions& o) { o.receiveTimeout = 5s; }, HttpErrorKind::receiveTimeout, 5s},
      {"no limit at all", false, ok().withConnectDelay(1h).withResponseDelay(1h),
       [](RequestOptions& o) { o.connectTimeout = o.receiveTimeout = std::nullopt; }, std::nullopt, 2h},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClock clock;
    auto transport = std::make_shared<FakeHttpTransport>(clock);
    HttpClient client(base(), transport);
    transport->enqueue(c.reply);
    auto options = client.compose(c.withBody ? u"POST"_s : u"GET"_s, u"/x"_s);
    if (c.withBody) options->body = RequestBody::fromJson(Json{{"a", 1}});
    if (c.adjust) c.adjust(*options);

    auto failure = testing::httpFailure(clock, client.fetch(options));
    if (c.kind) {
      ASSERT_TRUE(failure);
      EXPECT_EQ(failure->kind(), *c.kind) << failure->toString().toStdString();
      EXPECT_FALSE(failure->response());
    } else {
      EXPECT_FALSE(failure) << failure->toString().toStdString();
    }
    EXPECT_EQ(clock.elapsed(), c.endsAt);
    EXPECT_EQ(clock.pendingTimerCount(), 0) << "nothing left running";
  }
}

TEST_F(TransferWatchdogTest, CancellingAPendingRequestEndsItWithCancel) {
  auto observer = std::make_shared<Observer>(clock);
  client.interceptors().append(observer);
  transport->enqueue(FakeReply::json(200, {}).withResponseDelay(60s));
  CancelToken token;
  auto options = client.compose(u"GET"_s, u"/slow"_s);
  options->cancelToken = token;

  SharedFuture<HttpResponse> pending(client.fetch(options));
  clock.advance(2s);
  ASSERT_FALSE(pending.isReady());
  token.cancel(u"screen closed"_s);
  clock.flushMicrotasks();

  ASSERT_TRUE(pending.isReady());
  auto failure = failureOf(pending);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::cancel);
  EXPECT_EQ(failure->message(), u"The request was cancelled: screen closed"_s);
  EXPECT_EQ(observer->errors, QStringList{u"cancel"_s}) << "a cancellation passes the error steps";
  EXPECT_EQ(clock.pendingTimerCount(), 0) << "the exchange was stopped";
}

TEST_F(TransferWatchdogTest, ATokenCancelledAlreadySendsNothing) {
  CancelToken token;
  token.cancel();
  auto options = client.compose(u"GET"_s, u"/x"_s);
  options->cancelToken = token;
  auto failure = testing::httpFailure(clock, client.fetch(options));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::cancel);
  EXPECT_TRUE(transport->requests().isEmpty());
}

TEST_F(TransferWatchdogTest, CancellingEndsTheWaitOfAnInterceptorStep) {
  auto observer = std::make_shared<Observer>(clock);
  observer->holdRequests = 1min;
  client.interceptors().append(observer);
  CancelToken token;
  auto options = client.compose(u"GET"_s, u"/x"_s);
  options->cancelToken = token;

  SharedFuture<HttpResponse> pending(client.fetch(options));
  clock.advance(1s);
  token.cancel();
  clock.flushMicrotasks();
  ASSERT_TRUE(pending.isReady()) << "not after the step's own minute";
  EXPECT_EQ(failureOf(pending)->kind(), HttpErrorKind::cancel);

  clock.advance(2min);  // the abandoned step ends; its outcome goes nowhere
  EXPECT_TRUE(transport->requests().isEmpty());
}

TEST_F(TransferWatchdogTest, OneTokenCancelsEveryRequestCarryingIt) {
  transport->setResponder(
      [](const TransportRequest&) { return FakeReply::json(200, {}).withResponseDelay(10s); });
  CancelToken token;
  std::vector<SharedFuture<HttpResponse>> pending;
  for (int i = 0; i < 2; ++i) {
    auto options = client.compose(u"GET"_s, u"/x"_s);
    options->cancelToken = token;
    pending.emplace_back(client.fetch(options));
  }
  auto untouched = client.compose(u"GET"_s, u"/y"_s);
  SharedFuture<HttpResponse> other(client.fetch(untouched));
  clock.advance(1s);
  token.cancel();
  clock.advance(10s);
  for (const auto& p : pending) EXPECT_EQ(failureOf(p)->kind(), HttpErrorKind::cancel);
  ASSERT_TRUE(other.isReady());
  EXPECT_EQ(other.result().statusCode, 200);
}

}  // namespace
}  // namespace halvoren::foundation
