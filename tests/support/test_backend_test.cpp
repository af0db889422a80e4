// ctest-label: realtime (loopback sockets and servers, on real time)
#include "tests/support/test_backend.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/announcements_api.h"
#include "halvoren_api/api/auth_api.h"
#include "halvoren_api/api/my_workspace_invite_api.h"
#include "halvoren_api/api/presence_api.h"
#include "halvoren_api/api/user_profile_api.h"
#include "halvoren_api/api/workspace_core_api.h"

#include <QtCore/QRegularExpression>
#include <QtWebSockets/QWebSocket>

#include <gtest/gtest.h>

namespace halvoren::testing {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::HttpErrorKind;
using foundation::HttpException;
using foundation::Json;
using foundation::testing::runTask;
using foundation::testing::spinUntil;

// The claims of an unsigned test JWT.
Json claims(const QString& token) {
  const QStringList parts = token.split(u'.');
  if (parts.size() != 3) return nullptr;
  return foundation::parseJson(QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding));
}

// The failure a task ends with; fails the test when it succeeds.
template <typename T>
HttpException failureOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (const HttpException& e) {
    return e;
  }
  ADD_FAILURE() << "the request succeeded";
  throw std::runtime_error("no failure");
}

QString errorCode(const HttpException& e) {
  if (!e.response()) return {};
  const Json* body = e.response()->data.json();
  if (!body || !body->is_object() || !body->contains("error") || !(*body)["error"].is_object()) return {};
  return foundation::jsonString((*body)["error"]["code"]);
}

api::DeviceInfo device() {
  return api::DeviceInfo{.deviceId = u"device-1"_s,
                         .deviceName = u"Test desktop"_s,
                         .platform = api::DeviceInfoPlatformEnum::DESKTOP};
}

// The backend on a fake clock (token expiry and scripted delays move only when the test says), the client's
// real transport on real time against it.
class TestBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    client_ =
        std::make_shared<foundation::HttpClient>(foundation::BaseOptions{.baseUrl = backend_.baseUrl()},
                                                 std::make_shared<foundation::QtHttpTransport>(realClock_));
  }

  api::AuthTokens signIn() {
    runTask(auth_().sendOtp(api::SendOtpRequest{.phone = TestBackend::demoPhone()}));
    const auto code = backend_.sentCode(TestBackend::demoPhone());
    EXPECT_TRUE(code);
    const auto reply = runTask(auth_().verifyOtp(api::VerifyOtpRequest{
        .phone = TestBackend::demoPhone(), .code = code.value_or(QString()), .deviceInfo = device()}));
    return reply.data.value().data.tokens.value();
  }

  void useToken(const QString& accessToken) {
    client_->options().headers.set(u"Authorization"_s, u"Bearer "_s + accessToken);
  }

  api::AuthApi auth_() const { return api::AuthApi(client_); }

  foundation::FakeClock clock_;
  foundation::SystemClock realClock_;
  TestBackend backend_{clock_};
  std::shared_ptr<foundation::HttpClient> client_;
};

