// ctest-label: realtime (a worker thread answers through the event loop)
#include "halvoren_api/src/api/api_call.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/worker_pool.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_testing.h"
#include "halvoren_api/api/auth_api.h"
#include "halvoren_api/api/presence_api.h"
#include "halvoren_api/api/search_api.h"
#include "halvoren_api/api/uploads_api.h"
#include "halvoren_api/api/user_account_lifecycle_api.h"
#include "halvoren_api/api/user_block_api.h"
#include "halvoren_api/api/user_public_api.h"
#include "halvoren_api/api/user_storage_files_api.h"
#include "halvoren_api/api/workspace_member_api.h"
#include "halvoren_api/api/workspace_public_api.h"
#include "halvoren_api/src/api/api_testing.h"
#include "halvoren_api/src/model/model_decode_error.h"

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using foundation::testing::httpFailure;
using foundation::testing::runTask;

class ApiCallTest : public testing::ApiTest {};

TEST_F(ApiCallTest, BuildsEachRequestAsItsOperationDeclares) {
  const DeviceInfo device{
      .deviceId = u"d1"_s, .deviceName = u"PC"_s, .platform = DeviceInfoPlatformEnum::DESKTOP};
  struct Case {
    const char* what;
    std::function<void()> send;
    const char* method;
    const char* url;
    std::optional<QByteArray> body;  // none: no body and no content type
  };
  const Case cases[] = {
      {"integer path parameter, no body", [&] { runTask(clock, AuthApi(client).deleteSession(42)); },
       "DELETE", "https://api.example.com/api/v1/auth/sessions/42", std::nullopt},
      {"search: the text, the fixed limit, then one pair per type",
       [&] {
         runTask(clock, SearchApi(client).globalSearch(u"easter"_s, {u"groups"_s, u"songs"_s}));
       },
       "GET", "https://api.example.com/api/v1/search?q=easter&limit=20&types=groups&types=songs",
       std::nullopt},
      {"list query repeated per element",
       [&] {
         runTask(clock, PresenceApi(client).getPresence({5, 9}));
       },
       "GET", "https://api.example.com/api/v1/presence?userIds=5&userIds=9", std::nullopt},
      {"text path parameter kept in its segment",
       [&] { runTask(clock, WorkspacePublicApi(client).getPublicWorkspace(u"a/b?c"_s)); }, "GET",
       "https://api.example.com/api/v1/public/workspaces/a%2Fb%3Fc", std::nullopt},
      {"slug of unreserved characters unchanged",
       [&] { runTask(clock, UserPublicApi(client).getPublicUser(u"anna.k-b_1"_s)); }, "GET",
       "https://api.example.com/api/v1/public/users/by-username/anna.k-b_1", std::nullopt},
      {"fixed query value always sent", [&] { runTask(clock, UserBlockApi(client).listBlockedUsers(0)); },
       "GET", "https://api.example.com/api/v1/users/me/blocks?page=0&size=100", std::nullopt},
      {"optional query left out",
       [&] { runTask(clock, UserStorageFilesApi(client).listUserStorageFiles(7, u"SIZE_DESC"_s, 2)); }, "GET",
       "https://api.example.com/api/v1/user/storage/files?workspaceId=7&sort=SIZE_DESC&page=2&size=50",
       std::nullopt},
      {"optional query given, in declared order",
       [&] {
         runTask(clock,
                 UserStorageFilesApi(client).listUserStorageFiles(7, u"DATE_DESC"_s, 0, u"IMAGE"_s, 30));
       },
       "GET",
       "https://api.example.com/api/v1/user/storage/files?workspaceId=7&kindGroup=IMAGE&olderThanDays=30"
       "&sort=DATE_DESC&page=0&size=50",
       std::nullopt},
      {"defaulted page, enums by wire text",
       [&] {
         runTask(clock, WorkspaceMemberApi(client).listWorkspaceMembers(
                            100, u"Анна"_s, QList{MembershipStatus::MEMBER, MembershipStatus::ORG_ADMIN}));
       },
       "GET",
       "https://api.example.com/api/v1/workspace/members?search=%D0%90%D0%BD%D0%BD%D0%B0&status=MEMBER"
       "&status=ORG_ADMIN&page=0&size=100",
       std::nullopt},
      {"JSON body of the request model",
       [&] {
         runTask(clock, AuthApi(client).verifyOtp(VerifyOtpRequest{u"+100"_s, u"123456"_s, device}));
       },
       "POST", "https://api.example.com/api/v1/auth/otp/verify",
       QByteArray(
           R"({"phone":"+100","code":"123456","deviceInfo":{"deviceId":"d1","deviceName":"PC","platform":"DESKTOP"}})")},
      {"account deletion without a request sends null",
       [&] { runTask(clock, UserAccountLifecycleApi(client).deleteAccount()); }, "DELETE",
       "https://api.example.com/api/v1/users/me", QByteArray("null")},
      {"account deletion with a password",
       [&] { runTask(clock, UserAccountLifecycleApi(client).deleteAccount(DeleteAccountRequest{u"pw"_s})); },
       "DELETE", "https://api.example.com/api/v1/users/me", QByteArray(R"({"password":"pw"})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    replyEmpty();
    c.send();
    // The account deletion names no content type itself; the client implies it for its JSON body.
    expectLastRequest(QByteArray(c.method), QByteArray(c.url), c.body);
    const auto& sent = lastRequest();
    EXPECT_FALSE(sent.headers.contains(u"X-Api-Key"_s));
  }
}

TEST_F(ApiCallTest, RecordsTheDeclaredSecurityAndOnlyTheIdempotencyKeyHeader) {
  const MediaUploadInitRequest request{
      {MediaUploadDescriptor{.kind = MediaUploadKind::AVATAR, .contentType = u"image/png"_s, .size = 10}}};
  transport->enqueue(FakeReply::bytes(200, {}));
  const auto init = runTask(clock, UploadsApi(client).initUploads(u"local-7"_s, request));
  EXPECT_EQ(lastRequest().headers.value(u"Idempotency-Key"_s), u"local-7"_s);
  EXPECT_EQ(lastRequest().body,
            QByteArray(R"({"uploads":[{"kind":"AVATAR","contentType":"image/png","size":10}]})"));
  EXPECT_EQ(init.requestOptions->extra.get<ApiCall::SecurityList>(u"secure"_s),
            ApiCall::securityList(ApiCall::Security::apiKeyAndBearer));
  const auto& protectedList = ApiCall::securityList(ApiCall::Security::apiKeyAndBearer);
  ASSERT_EQ(protectedList.size(), 2);
  EXPECT_EQ(*protectedList[0].find(u"name"_s), u"ApiKeyAuth"_s);
  EXPECT_EQ(*protectedList[1].find(u"scheme"_s), u"bearer"_s);

  transport->enqueue(FakeReply::bytes(200, {}));
  const auto publicUser = runTask(clock, UserPublicApi(client).getPublicUser(u"anna"_s));
  EXPECT_EQ(publicUser.requestOptions->extra.get<ApiCall::SecurityList>(u"secure"_s),
            ApiCall::SecurityList{});
  EXPECT_FALSE(lastRequest().headers.contains(u"Idempotency-Key"_s));

  transport->enqueue(FakeReply::bytes(200, {}));
  const auto restore =
      runTask(clock, UserAccountLifecycleApi(client).restoreAccount(RestoreAccountRequest{}));
  EXPECT_EQ(restore.requestOptions->extra.get<ApiCall::SecurityList>(u"secure"_s),
            ApiCall::securityList(ApiCall::Security::bearer));
}

TEST_F(ApiCallTest, DecodesTheReplyIntoItsEnvelope) {
  transport->enqueue(FakeReply::json(200, envelope(Json::array({{{"id", 7},
                                                                 {"deviceName", "PC"},
                                                                 {"platform", "DESKTOP"},
                                                                 {"lastActiveAt", "2024-03-01T09:30:00Z"},
                                                                 {"isCurrent", true}}})))
                         .withHeader(u"x-request-id"_s, u"r1"_s));
  const auto reply = runTask(clock, AuthApi(client).listSessions());
  ASSERT_TRUE(reply.data);
  ASSERT_EQ(reply.data->data.size(), 1);
  EXPECT_EQ(reply.data->data[0].lastActiveAt, foundation::DateTime::utc(2024, 3, 1, 9, 30));
  EXPECT_EQ(reply.statusCode, 200);
  EXPECT_EQ(reply.headers.value(u"x-request-id"_s), u"r1"_s);
  EXPECT_EQ(reply.requestOptions->path, u"/api/v1/auth/sessions"_s);

  // An empty body is no failure: the envelope is simply absent.
  transport->enqueue(FakeReply::bytes(204, {}));
  EXPECT_FALSE(runTask(clock, AuthApi(client).logout()).data);
}

TEST_F(ApiCallTest, AnUndecodableReplyFailsAsUnknownKeepingTheResponse) {
  const Json withoutRequestId = {
      {"success", true}, {"data", nullptr}, {"error", nullptr}, {"meta", Json::object()}};
  transport->enqueue(FakeReply::json(200, withoutRequestId));
  auto failure = httpFailure(clock, AuthApi(client).logout());
  EXPECT_EQ(decodeFault(failure), u"ApiMeta.requestId"_s);
  ASSERT_TRUE(failure && failure->response());
  EXPECT_EQ(*failure->response()->data.json(), withoutRequestId);

  // A body that is not JSON at all, or not an object, fails the same way.
  transport->enqueue(FakeReply::text(200, u"<html>"_s));
  failure = httpFailure(clock, AuthApi(client).logout());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::unknown);
  transport->enqueue(FakeReply::json(200, Json::array()));
  failure = httpFailure(clock, AuthApi(client).logout());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::unknown);
  EXPECT_EQ(failure->response()->statusCode, 200);

  // The client's own failures pass unchanged.
  transport->enqueue(FakeReply::json(404, Json::object()));
  failure = httpFailure(clock, AuthApi(client).logout());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::badResponse);
}

