// Test fixture pieces for the API client's interceptors: a fake transport under a FakeClock, an API client
// on it and JSON error replies. Tests only (include from *_test.cpp).
#pragma once

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_testing.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoren::testing {

class ApiClientFixture : public ::testing::Test {
 protected:
  foundation::FakeClock clock;
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(clock);
  std::shared_ptr<foundation::HttpClient> client = [this] {
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.test");
    return std::make_shared<foundation::HttpClient>(base, transport);
  }();

  static foundation::FakeReply errorReply(int status, const char* code, const char* message = nullptr) {
    foundation::Json error = foundation::Json::object();
    if (code) error["code"] = code;
    if (message) error["message"] = message;
    return foundation::FakeReply::json(status, {{"success", false}, {"error", error}});
  }

  std::shared_ptr<foundation::RequestOptions> request(const QString& path,
                                                      const QString& method = QStringLiteral("GET")) {
    auto options = client->compose(method, path);
    options->headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer tok"));
    return options;
  }

  foundation::HttpResponse fetch(std::shared_ptr<foundation::RequestOptions> options) {
    return foundation::testing::runTask(clock, client->fetch(std::move(options)));
  }
  std::optional<foundation::HttpException> failure(std::shared_ptr<foundation::RequestOptions> options) {
    return foundation::testing::httpFailure(clock, client->fetch(std::move(options)));
  }

  // The inner error of `error`, rethrown as T; null when it is not one.
  template <typename T>
  static std::optional<T> inner(const foundation::HttpException& error) {
    if (!error.error()) return std::nullopt;
    try {
      std::rethrow_exception(error.error());
    } catch (const T& e) {
      return e;
    } catch (...) {
    }
    return std::nullopt;
  }
};

}  // namespace halvoren::testing