TEST_F(TestBackendTest, DemoSignInWithThePrintedCodeGivesTokensOfTheDemoUser) {
  ::testing::internal::CaptureStderr();
  runTask(auth_().sendOtp(api::SendOtpRequest{.phone = TestBackend::demoPhone()}));
  const std::string printed = ::testing::internal::GetCapturedStderr();
  const auto match = QRegularExpression(uR"(\[test-backend\] code for \+79990000001 : (\d{6}))"_s)
                         .match(QString::fromStdString(printed));
  ASSERT_TRUE(match.hasMatch()) << printed;

  const auto reply = runTask(auth_().verifyOtp(api::VerifyOtpRequest{
      .phone = TestBackend::demoPhone(), .code = match.captured(1), .deviceInfo = device()}));
  ASSERT_TRUE(reply.data);
  EXPECT_TRUE(reply.data->success);
  EXPECT_FALSE(reply.data->meta.requestId.isEmpty());
  const api::AuthTokens tokens = reply.data->data.tokens.value();
  EXPECT_EQ(claims(tokens.accessToken)["sub"], "101");
  EXPECT_EQ(claims(tokens.accessToken)["activeWorkspace"], TestBackend::demoWorkspaceId);
  EXPECT_EQ(tokens.accessExpiresIn, TestBackend::accessTokenSeconds);
  EXPECT_EQ(tokens.refreshExpiresIn, TestBackend::refreshTokenSeconds);
  EXPECT_NE(tokens.accessToken, tokens.refreshToken);

  // The code is spent by the sign-in.
  EXPECT_EQ(errorCode(failureOf(auth_().verifyOtp(api::VerifyOtpRequest{
                .phone = TestBackend::demoPhone(), .code = match.captured(1), .deviceInfo = device()}))),
            u"AUTH.INVALID_OTP"_s);

  const QList<BackendRequest> requests = backend_.requests();
  ASSERT_EQ(requests.size(), 3);
  EXPECT_EQ(requests[0].method, u"POST"_s);
  EXPECT_EQ(requests[0].path, u"/api/v1/auth/otp/send"_s);
  EXPECT_EQ(foundation::parseJson(requests[0].body)["phone"], "+79990000001");
  EXPECT_EQ(requests[1].header("content-type"), QByteArray("application/json"));
}

TEST_F(TestBackendTest, WrongCodeIsTheEnvelopeErrorAndKeepsTheSentCode) {
  runTask(auth_().sendOtp(api::SendOtpRequest{.phone = TestBackend::demoPhone()}));
  const QString code = backend_.sentCode(TestBackend::demoPhone()).value();
  QString wrong = code;
  wrong[0] = code[0] == u'1' ? u'2' : u'1';

  const HttpException e = failureOf(auth_().verifyOtp(
      api::VerifyOtpRequest{.phone = TestBackend::demoPhone(), .code = wrong, .deviceInfo = device()}));
  EXPECT_EQ(e.kind(), HttpErrorKind::badResponse);
  EXPECT_EQ(e.response()->statusCode, 400);
  EXPECT_EQ(errorCode(e), u"AUTH.INVALID_OTP"_s);
  const Json& body = *e.response()->data.json();
  EXPECT_EQ(body["success"], false);
  EXPECT_TRUE(body["data"].is_null());
  EXPECT_TRUE(body["meta"]["requestId"].is_string());
  EXPECT_EQ(backend_.sentCode(TestBackend::demoPhone()), code);
}

