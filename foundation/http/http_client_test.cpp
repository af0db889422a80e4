#include "foundation/http/http_client.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_testing.h"
#include "foundation/http/url_encoding.h"
#include "foundation/json/json_limits.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;

class HttpClientTest : public ::testing::Test {
 protected:
  static BaseOptions base() {
    BaseOptions options;
    options.baseUrl = u"https://api.example.com"_s;
    options.headers = {{u"X-App-Platform"_s, u"DESKTOP"_s}};
    return options;
  }

  HttpResponse get(const QString& path) {
    return testing::runTask(clock, client.fetch(client.compose(u"GET"_s, path)));
  }

  FakeClock clock;
  std::shared_ptr<FakeHttpTransport> transport = std::make_shared<FakeHttpTransport>(clock);
  HttpClient client{base(), transport};
};

TEST_F(HttpClientTest, ComposedRequestCarriesBaseSettingsAndGoesOutAsBuilt) {
  auto options = client.compose(u"post"_s, u"/api/v1/users/"_s + encodePathSegment(u"a/b"_s));
  options->queryParameters.insert(u"userIds"_s, QList<qint64>{5, 9});
  options->body = RequestBody::fromJson(Json{{"name", "Анна"}});
  transport->enqueue(FakeReply::json(201, {{"id", 7}}));
  testing::runTask(clock, client.fetch(options));

  ASSERT_EQ(transport->requests().size(), 1);
  const TransportRequest& sent = transport->requests()[0];
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.url.toEncoded(), "https://api.example.com/api/v1/users/a%2Fb?userIds=5&userIds=9");
  EXPECT_EQ(sent.headers.value(u"x-app-platform"_s), u"DESKTOP"_s);
  EXPECT_EQ(sent.headers.value(u"content-type"_s), u"application/json"_s);
  EXPECT_EQ(sent.body, QByteArray("{\"name\":\"Анна\"}"));
  EXPECT_EQ(options->method, u"post"_s) << "the options keep the method as the caller wrote it";
}

