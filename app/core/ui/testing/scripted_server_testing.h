// ScriptedServer: a REST server for screen tests. "METHOD /path" answers with the reply the test set (`ok`
// and `refusal` build the server's envelope), anything else with 404 NOT_FOUND; every request is recorded
// with its body, and `delay` holds every reply back on the fake clock. An answer set and never asked fails the
// test when the server goes: the test then passed without taking the path it scripted (a provider the screen
// reads was not filled, or the screen asks another path), or it scripts an answer nothing needs. What a
// fixture's server holds for whichever of its tests asks (an event that only some of them open) is `serve`d:
// the same answer, whose absence of a request is no fault.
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
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace halvoren::testing {

class ScriptedServer {
 public:
  explicit ScriptedServer(foundation::FakeClock& clock)
      : transport(std::make_shared<foundation::FakeHttpTransport>(clock)) {
    transport->setResponder([this](const foundation::TransportRequest& r) { return respond(r); });
  }
  ~ScriptedServer() {
    const QStringList unasked = neverAsked();
    if (!unasked.isEmpty()) {
      ADD_FAILURE()
          << "the scripted server was never asked " << unasked.join(u", ").toStdString()
          << ": the screen did not take the path this answer was set for (a provider it reads was not "
             "filled, or it asks another path); fill what it reads, or drop an answer nothing needs";
    }
  }
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  // A client of "https://api.test" on this server; a new one on every call.
  std::shared_ptr<foundation::HttpClient> client() const {
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.test");
    return std::make_shared<foundation::HttpClient>(base, transport);
  }

  void answer(const QString& key, foundation::FakeReply reply) {
    answers[key] = std::move(reply);
    served_.remove(key);
  }
  void serve(const QString& key, foundation::FakeReply reply) {
    answers[key] = std::move(reply);
    served_.insert(key);
  }
  // The answers set and not asked for since, in the order of their keys.
  QStringList neverAsked() const {
    QStringList unasked;
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
      if (!asked_.contains(it.key()) && !served_.contains(it.key())) unasked << it.key();
    }
    unasked.sort();
    return unasked;
  }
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
  // Every key that was answered from `answers`, kept through reset().
  QSet<QString> asked_;
  // The keys set with serve() and not answer() since.
  QSet<QString> served_;

  foundation::FakeReply respond(const foundation::TransportRequest& r) {
    const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
    hits.append(key);
    bodies[key].append(r.body.value_or(QByteArray()));
    if (auto found = answers.find(key); found != answers.end()) {
      asked_.insert(key);
      foundation::FakeReply reply = found.value();
      if (delay.count() > 0) return std::move(reply).withResponseDelay(delay);
      return reply;
    }
    return foundation::FakeReply::json(404, {{"success", false}, {"error", {{"code", "NOT_FOUND"}}}});
  }
};

}  // namespace halvoren::testing