TEST_F(TestBackendTest, ScriptedFaultsReachTheClientAsTheirKinds) {
  struct Case {
    const char* name;
    BackendFault fault;
    HttpErrorKind kind;
    std::optional<int> status;
    QString code;
  };
  const QList<Case> cases = {
      {"503", BackendFault{.status = 503}, HttpErrorKind::badResponse, 503, u"SERVER.UNAVAILABLE"_s},
      {"scripted code", BackendFault{.status = 429, .code = u"AUTH.OTP_SEND_FAILED"_s},
       HttpErrorKind::badResponse, 429, u"AUTH.OTP_SEND_FAILED"_s},
      {"raw body",
       BackendFault{.status = 502, .body = QByteArray(R"({"message":"bad gateway"})")},
       HttpErrorKind::badResponse,
       502,
       {}},
      // Every attempt is cut: the network stack resends once when a reused connection closes unanswered.
      {"dropped", BackendFault{.dropConnection = true}, HttpErrorKind::connectionError, std::nullopt, {}},
      {"malformed", BackendFault{.malformedBody = true}, HttpErrorKind::unknown, 200, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend_.setFault(u"POST"_s, u"/api/v1/auth/otp/send"_s, c.fault);
    const HttpException e =
        failureOf(auth_().sendOtp(api::SendOtpRequest{.phone = TestBackend::demoPhone()}));
    EXPECT_EQ(e.kind(), c.kind) << e.toString().toStdString();
    EXPECT_EQ(e.response() ? e.response()->statusCode : std::nullopt, c.status);
    EXPECT_EQ(errorCode(e), c.code);
    backend_.clearFaults();
    EXPECT_TRUE(runTask(auth_().sendOtp(api::SendOtpRequest{.phone = TestBackend::demoPhone()})).data);
  }
}

TEST_F(TestBackendTest, CountedFaultAppliesToSoManyRequests) {
  backend_.setFault(u"GET"_s, u"/api/v1/health"_s, BackendFault{.status = 503, .times = 2});
  auto probe = [this] { return client_->fetch(client_->compose(u"GET"_s, u"/api/v1/health"_s)); };
  EXPECT_EQ(failureOf(probe()).response()->statusCode, 503);
  EXPECT_EQ(failureOf(probe()).response()->statusCode, 503);
  EXPECT_EQ(runTask(probe()).statusCode, 200);
}

TEST_F(TestBackendTest, ScriptedDelayHoldsTheReplyOnTheBackendClock) {
  backend_.setFault(u"POST"_s, u"/api/v1/auth/otp/send"_s, BackendFault{.delay = 5s});
  foundation::SharedFuture<api::ApiReply<api::SendOtpApiResponse>> reply(
      auth_().sendOtp(api::SendOtpRequest{.phone = TestBackend::demoPhone()}));
  ASSERT_TRUE(spinUntil([&] { return backend_.requests().size() == 1; }, 5s));
  // The backend holds the reply on its own (fake) clock: a timer is set for the full delay, and four seconds
  // of it leave one more before the reply goes out.
  EXPECT_EQ(clock_.nextTimerIn(), std::optional<foundation::Duration>(5s));
  EXPECT_FALSE(reply.isReady());

  clock_.advance(4s);
  EXPECT_EQ(clock_.nextTimerIn(), std::optional<foundation::Duration>(1s));
  EXPECT_FALSE(reply.isReady());

  clock_.advance(1s);
  ASSERT_TRUE(spinUntil([&] { return reply.isReady(); }, 5s));
  EXPECT_EQ(reply.result().data->data.method, u"SMS"_s);
}

TEST_F(TestBackendTest, AuthenticatedRoutesCheckTheBearerToken) {
  api::WorkspaceCoreApi workspaces(client_);
  HttpException missing = failureOf(workspaces.listWorkspaces());
  EXPECT_EQ(missing.response()->statusCode, 401);
  EXPECT_EQ(errorCode(missing), u"AUTH.UNAUTHORIZED"_s);

  const api::AuthTokens tokens = signIn();
  useToken(tokens.accessToken);
  EXPECT_TRUE(runTask(workspaces.listWorkspaces()).data);

  useToken(tokens.accessToken + u"x"_s);
  EXPECT_EQ(errorCode(failureOf(workspaces.listWorkspaces())), u"AUTH.UNAUTHORIZED"_s);

  useToken(tokens.accessToken);
  clock_.advance(std::chrono::seconds(TestBackend::accessTokenSeconds));
  const HttpException expired = failureOf(workspaces.listWorkspaces());
  EXPECT_EQ(expired.response()->statusCode, 401);
  EXPECT_EQ(errorCode(expired), u"AUTH.UNAUTHORIZED"_s);
}

TEST_F(TestBackendTest, RefreshRotatesThePairAndRefusesAReusedToken) {
  const api::AuthTokens tokens = signIn();
  auto refresh = [this](const QString& refreshToken) {
    auto options = client_->compose(u"POST"_s, u"/api/v1/auth/refresh"_s);
    Json body = Json::object();
    body["refreshToken"] = foundation::toJson(refreshToken);
    options->body = foundation::RequestBody::fromJson(body);
    return client_->fetch(options);
  };
  clock_.advance(std::chrono::seconds(TestBackend::accessTokenSeconds + 1));

  const foundation::HttpResponse fresh = runTask(refresh(tokens.refreshToken));
  const Json& data = (*fresh.data.json())["data"];
  const QString access = foundation::jsonString(data["accessToken"]);
  EXPECT_EQ(claims(access)["sub"], "101");
  useToken(access);
  EXPECT_TRUE(runTask(api::WorkspaceCoreApi(client_).listWorkspaces()).data);

  const HttpException reused = failureOf(refresh(tokens.refreshToken));
  EXPECT_EQ(reused.response()->statusCode, 401);
  EXPECT_EQ(errorCode(reused), u"AUTH.TOKEN_REUSE"_s);
  EXPECT_EQ(errorCode(failureOf(refresh(u"never-issued"_s))), u"AUTH.INVALID_REFRESH_TOKEN"_s);
}

TEST_F(TestBackendTest, DemoSeedServesTheFirstScreens) {
  useToken(signIn().accessToken);

  const auto workspaces = runTask(api::WorkspaceCoreApi(client_).listWorkspaces()).data.value().data;
  ASSERT_EQ(workspaces.size(), 2);
  EXPECT_EQ(workspaces[0].id, TestBackend::demoWorkspaceId);
  EXPECT_EQ(workspaces[0].name, u"Grace Church"_s);
  EXPECT_EQ(workspaces[0].membershipStatus, u"MEMBER"_s);
  EXPECT_EQ(workspaces[1].id, TestBackend::demoGuestWorkspaceId);
  EXPECT_EQ(workspaces[1].membershipStatus, u"GUEST"_s);

  const auto profile = runTask(api::UserProfileApi(client_).getUserProfile()).data.value().data;
  EXPECT_EQ(profile.phone, TestBackend::demoPhone());
  EXPECT_FALSE(profile.username.isEmpty());

  // Waiting for the demo user: an invite to become a member of the church where they are a guest, and an
  // announcement to acknowledge; tests that start on the home screen leave the announcement out.
  const auto invites =
      runTask(api::MyWorkspaceInviteApi(client_).listMyWorkspaceInvites()).data.value().data.invites;
  ASSERT_EQ(invites.size(), 1);
  EXPECT_EQ(invites[0].workspaceId, TestBackend::demoGuestWorkspaceId);
  EXPECT_EQ(invites[0].recipientId, TestBackend::demoUserId);
  EXPECT_EQ(runTask(api::AnnouncementsApi(client_).listPendingAnnouncements()).data.value().data.size(), 1);
  backend_.clearHomeGates();
  EXPECT_TRUE(runTask(api::AnnouncementsApi(client_).listPendingAnnouncements()).data.value().data.isEmpty());

  const auto presence =
      runTask(api::PresenceApi(client_).getPresence({TestBackend::demoUserId, 999})).data.value().data;
  ASSERT_EQ(presence.presences.size(), 1);
  EXPECT_EQ(presence.presences[0].userId, TestBackend::demoUserId);
  EXPECT_EQ(presence.presences[0].lastSeenAt, std::nullopt);

  auto health = client_->compose(u"GET"_s, u"/api/v1/health"_s);
  EXPECT_EQ(runTask(client_->fetch(health)).statusCode, 200);
}

TEST_F(TestBackendTest, WorkspaceSwitchAndLogoutReplaceAndRevokeTheTokens) {
  const api::AuthTokens first = signIn();
  useToken(first.accessToken);

  const auto switched =
      runTask(auth_().switchWorkspace(api::SwitchWorkspaceRequest{.workspaceId = 2})).data.value().data;
  EXPECT_EQ(claims(switched.accessToken)["activeWorkspace"], TestBackend::demoGuestWorkspaceId);
  // The pair it replaces is gone.
  EXPECT_EQ(errorCode(failureOf(api::WorkspaceCoreApi(client_).listWorkspaces())), u"AUTH.UNAUTHORIZED"_s);

  useToken(switched.accessToken);
  const HttpException notMember =
      failureOf(auth_().switchWorkspace(api::SwitchWorkspaceRequest{.workspaceId = 99}));
  EXPECT_EQ(notMember.response()->statusCode, 404);
  EXPECT_EQ(errorCode(notMember), u"WORKSPACE.NOT_FOUND"_s);

  EXPECT_TRUE(runTask(auth_().logout()).data);
  EXPECT_EQ(errorCode(failureOf(api::WorkspaceCoreApi(client_).listWorkspaces())), u"AUTH.UNAUTHORIZED"_s);
}

// Sends the commands (numbered from 1) over a fresh socket, the next one once the previous is answered, and
// returns the replies.
QList<Json> exchange(const QString& url, const QList<Json>& commands) {
  QWebSocket socket;
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  ssl.setCaCertificates(RealtimeTestServer::caCertificates());
  socket.setSslConfiguration(ssl);
  QList<Json> replies;
  auto sendNext = [&] {
    Json command = commands[replies.size()];
    command["id"] = replies.size() + 1;
    socket.sendTextMessage(QString::fromUtf8(foundation::dumpJson(command)));
  };
  QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString& text) {
    replies.append(foundation::parseJson(text.toUtf8()));
    if (replies.size() < commands.size()) sendNext();
  });
  QObject::connect(&socket, &QWebSocket::connected, sendNext);
  socket.open(QUrl(url));
  EXPECT_TRUE(spinUntil([&] { return replies.size() == commands.size(); }, 10s));
  return replies;
}