// What a call ended with, in a form that two calls can be compared by.
QString outcome(const std::function<QString()>& call) {
  try {
    return u"envelope "_s + call();
  } catch (const foundation::HttpException& e) {
    QString text = u"failure %1 status %2 body %3"_s.arg(int(e.kind()))
                       .arg(e.response() ? e.response()->statusCode.value_or(0) : -1)
                       .arg(e.response() && e.response()->data.json()
                                ? QString::fromUtf8(foundation::dumpJson(*e.response()->data.json()))
                            : e.response() && e.response()->data.text() ? *e.response()->data.text()
                                                                        : u"none"_s);
    if (!e.error()) return text;
    try {
      std::rethrow_exception(e.error());
    } catch (const ModelDecodeError& cause) {
      text += u" in %1.%2"_s.arg(cause.className(), cause.key().value_or(u"-"_s));
    } catch (...) {
    }
    return text;
  }
}

TEST_F(ApiCallTest, ARepliesReadOnAWorkerEndLikeThoseReadOnTheCallersThread) {
  foundation::BaseOptions offThread = base();
  offThread.replyWorkers = std::make_shared<foundation::WorkerPool>(1);
  offThread.offThreadReplyBytes = 0;  // every reply with a body goes to the worker
  auto threaded = std::make_shared<foundation::HttpClient>(offThread, transport);
  const Json session = {{"id", 7},
                        {"deviceName", "PC"},
                        {"platform", "DESKTOP"},
                        {"lastActiveAt", "2024-03-01T09:30:00Z"},
                        {"isCurrent", true}};
  Json badSession = session;
  badSession["platform"] = "TOASTER";
  struct Case {
    const char* what;
    FakeReply reply;
  };
  const Case cases[] = {
      {"a page of sessions", FakeReply::json(200, envelope(Json::array({session, session})))},
      {"an enum value outside its names", FakeReply::json(200, envelope(Json::array({session, badSession})))},
      {"a missing required key", FakeReply::json(200, {{"success", true}, {"data", Json::array()}})},
      {"JSON that does not parse", FakeReply::text(200, u"{\"success\": tr"_s, u"application/json"_s)},
      {"not an object", FakeReply::json(200, Json::array())},
      {"a refusal", FakeReply::json(403, {{"success", false}})},
  };
  const auto call = [&](std::shared_ptr<foundation::HttpClient> on, bool drive) {
    return outcome([&] {
      auto task = AuthApi(on).listSessions();
      const auto reply = drive ? runTask(clock, std::move(task)) : [&] {
        // The worker's answer comes as a queued call: wait on the event loop for it, moving virtual time on.
        foundation::SharedFuture<ApiReply<ListSessionsApiResponse>> future(std::move(task));
        EXPECT_TRUE(foundation::testing::spinUntil(
            [&] {
              while (clock.advanceToNextTimer()) {
              }
              clock.flushMicrotasks();
              return future.isReady();
            },
            std::chrono::seconds(30)));
        return future.result();
      }();
      return reply.data ? QString::fromUtf8(foundation::dumpJson(reply.data->toJson())) : u"none"_s;
    });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport->enqueue(c.reply);
    const QString here = call(client, true);
    transport->enqueue(c.reply);
    EXPECT_EQ(call(threaded, false), here);
  }
}

