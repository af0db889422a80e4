#include "app/core/storage/media_cache/auth_http_file_service.h"

#include "app/core/storage/media_cache/media_file_cache_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeClock;
using foundation::FakeHttpTransport;
using foundation::FakeReply;
using foundation::testing::runAsync;

// Hands out a current token and a scripted refresh, counting both.
class ScriptedTokens : public MediaTokenProvider {
 public:
  QCoro::Task<std::optional<QString>> currentAccessToken() override {
    ++currentCalls;
    co_return std::optional<QString>(current);
  }
  QCoro::Task<std::optional<QString>> refreshAccessToken(std::optional<QString> failed) override {
    ++refreshCalls;
    refreshedFrom = failed;
    co_return std::optional<QString>(refreshed);
  }
  std::optional<QString> current = u"old"_s;
  std::optional<QString> refreshed = u"new"_s;
  std::optional<QString> refreshedFrom;
  int currentCalls = 0;
  int refreshCalls = 0;
};

const MediaAuthHosts kHosts{QUrl(u"https://api.halvoren.test"_s), QUrl(u"https://cdn.halvoren.test"_s)};
const QString kMediaUrl = u"https://api.halvoren.test/api/v1/media/avatar/user:1:a/thumb-96"_s;

class AuthHttpFileServiceTest : public ::testing::Test {
 protected:
  std::shared_ptr<AuthHttpFileService> service() {
    return std::make_shared<AuthHttpFileService>(makeMediaFileHttpClient(transport_), tokens_, kHosts);
  }
  FileServiceResponse get(const QString& url, QMap<QString, QString> headers = {}) {
    auto s = service();
    return runAsync([&]() { return s->get(url, headers, path()); });
  }
  QString path() const { return dir_.filePath(u"file.part"_s); }
  std::optional<QString> authorizationOf(int request) const {
    return transport_->requests().at(request).headers.value(u"Authorization"_s);
  }

  FakeClock clock_;
  std::shared_ptr<FakeHttpTransport> transport_ = std::make_shared<FakeHttpTransport>(clock_);
  std::shared_ptr<ScriptedTokens> tokens_ = std::make_shared<ScriptedTokens>();
  QTemporaryDir dir_;
};

TEST_F(AuthHttpFileServiceTest, A401IsAnsweredByOneRefreshAndOneRetryWithTheNewToken) {
  transport_->enqueue(FakeReply::bytes(401, "denied"));
  transport_->enqueue(FakeReply::bytes(200, "PNGDATA"));

  const FileServiceResponse response = get(kMediaUrl);

  EXPECT_EQ(response.statusCode, 200);
  ASSERT_EQ(transport_->requests().size(), 2);
  EXPECT_EQ(authorizationOf(0), std::optional<QString>(u"Bearer old"_s));
  EXPECT_EQ(authorizationOf(1), std::optional<QString>(u"Bearer new"_s));
  EXPECT_EQ(tokens_->refreshCalls, 1);
  EXPECT_EQ(tokens_->refreshedFrom, std::optional<QString>(u"old"_s));
  QFile file(path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("PNGDATA"));
}

TEST_F(AuthHttpFileServiceTest, ThereIsNeverASecondRetry) {
  struct Case {
    const char* name;
    std::optional<QString> refreshed;
    int expectedRequests;
  };
  const Case cases[] = {
      {"a second 401 is returned as it is", u"new"_s, 2},
      {"no refreshed token returns the first 401", std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transport_ = std::make_shared<FakeHttpTransport>(clock_);
    tokens_ = std::make_shared<ScriptedTokens>();
    tokens_->refreshed = c.refreshed;
    transport_->enqueue(FakeReply::bytes(401, "denied"));
    transport_->enqueue(FakeReply::bytes(401, "denied again"));
    transport_->enqueue(FakeReply::bytes(200, "never"));

    EXPECT_EQ(get(kMediaUrl).statusCode, 401);
    EXPECT_EQ(transport_->requests().size(), c.expectedRequests);
    EXPECT_EQ(tokens_->refreshCalls, 1);
    EXPECT_FALSE(QFile::exists(path())) << "an error body is never stored as the file";
  }
}

TEST_F(AuthHttpFileServiceTest, NoAuthorizationWithoutATokenOrToAnotherHost) {
  struct Case {
    const char* name;
    QString url;
    std::optional<QString> token;
    QMap<QString, QString> headers;
  };
  const Case cases[] = {
      {"signed out", kMediaUrl, std::nullopt, {}},
      {"a foreign host", u"https://evil.test/a.png"_s, u"old"_s, {}},
      {"a look-alike host", u"https://api.halvoren.test.evil.test/a.png"_s, u"old"_s, {}},
      {"a caller's own header to a foreign host",
       u"https://evil.test/a.png"_s,
       u"old"_s,
       {{u"Authorization"_s, u"Bearer smuggled"_s}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transport_ = std::make_shared<FakeHttpTransport>(clock_);
    tokens_ = std::make_shared<ScriptedTokens>();
    tokens_->current = c.token;
    transport_->enqueue(FakeReply::bytes(200, "x"));
    EXPECT_EQ(get(c.url, c.headers).statusCode, 200);
    ASSERT_EQ(transport_->requests().size(), 1);
    EXPECT_EQ(authorizationOf(0), std::nullopt);
  }
}

TEST_F(AuthHttpFileServiceTest, AForeignHostsUnauthorizedReplyNeverTriggersARefresh) {
  transport_->enqueue(FakeReply::bytes(401, "denied"));
  EXPECT_EQ(get(u"https://evil.test/a.png"_s).statusCode, 401);
  EXPECT_EQ(tokens_->currentCalls, 0);
  EXPECT_EQ(tokens_->refreshCalls, 0);
  EXPECT_EQ(transport_->requests().size(), 1);
}

TEST_F(AuthHttpFileServiceTest, AtMostTenFetchesRunAtATime) {
  transport_->setResponder(
      [](const foundation::TransportRequest&) { return FakeReply::bytes(200, "x").withResponseDelay(10s); });
  auto s = service();
  QList<foundation::SharedFuture<FileServiceResponse>> fetches;
  for (int i = 0; i < 12; ++i) {
    fetches.append(foundation::SharedFuture<FileServiceResponse>(
        s->get(kMediaUrl, {}, dir_.filePath(u"f%1.part"_s.arg(i)))));
  }
  clock_.flushMicrotasks();
  EXPECT_EQ(transport_->requests().size(), 10);
  EXPECT_EQ(s->waitingFetches(), 2);
  clock_.advance(10s);
  clock_.flushMicrotasks();
  EXPECT_EQ(transport_->requests().size(), 12);
  clock_.advance(10s);
  clock_.flushMicrotasks();
  for (const auto& f : fetches) {
    ASSERT_TRUE(f.isReady());
    EXPECT_EQ(f.result().statusCode, 200);
  }
  EXPECT_EQ(s->runningFetches(), 0);
}

}  // namespace
}  // namespace halvoren