TEST_F(HttpClientTest, BodyIsDecodedByContentTypeAndResponseType) {
  struct Case {
    const char* name;
    std::optional<QString> contentType;
    QByteArray body;
    ResponseType type;
    ResponseData expected;
  };
  const std::vector<Case> cases = {
      {"json", u"application/json; charset=utf-8"_s, "{\"a\":[1,2]}", ResponseType::json,
       ResponseData(Json{{"a", {1, 2}}})},
      {"+json type", u"Application/Problem+JSON"_s, "{\"title\":\"x\"}", ResponseType::json,
       ResponseData(Json{{"title", "x"}})},
      {"json-looking text", u"text/plain"_s, "{\"a\":1}", ResponseType::json, ResponseData(u"{\"a\":1}"_s)},
      {"no content type", std::nullopt, "[1]", ResponseType::json, ResponseData(u"[1]"_s)},
      {"empty json body", u"application/json"_s, "", ResponseType::json, ResponseData()},
      {"empty body of no type", std::nullopt, "", ResponseType::json, ResponseData()},
      {"json literal null", u"application/json"_s, "null", ResponseType::json, ResponseData()},
      {"plain never decodes", u"application/json"_s, "{\"v\":2}", ResponseType::plain,
       ResponseData(u"{\"v\":2}"_s)},
      {"bytes", u"application/json"_s, "{}", ResponseType::bytes, ResponseData(QByteArray("{}"))},
      // Kept as text where the fast parser vouches for it; otherwise as json, parsed.
      {"json kept as text", u"application/json"_s, "{\"a\":[1,2]}", ResponseType::jsonText,
       ResponseData(ResponseData::JsonText{"{\"a\":[1,2]}"})},
      {"json text literal null", u"application/json"_s, " null ", ResponseType::jsonText, ResponseData()},
      {"empty json text", u"application/json"_s, "", ResponseType::jsonText, ResponseData()},
      {"json text of another type", u"text/plain"_s, "{\"a\":1}", ResponseType::jsonText,
       ResponseData(u"{\"a\":1}"_s)},
      {"json text left to the parser", u"application/json"_s, "\xEF\xBB\xBF{\"a\":1}", ResponseType::jsonText,
       ResponseData(Json{{"a", 1}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeReply reply;
    if (c.contentType) reply.headers.set(u"Content-Type"_s, *c.contentType);
    reply.body = c.body;
    transport->enqueue(reply);
    auto options = client.compose(u"GET"_s, u"/x"_s);
    options->responseType = c.type;
    const HttpResponse response = testing::runTask(clock, client.fetch(options));
    EXPECT_EQ(response.data, c.expected);
  }
}

TEST_F(HttpClientTest, StatusOutside2xxIsBadResponseWithTheResponse) {
  const Json envelope = {{"success", false},
                         {"error", {{"code", "GROUP.NOT_FOUND"}, {"message", "No group"}}}};
  transport->enqueue(FakeReply::json(404, envelope).withHeader(u"X-Request-Id"_s, u"r-1"_s));
  auto failure = testing::httpFailure(clock, client.fetch(client.compose(u"GET"_s, u"/api/v1/groups/9"_s)));

  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::badResponse);
  ASSERT_TRUE(failure->response());
  EXPECT_EQ(failure->response()->statusCode, 404);
  EXPECT_EQ(failure->response()->statusMessage, u"Not Found"_s);
  ASSERT_TRUE(failure->response()->data.json());
  EXPECT_EQ(*failure->response()->data.json(), envelope);
  EXPECT_EQ(failure->response()->headers.value(u"x-request-id"_s), u"r-1"_s);

  // A caller that keeps successful replies as text still gets a failed one parsed, for the error handlers.
  transport->enqueue(FakeReply::json(404, envelope));
  auto options = client.compose(u"GET"_s, u"/api/v1/groups/9"_s);
  options->responseType = ResponseType::jsonText;
  failure = testing::httpFailure(clock, client.fetch(options));
  ASSERT_TRUE(failure && failure->response());
  EXPECT_EQ(failure->response()->data, ResponseData(envelope));
}

TEST_F(HttpClientTest, MalformedJsonFailsAsUnknownAndKeepsTheResponseReadable) {
  transport->enqueue(FakeReply::text(200, u"{\"data\":"_s, u"application/json"_s));
  auto failure = testing::httpFailure(clock, client.fetch(client.compose(u"GET"_s, u"/x"_s)));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::unknown);
  ASSERT_TRUE(failure->response());
  EXPECT_EQ(failure->response()->statusCode, 200);
  EXPECT_EQ(failure->response()->data, ResponseData(u"{\"data\":"_s));
  EXPECT_THROW(std::rethrow_exception(failure->error()), JsonParseError);

  transport->enqueue(FakeReply::text(502, u"<html>bad gateway"_s, u"application/json"_s));
  failure = testing::httpFailure(clock, client.fetch(client.compose(u"GET"_s, u"/x"_s)));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::badResponse) << "the status decides first";
  EXPECT_EQ(failure->response()->data, ResponseData(u"<html>bad gateway"_s));
}