// Parses a reply kept as text, so that the call reads its envelope from a tree as before the text reader.
class ParseKeptText : public foundation::Interceptor {
 public:
  QCoro::Task<foundation::ResponseAction> onResponse(foundation::HttpResponse response) override {
    if (const QByteArray* text = response.data.jsonText())
      response.data = foundation::ResponseData(foundation::parseJson(*text));
    co_return foundation::ResponseAction::next(std::move(response));
  }
};

TEST_F(ApiCallTest, RepliesReadFromTheirTextEndLikeThoseReadFromATree) {
  auto parsing = std::make_shared<foundation::HttpClient>(base(), transport);
  parsing->interceptors().append(std::make_shared<ParseKeptText>());
  const QByteArray session =
      R"({"id":7,"deviceName":"PC","platform":"DESKTOP","lastActiveAt":"2024-03-01T09:30:00Z","isCurrent":true})";
  const auto page = [](const QByteArray& data) {
    return R"({"success":true,"data":)" + data + R"(,"error":null,"meta":{"requestId":"r1"}})";
  };
  struct Case {
    const char* what;
    QByteArray body;
  };
  const Case cases[] = {
      {"a page of sessions", page("[" + session + "," + session + "]")},
      {"an enum value outside its names",
       page(R"([{"id":7,"deviceName":"PC","platform":"TOASTER",)"
            R"("lastActiveAt":"2024-03-01T09:30:00Z","isCurrent":true}])")},
      {"a repeated key",
       page("[" + session + "]").replace(R"("success":true)", R"("success":true,"success":false)")},
      {"an integer beyond 64 bits",
       page("[" + session + "]").replace(R"("id":7)", R"("id":18446744073709551616)")},
      {"a byte order mark", "\xEF\xBB\xBF" + page("[]")},
      {"a missing required key", R"({"success":true,"data":[]})"},
      {"not an object", "[]"},
      {"the literal null", "null"},
  };
  const auto call = [&](std::shared_ptr<foundation::HttpClient> on) {
    return outcome([&] {
      const auto reply = runTask(clock, AuthApi(on).listSessions());
      return reply.data ? QString::fromUtf8(foundation::dumpJson(reply.data->toJson())) : u"none"_s;
    });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport->enqueue(FakeReply::text(200, QString::fromUtf8(c.body), u"application/json"_s));
    const QString fromTree = call(parsing);
    transport->enqueue(FakeReply::text(200, QString::fromUtf8(c.body), u"application/json"_s));
    EXPECT_EQ(call(client), fromTree);
  }
}

TEST_F(ApiCallTest, ABodyThatCannotBeEncodedFailsBeforeAnythingIsSent) {
  ApiCall::Request call{.method = u"POST"_s,
                        .path = u"/api/v1/x"_s,
                        .security = ApiCall::Security::none,
                        .replyClass = "VoidApiResponse"};
  call.body = []() -> Json { throw std::runtime_error("cannot encode"); };
  auto failure = httpFailure(clock, ApiCall::run<VoidApiResponse>(client, std::move(call)));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::unknown);
  EXPECT_FALSE(failure->response());
  EXPECT_EQ(failure->requestOptions()->uri().toString(), u"https://api.example.com/api/v1/x"_s);
  EXPECT_TRUE(transport->requests().isEmpty());
}

}  // namespace
}  // namespace halvoren::api
