// Reading a large reply: a 5 MB page of workspace members (nested roles with permission lists, dates,
// optional texts) decoded into ListWorkspaceMembersApiResponse through the type registry, next to parsing
// the same text with nlohmann alone, which every reply pays anyway; a 5 MB chat history page read from its
// text the reference way (nlohmann's tree, then the models) and through the fast reader, on the calling
// thread and through the API client with its reply workers; the registry reading a real number from a very
// long text; and one model read by name through the registry against its direct read.
#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask.h"
#include "foundation/async/shared_future.h"
#include "foundation/async/worker_pool.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "halvoren_api/model/messages_models.h"
#include "halvoren_api/model/platform_health_models.h"
#include "halvoren_api/model/platform_workspaces_models.h"
#include "halvoren_api/model/workspaces_models.h"
#include "halvoren_api/src/api/api_call.h"
#include "halvoren_api/src/deserialize/deserialize.h"
#include "halvoren_api/src/model/model_codec.h"

#include "bench/bench_median.h"
#include "bench/thread_cpu_time.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using halvoren::bench::threadCpuMs;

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

// A chat's history page of at least `minBytes` of text, in batches of 200 messages: messages with attachments
// and their thumbnails, reactions with their reactors, reply previews, mentions, kind bodies and now and then a
// poll.
std::string messagePageTextOf(size_t minBytes) {
  auto user = [](int id) {
    return Json{{"id", id},
                {"firstName", "Мария " + std::to_string(id)},
                {"lastName", "Petrova"},
                {"username", "maria_" + std::to_string(id)},
                {"avatarUrl", "https://cdn.example.org/avatars/" + std::to_string(id) + ".webp"}};
  };
  Json messages = Json::array();
  for (int i = 0; messages.dump().size() < minBytes; ++i) {
    for (int batch = 0; batch < 200; ++batch, ++i) {
      Json m = {
          {"id", 500000 - i},
          {"chatId", 42},
          {"senderId", 100 + i % 12},
          {"senderName", "Мария " + std::to_string(i % 12)},
          {"senderAvatarUrl", "https://cdn.example.org/avatars/" + std::to_string(i % 12) + ".webp"},
          {"type", i % 5 == 0 ? "IMAGE" : "TEXT"},
          {"content", "Встреча молодёжи в субботу в 18:00, bring a friend! Message " + std::to_string(i)},
          {"sentAt", "2024-03-01T09:30:00.123Z"},
          {"contentVersion", 1},
          {"readCount", i % 9},
          {"mentions", Json::array({user(101)})},
          {"reactions", Json::array({Json{{"emoji", "👍"},
                                          {"count", 3},
                                          {"reactedByMe", i % 2 == 0},
                                          {"reactors", Json::array({user(101), user(102), user(103)})}},
                                     Json{{"emoji", "🙏"}, {"count", 1}, {"reactedByMe", false}}})}};
      if (i % 5 == 0) {
        m["attachments"] = Json::array(
            {Json{{"mediaUploadId", 9000 + i},
                  {"kind", "CHAT_IMAGE"},
                  {"urls",
                   {{"original", "/api/v1/media/chat/" + std::to_string(9000 + i)},
                    {"thumbnails",
                     {{"small", "/api/v1/media/chat/" + std::to_string(9000 + i) + "?variant=thumb-96"},
                      {"medium", "/api/v1/media/chat/" + std::to_string(9000 + i) + "?variant=thumb-240"},
                      {"large", "/api/v1/media/chat/" + std::to_string(9000 + i) + "?variant=thumb-512"}}}}},
                  {"sizeBytes", 245760},
                  {"width", 1280},
                  {"height", 960}}});
        m["body"] = {{"caption", "Фото с пасхальной службы"}, {"width", 1280}, {"height", 960}};
      }
      if (i % 3 == 0) {
        m["replyToMessageId"] = 500000 - i + 7;
        m["replyTo"] = {{"messageId", 500000 - i + 7},
                        {"senderId", 104},
                        {"senderName", "Ivan"},
                        {"type", "TEXT"},
                        {"preview", "Кто может помочь с уборкой после служения?"},
                        {"sentAt", "2024-03-01T09:10:00+03:00"}};
      }
      if (i % 50 == 0) {
        m["type"] = "POLL";
        m["poll"] = {{"question", "Which Sunday suits you?"},
                     {"options", Json::array({Json{{"optionId", 1}, {"text", "First"}, {"voteCount", 4}},
                                              Json{{"optionId", 2}, {"text", "Second"}, {"voteCount", 7}}})},
                     {"totalVoters", 11},
                     {"multiChoice", false},
                     {"anonymous", false},
                     {"closed", false},
                     {"myVotes", Json::array({2})}};
      }
      messages.push_back(std::move(m));
    }
  }
  Json envelope = {{"success", true},
                   {"data", std::move(messages)},
                   {"error", nullptr},
                   {"meta", {{"requestId", "bench"}}},
                   {"pagination", {{"cursor", "499000"}, {"hasMore", true}}}};
  return envelope.dump();
}

