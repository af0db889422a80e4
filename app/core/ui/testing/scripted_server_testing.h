// ScriptedServer: a REST server for screen tests. "METHOD /path" answers with the reply the test set (`ok`
// and `refusal` build the server's envelope), anything else with 404 NOT_FOUND; every request is recorded
// with its body, and `delay` holds every reply back on the fake clock.
//
//   ScriptedServer server(clock_);
//   server.answer(u"GET /api/v1/groups/7"_s, ScriptedServer::ok({{"id", 7}}));
//   auto api = std::make_shared<api::GroupCoreApi>(server.client());
//   …
//   EXPECT_EQ(server.hitsOf(u"POST /api/v1/groups/7/meetings"_s), 1);
//
// Not copyable (the transport's responder points at it). Tests only; UI thread.
#pragma once

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <chrono>
#include <memory>

namespace halvoren::testing {

class ScriptedServer {
 public:
  explicit ScriptedServer(foundation::FakeClock& clock)
      : transport(std::make_shared<foundation::FakeHttpTransport>(clock)) {
    transport->setResponder([this](const foundation::TransportRequest& r) { return respond(r); });
  }
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  // A client of "https://api.test" on this server; a new one on every call.
  std::shared_ptr<foundation::HttpClient> client() const {
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.test");
    return std::make_shared<foundation::HttpClient>(base, transport);
  }

  void answer(const QString& key, foundation::FakeReply reply) { answers[key] = std::move(reply); }
  // Forgets what was asked and the delay; the answers stay.
  void reset() {
    hits.clear();
    bodies.clear();
    delay = std::chrono::milliseconds(0);
  }

  static foundation::FakeReply ok(foundation::Json data) {
    return foundation::FakeReply::json(
        200,
        {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "rq"}}}});
  }
  static foundation::FakeReply refusal(int status, const char* code, const char* message = nullptr) {
    foundation::Json error = {{"code", code}};
    if (message) error["message"] = message;
    return foundation::FakeReply::json(status, {{"success", false}, {"error", error}});
  }

  int hitsOf(const QString& key) const { return static_cast<int>(hits.count(key)); }
  // The body of the last request to `key`, parsed; the test must know there was one.
  foundation::Json lastBody(const QString& key) const {
    return foundation::Json::parse(bodies.value(key).constLast().toStdString());
  }

  std::shared_ptr<foundation::FakeHttpTransport> transport;
  QHash<QString, foundation::FakeReply> answers;
  // "METHOD /path" of every request, in order.
  QStringList hits;
  QHash<QString, QList<QByteArray>> bodies;
  std::chrono::milliseconds delay{0};

 private:
  foundation::FakeReply respond(const foundation::TransportRequest& r) {
    const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
    hits.append(key);
    bodies[key].append(r.body.value_or(QByteArray()));
    if (auto found = answers.find(key); found != answers.end()) {
      foundation::FakeReply reply = found.value();
      if (delay.count() > 0) return std::move(reply).withResponseDelay(delay);
      return reply;
    }
    return foundation::FakeReply::json(404, {{"success", false}, {"error", {{"code", "NOT_FOUND"}}}});
  }
};

}  // namespace halvoren::testing
