// Reading a large reply: a 5 MB page of workspace members (nested roles with permission lists, dates,
// optional texts) decoded into ListWorkspaceMembersApiResponse through the type registry, next to parsing
// the same text with nlohmann alone, which every reply pays anyway; and the registry reading a real number
// from a very long text.
#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask.h"
#include "foundation/async/shared_future.h"
#include "foundation/async/worker_pool.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "halvoren_api/model/workspaces_models.h"
#include "halvoren_api/src/api/api_call.h"
#include "halvoren_api/src/deserialize/deserialize.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

using halvoren::foundation::Json;

Json role(int id, int permissions) {
  Json codes = Json::array();
  for (int p = 0; p < permissions; ++p) codes.push_back("workspace:module" + std::to_string(p) + ":read");
  return Json{{"id", id},
              {"name", "Role " + std::to_string(id)},
              {"system", id % 3 == 0},
              {"permissionCodes", codes},
              {"memberCount", 10 + id},
              {"createdAt", "2023-0" + std::to_string(1 + id % 9) + "-14T08:15:30.250Z"}};
}

// About 5 MB of JSON text.
const std::string& memberPageText() {
  static const std::string text = [] {
    static const char* const statuses[] = {"ORG_ADMIN", "MEMBER", "ATTENDEE", "GUEST"};
    Json members = Json::array();
    for (int i = 0; members.dump().size() < 5'000'000; ++i) {
      for (int batch = 0; batch < 200; ++batch, ++i) {
        Json m = {{"userId", 100000 + i},
                  {"firstName", "Анна " + std::to_string(i)},
                  {"lastName", "Smith-Ivanova"},
                  {"username", "user_" + std::to_string(i)},
                  {"phone", "+7999" + std::to_string(1000000 + i)},
                  {"avatarUrl", "https://cdn.example.org/avatars/" + std::to_string(i) + ".webp"},
                  {"bio", "Choir, youth ministry and Sunday school volunteer."},
                  {"locale", "ru"},
                  {"lastSeenAt", "2024-03-01T09:30:00.123456Z"},
                  {"status", statuses[i % 4]},
                  {"memberSince", "2021-09-05T00:00:00.000Z"},
                  {"role", role(i % 7, 8)},
                  {"joinedAt", "2021-09-05T10:00:00+03:00"},
                  {"additionalRoles", Json::array({role(i % 5 + 10, 3), role(i % 4 + 20, 2)})}};
        if (i % 2) m["displayTitle"] = "Deacon";
        members.push_back(std::move(m));
      }
    }
    Json envelope = {
        {"success", true},
        {"data", std::move(members)},
        {"error", nullptr},
        {"meta", {{"requestId", "bench"}}},
        {"pagination", {{"page", 0}, {"size", 9000}, {"totalElements", 9000}, {"totalPages", 1}}}};
    return envelope.dump();
  }();
  return text;
}

void BM_ApiParseMemberPage(benchmark::State& state) {
  const std::string& text = memberPageText();
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
  state.SetBytesProcessed(qint64(state.iterations()) * qint64(text.size()));
}
BENCHMARK(BM_ApiParseMemberPage)->Unit(benchmark::kMillisecond);

void BM_ApiDecodeMemberPage(benchmark::State& state) {
  const Json json = Json::parse(memberPageText());
  const QString name = QStringLiteral("ListWorkspaceMembersApiResponse");
  for (auto _ : state) {
    auto reply = halvoren::api::deserialize<halvoren::api::ListWorkspaceMembersApiResponse>(json, name);
    benchmark::DoNotOptimize(reply.data.size());
  }
  state.SetBytesProcessed(qint64(state.iterations()) * qint64(memberPageText().size()));
}
BENCHMARK(BM_ApiDecodeMemberPage)->Unit(benchmark::kMillisecond);

// What a reply costs end to end: the text parsed, then decoded.
void BM_ApiReadMemberPageFromText(benchmark::State& state) {
  const std::string& text = memberPageText();
  const QString name = QStringLiteral("ListWorkspaceMembersApiResponse");
  for (auto _ : state) {
    auto reply =
        halvoren::api::deserialize<halvoren::api::ListWorkspaceMembersApiResponse>(Json::parse(text), name);
    benchmark::DoNotOptimize(reply.data.size());
  }
}
BENCHMARK(BM_ApiReadMemberPageFromText)->Unit(benchmark::kMillisecond);

// The whole way of a 5 MB reply through the API client, from the transport's bytes to the envelope, with the
// UI thread's event loop turning meanwhile. Counters: ui_ms, the time the UI thread spent in event-loop turns
// (all of them, so an upper bound of its work); stall_ms, the longest single turn, which is how long the
// window could not repaint. Argument 0 reads the reply on the calling thread (the reference path), 1 hands
// it to two workers.
void BM_ApiReplyMemberPageThroughTheClient(benchmark::State& state) {
  using namespace halvoren;
  const bool offThread = state.range(0) == 1;
  foundation::FakeClock clock;
  auto transport = std::make_shared<foundation::FakeHttpTransport>(clock);
  foundation::BaseOptions base;
  base.baseUrl = QStringLiteral("https://api.example.com");
  if (offThread) base.replyWorkers = std::make_shared<foundation::WorkerPool>(2);
  auto client = std::make_shared<foundation::HttpClient>(base, transport);
  const QByteArray body = QByteArray::fromStdString(memberPageText());
  double uiMs = 0;
  double stallMs = 0;
  for (auto _ : state) {
    foundation::FakeReply reply;
    reply.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    reply.body = body;
    transport->enqueue(reply);
    api::ApiCall::Request call{.method = QStringLiteral("GET"),
                               .path = QStringLiteral("/api/v1/workspaces/1/members"),
                               .replyClass = "ListWorkspaceMembersApiResponse"};
    foundation::SharedFuture<api::ApiReply<api::ListWorkspaceMembersApiResponse>> done(
        api::ApiCall::run<api::ListWorkspaceMembersApiResponse>(client, std::move(call)));
    while (!done.isReady()) {
      QElapsedTimer turn;
      turn.start();
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      foundation::drainMicrotasks();
      clock.flushMicrotasks();
      while (clock.advanceToNextTimer()) {
      }
      const double ms = double(turn.nsecsElapsed()) / 1e6;
      uiMs += ms;
      stallMs = std::max(stallMs, ms);
    }
    benchmark::DoNotOptimize(done.result().data->data.size());
  }
  state.counters["ui_ms"] = benchmark::Counter(uiMs / double(state.iterations()));
  state.counters["stall_ms"] = benchmark::Counter(stallMs);
}
BENCHMARK(BM_ApiReplyMemberPageThroughTheClient)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A real number sent as a text of 200,000 digits: the type registry checks and converts it in time linear in
// its length (the reference is 50 ms).
void BM_ApiDeserializeLongDoubleText(benchmark::State& state) {
  const Json text = std::string(200'000, '7') + ".5";
  const QString name = QStringLiteral("double");
  for (auto _ : state) benchmark::DoNotOptimize(halvoren::api::deserialize<double>(text, name));
}
BENCHMARK(BM_ApiDeserializeLongDoubleText)->Unit(benchmark::kMillisecond);

}  // namespace
