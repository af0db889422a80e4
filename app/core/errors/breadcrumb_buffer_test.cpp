#include "app/core/errors/breadcrumb_buffer.h"
#include "app/core/errors/client_report_repository.h"
#include "app/core/errors/error_description.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_testing.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeClock;
using foundation::FakeHttpTransport;
using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;

class BreadcrumbsFixture : public ::testing::Test {
 protected:
  std::shared_ptr<FakeClock> clock =
      std::make_shared<FakeClock>(foundation::DateTime::utc(2026, 1, 1, 9, 0, 0, 0, 5));
  std::shared_ptr<BreadcrumbBuffer> buffer = std::make_shared<BreadcrumbBuffer>(clock);
  std::shared_ptr<FakeHttpTransport> transport = std::make_shared<FakeHttpTransport>(*clock);
  std::shared_ptr<foundation::HttpClient> api = [this] {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.test"_s;
    return std::make_shared<foundation::HttpClient>(base, transport);
  }();
  ClientReportRepository repository{api, buffer,
                                    ClientReportDevice{u"1.4.2+87"_s, u"Desk-PC"_s, std::nullopt}};

  void fill(int count) {
    for (int i = 1; i <= count; ++i) buffer->add(u"boot"_s, QString::number(i));
  }
  Json sentBody(int index = 0) {
    return Json::parse(transport->requests().at(index).body.value_or(QByteArray()).toStdString());
  }
};

TEST_F(BreadcrumbsFixture, RingKeepsTheLast200AndSnapshotsTheNewest100) {
  fill(201);
  ASSERT_EQ(buffer->entries().size(), 200u);
  EXPECT_EQ(buffer->entries().front().message, u"2"_s);
  EXPECT_EQ(buffer->entries().back().message, u"201"_s);

  buffer->clear();
  fill(150);
  auto snapshot = buffer->snapshot();
  ASSERT_EQ(snapshot.size(), 100);
  EXPECT_EQ(snapshot.front().message, u"51"_s);
  EXPECT_EQ(snapshot.back().message, u"150"_s);
  buffer->add(u"boot"_s, u"later"_s);
  EXPECT_EQ(snapshot.back().message, u"150"_s);

  const Json json = snapshot.front().toJson();
  EXPECT_EQ(json.dump(), R"({"at":"2026-01-01T09:00:00.000005Z","category":"boot","message":"51"})");
  EXPECT_FALSE(snapshot.front().at.isUtc());
}

TEST_F(BreadcrumbsFixture, SecretsNeverEnterABreadcrumb) {
  buffer->add(u"API"_s, u"GET https://cdn.test/media/1.jpg?X-Amz-Signature=abc&X-Amz-Credential=k -> 200"_s);
  buffer->add(u"auth"_s, u"refresh with Authorization: Bearer s3cr3t-token failed"_s);
  buffer->add(u"auth"_s, u"token eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiI3In0.sig leaked"_s);
  for (const Breadcrumb& b : buffer->entries()) {
    EXPECT_FALSE(b.message.contains(u"abc"_s)) << qPrintable(b.message);
    EXPECT_FALSE(b.message.contains(u"s3cr3t"_s)) << qPrintable(b.message);
    EXPECT_FALSE(b.message.contains(u"eyJ"_s)) << qPrintable(b.message);
  }
  EXPECT_EQ(buffer->entries().front().message, u"GET https://cdn.test/media/1.jpg?<redacted> -> 200"_s);
}

// An invite token lets whoever holds it join: the path keeps its shape with the token replaced.
TEST_F(BreadcrumbsFixture, InviteTokensInPathsAreMasked) {
  const std::pair<QString, QString> cases[] = {
      {u"POST /api/v1/workspace/invites/Zk3-q_9x/accept -> 200"_s,
       u"POST /api/v1/workspace/invites/***/accept -> 200"_s},
      {u"GET /api/v1/public/workspace-invites/Zk3-q_9x -> 404 INVITE.NOT_FOUND"_s,
       u"GET /api/v1/public/workspace-invites/*** -> 404 INVITE.NOT_FOUND"_s},
      {u"GET https://api.test/api/v1/public/workspace-invites/Zk3%2Fq9?lang=ru -> 200"_s,
       u"GET https://api.test/api/v1/public/workspace-invites/***?<redacted> -> 200"_s},
      {u"opened /invite/Zk3-q_9x"_s, u"opened /invite/***"_s},
      // No token in the path: nothing to mask.
      {u"GET /api/v1/users/me/workspace-invites -> 200"_s,
       u"GET /api/v1/users/me/workspace-invites -> 200"_s},
      {u"GET /api/v1/users/me/workspace-invites?page=2 -> 200"_s,
       u"GET /api/v1/users/me/workspace-invites?page=2 -> 200"_s},
  };
  for (const auto& [message, masked] : cases) {
    buffer->clear();
    buffer->add(u"API"_s, message);
    EXPECT_EQ(buffer->entries().front().message, masked);
  }
}