Json connectCommand(const QString& token) {
  return Json{{"connect", Json{{"token", foundation::toJson(token)}}}};
}

Json subscribeCommand(const QString& channel, const QString& token) {
  return Json{
      {"subscribe", Json{{"channel", foundation::toJson(channel)}, {"token", foundation::toJson(token)}}}};
}

TEST_F(TestBackendTest, RealtimeServerAcceptsOnlyTokensFromTheRestRoutes) {
  useToken(signIn().accessToken);
  const auto connection = runTask(auth_().getCentrifugoConnectionToken()).data.value().data;
  EXPECT_TRUE(clock_.now().isBefore(connection.expiresAt));
  auto subscriptionFor = [this](const QString& channel) {
    return runTask(auth_().getCentrifugoSubscriptionToken(
                       api::CentrifugoSubscriptionTokenRequest{.channel = channel}))
        .data.value()
        .data.token;
  };
  const QString chat1 = subscriptionFor(u"chat:1"_s);
  const QString chat2 = subscriptionFor(u"chat:2"_s);
  const QString url = backend_.realtime().url();
  EXPECT_EQ(
      errorCode(failureOf(auth_().getCentrifugoSubscriptionToken(api::CentrifugoSubscriptionTokenRequest{}))),
      u"REQUEST.INVALID"_s);

  const QList<Json> accepted =
      exchange(url, {connectCommand(connection.token), subscribeCommand(u"chat:1"_s, chat1),
                     subscribeCommand(u"chat:3"_s, chat2)});
  ASSERT_EQ(accepted.size(), 3);
  EXPECT_TRUE(accepted[0].contains("connect")) << accepted[0].dump();
  EXPECT_TRUE(accepted[1].contains("subscribe")) << accepted[1].dump();
  EXPECT_EQ(accepted[2]["error"]["code"], 103) << "a token issued for another channel";

  EXPECT_EQ(exchange(url, {connectCommand(u"forged"_s)}).value(0)["error"]["code"], 101);
  EXPECT_EQ(exchange(url, {connectCommand(chat1)}).value(0)["error"]["code"], 101) << "a subscription token";

  clock_.advance(2h);
  EXPECT_EQ(exchange(url, {connectCommand(connection.token)}).value(0)["error"]["code"], 109) << "expired";
}

}  // namespace
}  // namespace halvoren::testing
