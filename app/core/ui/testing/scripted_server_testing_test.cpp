// The scripted server of the screen tests fails a test whose scripted answer nothing asked for, so that a
// test cannot pass without taking the path it scripted.
#include "app/core/ui/testing/scripted_server_testing.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>

namespace halvoren::testing {
namespace {

using namespace Qt::StringLiterals;

void ask(foundation::FakeClock& clock, ScriptedServer& server, const char* path) {
  foundation::TransportRequest request;
  request.method = "GET";
  request.url = QUrl(u"https://api.test"_s + QString::fromLatin1(path));
  foundation::testing::runTask(clock, server.transport->send(std::move(request)));
}

TEST(ScriptedServerTest, AnAnswerNothingAskedForFailsTheTestNamingIt) {
  foundation::FakeClock clock;
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedServer server(clock);
        server.answer(u"GET /api/v1/ideas/17"_s, ScriptedServer::refusal(500, "INTERNAL"));
        server.answer(u"GET /api/v1/ideas"_s, ScriptedServer::ok(foundation::Json::array()));
        ask(clock, server, "/api/v1/ideas");
      },
      "the scripted server was never asked GET /api/v1/ideas/17: the screen did not take the path");
}

TEST(ScriptedServerTest, AnAnswerAskedOnceOrServedForWhoeverAsksIsNoFault) {
  foundation::FakeClock clock;
  ScriptedServer server(clock);
  server.answer(u"GET /api/v1/ideas/17"_s, ScriptedServer::ok({{"id", 17}}));
  server.serve(u"GET /api/v1/ideas/18"_s, ScriptedServer::ok({{"id", 18}}));
  ask(clock, server, "/api/v1/ideas/17");
  server.reset();
  EXPECT_EQ(server.neverAsked(), QStringList()) << "an answer asked before a reset was taken";
  server.answer(u"GET /api/v1/ideas/18"_s, ScriptedServer::ok({{"id", 18}}));
  EXPECT_EQ(server.neverAsked(), QStringList{u"GET /api/v1/ideas/18"_s})
      << "a served answer the test scripts itself is the test's own";
  ask(clock, server, "/api/v1/ideas/18");
}

}  // namespace
}  // namespace halvoren::testing