// About 5 MB.
const std::string& messagePageText() {
  static const std::string text = messagePageTextOf(5'000'000);
  return text;
}

// The small page: one batch or more, at least 128 KB, twice the size from which the reply workers read a reply.
const std::string& smallMessagePageText() {
  static const std::string text = messagePageTextOf(128 * 1024);
  return text;
}

// A chat history page's text to models: the text parsed and decoded on the calling thread, which is how
// every reply was read before replies above the size threshold moved to the workers (the reference path).
void BM_ApiReadMessagePageFromText(benchmark::State& state) {
  const std::string& text = messagePageText();
  const QString name = QStringLiteral("GetMessageHistoryApiResponse");
  for (auto _ : state) {
    auto reply =
        halvoren::api::deserialize<halvoren::api::GetMessageHistoryApiResponse>(Json::parse(text), name);
    benchmark::DoNotOptimize(reply.data.size());
  }
  state.SetBytesProcessed(qint64(state.iterations()) * qint64(text.size()));
}
BENCHMARK(BM_ApiReadMessagePageFromText)->Unit(benchmark::kMillisecond);

// The same text to the same models through the fast reader that replies take now (deserializeText: simdjson's
// tree read by the model codec, no Json tree).
void BM_ApiReadMessagePageFromTextFast(benchmark::State& state) {
  using halvoren::api::GetMessageHistoryApiResponse;
  const std::string& text = messagePageText();
  const QByteArrayView bytes(text.data(), qsizetype(text.size()));
  const QString name = QStringLiteral("GetMessageHistoryApiResponse");
  // Outside the timing: the fast reader reads this page itself (it is not left to the reference path) and
  // to the reference path's models.
  GetMessageHistoryApiResponse fast;
  if (!halvoren::api::ModelCodec::readText(*halvoren::api::schema::GetMessageHistoryApiResponse.model, bytes,
                                           &fast) ||
      !(fast == halvoren::api::deserialize<GetMessageHistoryApiResponse>(Json::parse(text), name))) {
    state.SkipWithError("the fast reader does not read the page to the reference models");
    return;
  }
  for (auto _ : state) {
    auto reply = halvoren::api::deserializeText<GetMessageHistoryApiResponse>(bytes, name);
    benchmark::DoNotOptimize(reply.data.size());
  }
  state.SetBytesProcessed(qint64(state.iterations()) * qint64(text.size()));
}
BENCHMARK(BM_ApiReadMessagePageFromTextFast)->Unit(benchmark::kMillisecond);

// One call through the API client, the UI thread's event loop turning until its reply is read: the thread's
// processor time in ms, all its turns and the longest one (the call's start counts as a turn of its own: with
// the reference path it is the whole read).
struct CallTurns {
  double uiMs = 0;
  double longestMs = 0;
};

CallTurns replyThroughTheClient(const std::shared_ptr<halvoren::foundation::HttpClient>& client,
                                halvoren::foundation::FakeHttpTransport& transport,
                                halvoren::foundation::FakeClock& clock, const QByteArray& body) {
  using namespace halvoren;
  foundation::FakeReply reply;
  reply.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
  reply.body = body;
  transport.enqueue(reply);
  api::ApiCall::Request call{.method = QStringLiteral("GET"),
                             .path = QStringLiteral("/api/v1/chats/42/messages"),
                             .replyClass = "GetMessageHistoryApiResponse"};
  CallTurns turns;
  const double started = threadCpuMs();
  foundation::SharedFuture<api::ApiReply<api::GetMessageHistoryApiResponse>> done(
      api::ApiCall::run<api::GetMessageHistoryApiResponse>(client, std::move(call)));
  turns.uiMs = threadCpuMs() - started;
  turns.longestMs = turns.uiMs;
  while (!done.isReady()) {
    const double turnStart = threadCpuMs();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    foundation::drainMicrotasks();
    clock.flushMicrotasks();
    while (clock.advanceToNextTimer()) {
    }
    const double ms = threadCpuMs() - turnStart;
    turns.uiMs += ms;
    turns.longestMs = std::max(turns.longestMs, ms);
  }
  benchmark::DoNotOptimize(done.result().data->data.size());
  return turns;
}