// Hostile bodies fail as a decode error, never as a crash: nesting that would overflow the stack, a number
// beyond a double, a reply larger than any page.
TEST_F(HttpClientTest, HostileJsonFailsAsADecodeError) {
  for (const ResponseType type : {ResponseType::json, ResponseType::jsonText}) {
    for (const QByteArray& body : {QByteArray("[").repeated(10'000) + QByteArray("]").repeated(10'000),
                                   QByteArray(R"({"data":{"id":1e400}})"), QByteArray(R"({"data":)")}) {
      transport->enqueue(FakeReply::text(200, QString::fromLatin1(body), u"application/json"_s));
      auto options = client.compose(u"GET"_s, u"/x"_s);
      options->responseType = type;
      auto failure = testing::httpFailure(clock, client.fetch(options));
      ASSERT_TRUE(failure) << body.left(40).constData();
      EXPECT_EQ(failure->kind(), HttpErrorKind::unknown);
      EXPECT_EQ(failure->response()->data, ResponseData(QString::fromLatin1(body)));
      EXPECT_THROW(std::rethrow_exception(failure->error()), JsonParseError);
    }
  }

  const QByteArray huge = '"' + QByteArray(kMaxJsonReplyBytes, 'x') + '"';
  EXPECT_THROW(ResponseData::decode(huge, u"application/json"_s, ResponseType::json), JsonParseError);
  // The limit is on what is parsed: the same bytes asked for as bytes pass untouched.
  EXPECT_EQ(ResponseData::decode(huge, u"application/json"_s, ResponseType::bytes).bytes()->size(),
            huge.size());
}

TEST_F(HttpClientTest, RepeatedResponseHeadersAreReadableWithoutRegardToCase) {
  transport->enqueue(FakeReply::json(200, {})
                         .withHeader(u"Retry-After"_s, u"45"_s)
                         .withHeader(u"retry-after"_s, u"60"_s)
                         .withHeader(u"X-Request-ID"_s, u"abc"_s));
  const HttpResponse response = get(u"/x"_s);
  EXPECT_EQ(response.headers.values(u"RETRY-AFTER"_s), (QStringList{u"45"_s, u"60"_s}));
  EXPECT_EQ(response.headers.value(u"retry-after"_s), u"45, 60"_s) << "several fields read as one list";
  EXPECT_EQ(response.headers.value(u"x-request-id"_s), u"abc"_s);
  EXPECT_FALSE(response.headers.value(u"etag"_s));
}