TEST_F(BreadcrumbsFixture, ReportCarriesLatestBreadcrumbsClampedFields) {
  fill(150);
  buffer->add(QString(60, u'c'), QString(600, u'm'));
  transport->enqueue(FakeReply::json(201, {{"success", true}}));
  foundation::DebugPrintCapture console;

  foundation::testing::runAsync(*clock, [&]() -> QCoro::Task<> {
    UnexpectedUiError error(u"X.Y"_s, std::nullopt, QString(4001, u'e'));
    co_await repository.reportUnexpected(error, u"/chats/4"_s);
  });

  ASSERT_EQ(transport->requests().size(), 1);
  EXPECT_EQ(transport->requests()[0].method, QByteArray("POST"));
  EXPECT_TRUE(transport->requests()[0].url.path().endsWith(u"/api/v1/client-reports"_s));
  const Json body = sentBody();
  QStringList keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys << QString::fromStdString(it.key());
  EXPECT_EQ(keys, (QStringList{u"kind"_s, u"message"_s, u"errorCode"_s, u"platform"_s, u"appVersion"_s,
                               u"deviceModel"_s, u"route"_s, u"breadcrumbs"_s}));
  EXPECT_EQ(body["message"].get<std::string>().size(), 4000u);
  EXPECT_EQ(body["platform"], "DESKTOP");
  const Json& crumbs = body["breadcrumbs"];
  ASSERT_EQ(crumbs.size(), 100u);
  EXPECT_EQ(crumbs[0]["message"], "52");
  EXPECT_EQ(crumbs[99]["category"].get<std::string>().size(), 50u);
  EXPECT_EQ(crumbs[99]["message"].get<std::string>().size(), 500u);
  EXPECT_EQ(console.lines(), QStringList{u"[client-report] sent kind=UNEXPECTED_ERROR requestId=null"_s});
}

TEST_F(BreadcrumbsFixture, ReportDefaultsAndFailure) {
  ClientReportRepository withOs(api, buffer, ClientReportDevice{u"1.0+"_s, u"PC"_s, u"Windows 11"_s});
  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError));
  auto failure = foundation::testing::httpFailure(
      *clock, withOs.reportUnexpected(UnexpectedUiError{std::nullopt, u"r-9"_s, std::nullopt}, u"/"_s));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::connectionError);
  ASSERT_EQ(transport->requests().size(), 1);
  const Json body = sentBody();
  EXPECT_EQ(body["message"], "Unexpected error");
  EXPECT_FALSE(body.contains("errorCode"));
  EXPECT_EQ(body["requestId"], "r-9");
  EXPECT_EQ(body["osVersion"], "Windows 11");
  EXPECT_TRUE(body["breadcrumbs"].is_array());
  EXPECT_TRUE(body["breadcrumbs"].empty());
}

TEST(ErrorDescriptionTest, DescribesHttpAndOtherErrorsWithoutSecrets) {
  auto request = std::make_shared<foundation::RequestOptions>();
  request->method = u"GET"_s;
  request->baseUrl = u"https://cdn.test"_s;
  request->path = u"/f.mp4?sig=abc"_s;
  request->headers.set(u"Authorization"_s, u"Bearer tok"_s);
  const QString text = describeError(std::make_exception_ptr(
      foundation::HttpException(HttpErrorKind::connectionError, request, std::nullopt, nullptr, u"down"_s)));
  EXPECT_EQ(text,
            u"HttpException(type=connectionError, status=null, req=GET https://cdn.test/f.mp4?<redacted>, "
            u"message=down, body=null)"_s);
  EXPECT_EQ(describeError(std::make_exception_ptr(std::runtime_error("x"))), u"runtime_error: x"_s);

  foundation::DebugPrintCapture console;
  vlog(u"start"_s);
  vlog(u"start"_s, u"clip"_s);
  EXPECT_EQ(console.lines(), (QStringList{u"[VID] start"_s, u"[VID] start | clip"_s}));
}

}  // namespace
}  // namespace halvoren
