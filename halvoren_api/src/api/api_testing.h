// A fixture for tests of generated API classes: an HttpClient on https://api.example.com over the fake
// transport and the fake clock, the last request it sent, a reply envelope around a payload, and the security
// list an operation recorded, and where a reply that failed to decode went wrong.
//
//   class MyApiTest : public halvoren::api::testing::ApiTest {};
//   transport->enqueue(FakeReply::json(200, envelope(Json::array())));
//   replyEmpty();
//   runTask(clock, EventsApi(client).listEvents());
//   expectLastRequest("GET", "https://api.example.com/api/v1/events?status=PUBLISHED", std::nullopt);
//   EXPECT_EQ(decodeFault(httpFailure(clock, EventsApi(client).getEvent(4))), u"EventResponse.title"_s);
//
// Tests only. UI thread.
#pragma once

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/json/json.h"
#include "halvoren_api/src/api/api_call.h"
#include "halvoren_api/src/model/model_decode_error.h"

#include <memory>

#include <gtest/gtest.h>

namespace halvoren::api::testing {

class ApiTest : public ::testing::Test {
 protected:
  static foundation::BaseOptions base() {
    foundation::BaseOptions options;
    options.baseUrl = QStringLiteral("https://api.example.com");
    return options;
  }

  const foundation::TransportRequest& lastRequest() const { return transport->requests().constLast(); }

  // Answers the next request with an empty body: no envelope to decode, so that the request alone is under
  // test.
  void replyEmpty() { transport->enqueue(foundation::FakeReply::bytes(200, {})); }

  // Checks the last request's method, whole URL and body, and that it names a JSON content type exactly when
  // it has a body.
  void expectLastRequest(const QByteArray& method, const QByteArray& url,
                         const std::optional<QByteArray>& body) const {
    const foundation::TransportRequest& sent = lastRequest();
    EXPECT_EQ(sent.method, method);
    EXPECT_EQ(sent.url.toEncoded(), url);
    EXPECT_EQ(sent.body, body);
    EXPECT_EQ(sent.headers.value(QStringLiteral("content-type")),
              body ? std::optional(QStringLiteral("application/json")) : std::nullopt);
  }

  // A successful reply envelope holding `data`.
  static foundation::Json envelope(foundation::Json data) {
    return {
        {"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r1"}}}};
  }

  // The "secure" entry the operation recorded on its request.
  template <typename Reply>
  static std::optional<ApiCall::SecurityList> security(const Reply& reply) {
    return reply.requestOptions->extra.template get<ApiCall::SecurityList>(QStringLiteral("secure"));
  }

  // Where the reply behind `failure` failed to decode, as "Class.key" ("Class." for a fault of the whole
  // model), when it is the client's unknown failure that kept a reply of `status`; otherwise what it was
  // instead, so that a mismatch reads as a reason.
  static QString decodeFault(const std::optional<foundation::HttpException>& failure, int status = 200) {
    if (!failure) return QStringLiteral("no failure");
    if (failure->kind() != foundation::HttpErrorKind::unknown) {
      return QStringLiteral("a failure of kind %1").arg(int(failure->kind()));
    }
    if (!failure->response()) return QStringLiteral("a failure without its reply");
    if (failure->response()->statusCode != status) {
      return QStringLiteral("a reply of status %1").arg(failure->response()->statusCode.value_or(-1));
    }
    if (!failure->error()) return QStringLiteral("a failure without its cause");
    try {
      std::rethrow_exception(failure->error());
    } catch (const ModelDecodeError& e) {
      return e.className() + u'.' + e.key().value_or(QString());
    } catch (...) {
    }
    return QStringLiteral("not a decode failure");
  }

  foundation::FakeClock clock;
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(clock);
  std::shared_ptr<foundation::HttpClient> client =
      std::make_shared<foundation::HttpClient>(base(), transport);
};

}  // namespace halvoren::api::testing
