// A fixture for tests of generated API classes: an HttpClient on https://api.example.com over the fake
// transport and the fake clock, the last request it sent, a reply envelope around a payload, and the security
// list an operation recorded.
//
//   class MyApiTest : public halvoren::api::testing::ApiTest {};
//   transport->enqueue(FakeReply::json(200, envelope(Json::array())));
//   runTask(clock, EventsApi(client).listEvents());
//   EXPECT_EQ(lastRequest().url.toEncoded(), "https://api.example.com/api/v1/events?status=PUBLISHED");
//
// Tests only. UI thread.
#pragma once

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "halvoren_api/src/api/api_call.h"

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

  foundation::FakeClock clock;
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(clock);
  std::shared_ptr<foundation::HttpClient> client =
      std::make_shared<foundation::HttpClient>(base(), transport);
};

}  // namespace halvoren::api::testing