TEST_F(HttpClientTest, TransportFailuresKeepTheirKindAndCarryNoResponse) {
  for (auto kind : {HttpErrorKind::connectionTimeout, HttpErrorKind::sendTimeout,
                    HttpErrorKind::receiveTimeout, HttpErrorKind::badCertificate, HttpErrorKind::cancel,
                    HttpErrorKind::connectionError, HttpErrorKind::unknown}) {
    transport->enqueue(FakeReply::fail(kind, u"scripted"_s));
    auto failure = testing::httpFailure(clock, client.fetch(client.compose(u"GET"_s, u"/x"_s)));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), kind) << httpErrorKindName(kind).toStdString();
    EXPECT_FALSE(failure->response());
    EXPECT_THROW(std::rethrow_exception(failure->error()), TransportError);
  }
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWhereSafe) {
  struct Case {
    const char* name;
    QString method;
    int status;
    QString location;
    std::optional<QString> nextMethod;  // none: not followed, the redirect itself is the (bad) response
    bool keepsAuthorization;
  };
  const std::vector<Case> cases = {
      {"same host GET", u"GET"_s, 302, u"/api/v1/other"_s, u"GET"_s, true},
      {"permanent", u"GET"_s, 308, u"https://api.example.com/v2"_s, u"GET"_s, true},
      {"other host", u"GET"_s, 301, u"https://cdn.example.net/file"_s, u"GET"_s, false},
      {"other port", u"GET"_s, 307, u"https://api.example.com:8443/x"_s, u"GET"_s, false},
      {"downgrade to http", u"GET"_s, 302, u"http://api.example.com/x"_s, std::nullopt, true},
      {"POST see other", u"POST"_s, 303, u"/result"_s, u"GET"_s, true},
      {"POST temporary", u"POST"_s, 307, u"/result"_s, std::nullopt, true},
      {"no location", u"GET"_s, 302, QString(), std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClock clock;
    auto transport = std::make_shared<FakeHttpTransport>(clock);
    HttpClient client(base(), transport);
    FakeReply redirect = FakeReply::text(c.status, QString());
    if (!c.location.isEmpty()) redirect.headers.set(u"Location"_s, c.location);
    transport->enqueue(redirect);
    transport->enqueue(FakeReply::json(200, {{"final", true}}));

    auto options = client.compose(c.method, u"/start"_s);
    options->headers.set(u"Authorization"_s, u"Bearer t"_s);
    if (c.method == u"POST"_s) options->body = RequestBody::fromJson(Json::object());
    std::optional<HttpResponse> response;
    auto failure =
        testing::httpFailure(clock, [&]() -> QCoro::Task<> { response = co_await client.fetch(options); }());

    if (!c.nextMethod) {
      ASSERT_TRUE(failure);
      EXPECT_EQ(failure->response()->statusCode, c.status);
      EXPECT_EQ(transport->requests().size(), 1);
      continue;
    }
    ASSERT_FALSE(failure) << failure->toString().toStdString();
    EXPECT_TRUE(response->isRedirect);
    ASSERT_EQ(response->redirects.size(), 1);
    const TransportRequest& second = transport->requests()[1];
    EXPECT_EQ(response->redirects[0],
              (RedirectRecord{c.status, *c.nextMethod,
                              QUrl(u"https://api.example.com/start"_s).resolved(QUrl(c.location))}));
    EXPECT_EQ(QString::fromLatin1(second.method), *c.nextMethod);
    EXPECT_EQ(second.headers.contains(u"authorization"_s), c.keepsAuthorization);
    if (c.status == 303) {
      EXPECT_FALSE(second.body);
      EXPECT_FALSE(second.headers.contains(u"content-type"_s));
    }
  }
}

TEST_F(HttpClientTest, OriginBoundHeadersGoOnlyToTrustedOrigins) {
  struct Case {
    const char* name;
    QString path;
    QString location;  // empty: no redirect
    bool onFirst;
    bool onSecond;
  };
  const std::vector<Case> cases = {
      {"trusted, no redirect", u"/x"_s, QString(), true, false},
      {"redirect within the origin", u"/x"_s, u"/y"_s, true, true},
      {"redirect to the other trusted origin", u"/x"_s, u"https://cdn.example.com/f"_s, true, true},
      {"redirect to a foreign host", u"/x"_s, u"https://tracker.example.net/p"_s, true, false},
      {"redirect to another port", u"/x"_s, u"https://api.example.com:8443/p"_s, true, false},
      {"absolute URL to a foreign host", u"https://tracker.example.net/p"_s, QString(), false, false},
      {"back to a trusted origin after leaving", u"https://tracker.example.net/p"_s,
       u"https://api.example.com/z"_s, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeClock clock;
    auto transport = std::make_shared<FakeHttpTransport>(clock);
    BaseOptions options = base();
    options.headers.set(u"X-Device-Id"_s, u"install-1"_s);
    options.originBoundHeaders = {u"x-device-id"_s, u"X-App-Platform"_s};
    options.trustedOrigins = {QUrl(u"https://api.example.com"_s), QUrl(u"https://cdn.example.com"_s)};
    HttpClient client(options, transport);
    if (!c.location.isEmpty()) {
      transport->enqueue(FakeReply::text(302, QString()).withHeader(u"Location"_s, c.location));
    }
    transport->enqueue(FakeReply::json(200, {}));
    testing::runTask(clock, client.fetch(client.compose(u"GET"_s, c.path)));

    ASSERT_EQ(transport->requests().size(), c.location.isEmpty() ? 1 : 2);
    const auto carries = [](const TransportRequest& r) {
      return r.headers.contains(u"X-Device-Id"_s) || r.headers.contains(u"X-App-Platform"_s);
    };
    EXPECT_EQ(carries(transport->requests()[0]), c.onFirst);
    if (!c.location.isEmpty()) {
      EXPECT_EQ(carries(transport->requests()[1]), c.onSecond);
    }
  }
}

TEST_F(HttpClientTest, AReplyOverTheSizeLimitFailsAndLeavesNoFile) {
  struct Case {
    const char* name;
    FakeReply reply;
    bool fits;
  };
  const QByteArray hundred(100, 'x');
  const std::vector<Case> cases = {
      {"exactly the limit", FakeReply::bytes(200, hundred).withChunks(4, std::chrono::milliseconds(0)), true},
      {"declared too long", FakeReply::bytes(200, hundred).withHeader(u"Content-Length"_s, u"5000000000"_s),
       false},
      {"undeclared, grows past",
       FakeReply::bytes(200, hundred + "y").withChunks(4, std::chrono::milliseconds(0)), false},
      {"error body too long", FakeReply::bytes(500, hundred + hundred), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"media.part"_s);
    transport->enqueue(c.reply);
    auto options = client.compose(u"GET"_s, u"/media/1"_s);
    options->maxResponseBytes = 100;
    auto failure = testing::httpFailure(clock, client.download(options, path));
    if (c.fits) {
      EXPECT_FALSE(failure);
      EXPECT_EQ(QFileInfo(path).size(), 100);
      continue;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), HttpErrorKind::unknown);
    EXPECT_TRUE(failure->message().contains(u"limit of 100 bytes"_s)) << failure->message().toStdString();
    EXPECT_FALSE(QFile::exists(path));
  }
  // A buffered reply has the same limit.
  transport->enqueue(FakeReply::bytes(200, hundred + "y"));
  auto options = client.compose(u"GET"_s, u"/x"_s);
  options->maxResponseBytes = 100;
  EXPECT_TRUE(testing::httpFailure(clock, client.fetch(options)));
}

TEST_F(HttpClientTest, RedirectLoopStopsAfterFiveHops) {
  transport->setResponder([](const TransportRequest&) {
    return FakeReply::text(302, QString()).withHeader(u"Location"_s, u"/again"_s);
  });
  auto failure = testing::httpFailure(clock, client.fetch(client.compose(u"GET"_s, u"/again"_s)));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::badResponse);
  EXPECT_EQ(failure->response()->redirects.size(), 5);
  EXPECT_EQ(transport->requests().size(), 6);
}