// The whole way of a 5 MB history page through the API client, from the transport's bytes to the envelope,
// with the UI thread's event loop turning meanwhile. Counters, in the UI thread's processor time: ui_ms, its
// event-loop turns and the start of the call (an upper bound of its work: the loop spins while it waits);
// stall_ms, the longest single turn, which is how long the window could not repaint. Argument 0 reads the
// reply on the calling thread (the reference path), 1 hands it to two workers.
//
// stall_over_small_page: the median of the calls' longest turns beside that of the same call with the small
// page (read by the workers too), the two calls taken in turn. A turn's fixed cost (the loop, the reply's
// hand-over) is on both sides; what grows with the page is what the UI thread still does of its reading. The
// reference path reads tens or more; the workers' path about 1 (0.6-1.2 on a quiet machine: two medians of
// turns of a fifth of a millisecond), so its reference is 2, where stall_ms against a frame (16 ms) would
// pass a ten-fold growth. stall_ms is the longest turn of all, so it also holds the first call's one-time
// costs; the median of 30 calls does not.
void BM_ApiReplyMessagePageThroughTheClient(benchmark::State& state) {
  using namespace halvoren;
  const bool offThread = state.range(0) == 1;
  foundation::FakeClock clock;
  auto transport = std::make_shared<foundation::FakeHttpTransport>(clock);
  foundation::BaseOptions base;
  base.baseUrl = QStringLiteral("https://api.example.com");
  if (offThread) base.replyWorkers = std::make_shared<foundation::WorkerPool>(2);
  auto client = std::make_shared<foundation::HttpClient>(base, transport);
  const QByteArray body = QByteArray::fromStdString(messagePageText());
  const QByteArray smallBody = QByteArray::fromStdString(smallMessagePageText());
  double uiMs = 0;
  double stallMs = 0;
  std::vector<double> longest;
  std::vector<double> smallLongest;
  for (auto _ : state) {
    const CallTurns turns = replyThroughTheClient(client, *transport, clock, body);
    uiMs += turns.uiMs;
    stallMs = std::max(stallMs, turns.longestMs);
    longest.push_back(turns.longestMs);
    state.PauseTiming();
    smallLongest.push_back(replyThroughTheClient(client, *transport, clock, smallBody).longestMs);
    state.ResumeTiming();
  }
  state.counters["ui_ms"] = benchmark::Counter(uiMs / double(state.iterations()));
  state.counters["stall_ms"] = benchmark::Counter(stallMs);
  state.counters["stall_over_small_page"] =
      benchmark::Counter(halvoren::bench::median(longest) / halvoren::bench::median(smallLongest));
}
BENCHMARK(BM_ApiReplyMessagePageThroughTheClient)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(30)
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

// One model read by its class name through the type registry next to the same model read by its own
// fromJson: the registry's share (the name looked up, the value carried in std::any and moved out) is meant
// to stay within 1.2 times the direct read. Arg 0: a platform workspace record with nested records and a
// list; arg 1: a two-key component state, where that share weighs most.
const Json& registryProbe(int which) {
  static const Json detail = Json::parse(
      R"({"id":4,"dpaPending":false,"name":"Grace","slug":"grace","type":"CHURCH","membersCount":40,)"
      R"("subscriptionStatus":"ACTIVE","createdAt":"2024-05-01T10:00:00.000Z","ownerDisplayName":"Anna",)"
      R"("description":"A church","messagesLast7Days":120,"storageUsedBytes":1048576,"activeMembersLast7Days":30,)"
      R"("owner":{"userId":1,"displayName":"Anna","phone":"+79990000000","email":"a@example.org"},)"
      R"("requisites":{"legalName":"Grace","inn":"7701000000"},"showcase":{"published":true,"hasLogo":true,)"
      R"("hasCover":false,"serviceTimesCount":2,"timezone":"Europe/Moscow"},"dpa":{"accepted":true,)"
      R"("acceptedAt":"2024-05-01T10:00:00Z","version":"2"},"admins":[{"userId":1,"role":"OWNER",)"
      R"("displayName":"Anna"},{"userId":2,"role":"ADMIN","displayName":"Boris","phone":"+7"}],)"
      R"("personCards":{"total":50,"members":40,"otherChurch":1,"excommunicated":0,"noChurch":5,)"
      R"("unaffiliated":4,"deceased":0,"accountless":10},"membershipsByStatus":[{"status":"ACTIVE","count":40}]})");
  static const Json component = Json::parse(R"({"status":"UP","responseTime":12})");
  return which == 0 ? detail : component;
}

void BM_ApiReadModelByName(benchmark::State& state) {
  const Json& json = registryProbe(int(state.range(0)));
  if (state.range(0) == 0) {
    const QString name = QStringLiteral("SuperWorkspaceDetailResponse");
    for (auto _ : state)
      benchmark::DoNotOptimize(
          halvoren::api::deserialize<halvoren::api::SuperWorkspaceDetailResponse>(json, name).id);
  } else {
    const QString name = QStringLiteral("HealthComponentDetail");
    for (auto _ : state)
      benchmark::DoNotOptimize(
          halvoren::api::deserialize<halvoren::api::HealthComponentDetail>(json, name).status);
  }
}
BENCHMARK(BM_ApiReadModelByName)->Arg(0)->Arg(1);

void BM_ApiReadModelDirectly(benchmark::State& state) {
  const Json& json = registryProbe(int(state.range(0)));
  if (state.range(0) == 0) {
    for (auto _ : state)
      benchmark::DoNotOptimize(halvoren::api::SuperWorkspaceDetailResponse::fromJson(json).id);
  } else {
    for (auto _ : state)
      benchmark::DoNotOptimize(halvoren::api::HealthComponentDetail::fromJson(json).status);
  }
}
BENCHMARK(BM_ApiReadModelDirectly)->Arg(0)->Arg(1);

}  // namespace