TEST_F(HttpClientTest, AHeaderThatCouldSmuggleAnotherIsNotSent) {
  struct Case {
    QString name;
    QString value;
  };
  const std::vector<Case> cases = {
      {u"Idempotency-Key"_s, u"k1\r\nX-Admin: 1"_s},
      {u"X-Device-Id"_s, u"abc\ndef"_s},
      {u"Bad Name"_s, u"value-1"_s},
      {u"X-Evil\r\nHost"_s, u"value-2"_s},
  };
  for (const auto& c : cases) {
    auto options = client.compose(u"GET"_s, u"/x"_s);
    options->headers.set(c.name, c.value);
    auto failure = testing::httpFailure(clock, client.fetch(options));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), HttpErrorKind::unknown);
    EXPECT_FALSE(failure->message().contains(c.value)) << "the value is never quoted";
  }
  EXPECT_TRUE(transport->requests().isEmpty());
}

TEST_F(HttpClientTest, NothingPrintedOrInMessagesHoldsSecrets) {
  DebugPrintCapture printed;
  auto options = client.compose(u"GET"_s, u"https://cdn.example.com/media/1.jpg?signature=sig-secret"_s);
  options->headers.set(u"Authorization"_s, u"Bearer token-secret"_s);
  transport->enqueue(FakeReply::json(401, {}));
  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError));
  for (int i = 0; i < 2; ++i) {
    auto failure = testing::httpFailure(clock, client.fetch(options));
    ASSERT_TRUE(failure);
    for (const QString& text :
         {failure->toString(), failure->message(), QString::fromUtf8(failure->what())}) {
      EXPECT_FALSE(text.contains(u"secret"_s)) << text.toStdString();
    }
    EXPECT_TRUE(failure->toString().contains(u"GET https://cdn.example.com/media/1.jpg"_s));
  }
  EXPECT_TRUE(printed.lines().isEmpty());
}

}  // namespace
}  // namespace halvoren::foundation
