// An open chat under a realtime burst: 1,000 publications of its channel (new messages, with a few edits and
// reactions of messages of the burst) arrive within one event-loop turn and go through the real
// ChatController, on a repository over a scripted transport and a database in a temporary folder, with the
// system clock and the real event loop. Reported as the benchmark's time: the longest the UI thread went
// without turning its event loop while the burst was applied (a zero-interval timer beats on every turn; the
// longest gap between two beats). Counters: the whole burst's time (burst_ms), the state changes the screen
// saw (states) and how many turns the burst took (turns). Target: no stall over 16 ms. The same burst again
// with two more listeners of the chat's events beside the controller, as when the chat's info screen and its
// content tabs are open (each publication is read once for all of them). Next to it, the time to parse the
// same 1,000 publications alone.
#include "app/core/api/api_providers.h"
#include "app/core/auth/current_user.h"
#include "app/core/config/config_providers.h"
#include "app/core/notifications/notification_sources.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/fake_network_interface_probe.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/features/chat/application/conversation/chat_channel_feed.h"
#include "app/features/chat/application/conversation/chat_controller.h"
#include "app/features/chat/application/conversation/chat_realtime_events.h"
#include "app/features/chat/application/outbox/message_outbox_providers.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "bench/bench_process.h"
#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Qt::StringLiterals;
using halvoren::foundation::Json;

constexpr qint64 kMe = 7;
constexpr qint64 kChat = 1;
constexpr int kBurst = 1000;
constexpr int kHistory = 50;
constexpr qint64 kFirstBurstId = 5000;

Json envelope(Json data) {
  return {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
}

std::string sentAt(qint64 id) {
  return QStringLiteral("2026-03-01T10:%1:%2.000Z")
      .arg(id / 60 % 60, 2, 10, QChar(u'0'))
      .arg(id % 60, 2, 10, QChar(u'0'))
      .toStdString();
}

// A message as the chat channel and the history page carry it: text from one of a few members, now and then
// a reply or reactions.
Json messageJson(qint64 id) {
  Json m = {{"id", id},
            {"chatId", kChat},
            {"senderId", 100 + id % 5},
            {"senderName", id % 2 ? "Мария Иванова" : "John Carter"},
            {"type", "TEXT"},
            {"content", "Репетиция хора в четверг в 19:00, see you there! #" + std::to_string(id)},
            {"sentAt", sentAt(id)}};
  if (id % 4 == 0) m["reactions"] = Json::array({{{"emoji", "🙏"}, {"count", 2}, {"reactedByMe", false}}});
  if (id % 5 == 0) {
    m["replyTo"] = {{"messageId", id - 1}, {"type", "TEXT"}, {"senderName", "John"}, {"preview", "Who?"}};
  }
  return m;
}

// The burst: new messages in order, and every 25th publication an edit or the reactions of a message the
// burst brought a little earlier.
const std::vector<QByteArray>& burst() {
  static const std::vector<QByteArray> texts = [] {
    std::vector<QByteArray> out;
    qint64 next = kFirstBurstId;
    for (int i = 0; i < kBurst; ++i) {
      Json event;
      if (i % 50 == 49) {
        event = {{"event", "message.edited"},
                 {"id", next - 10},
                 {"editedAt", "2026-03-01T11:00:00.000Z"},
                 {"content", "Исправлено: репетиция в 18:30"}};
      } else if (i % 50 == 24) {
        event = {{"event", "reaction.updated"},
                 {"messageId", next - 5},
                 {"reactions",
                  Json::array({{{"emoji", "🙏"}, {"count", 4}}, {{"emoji", "❤️"}, {"count", 1}}})}};
      } else {
        event = messageJson(next++);
        event["event"] = "message.created";
      }
      out.push_back(QByteArray::fromStdString(event.dump()));
    }
    return out;
  }();
  return texts;
}

qint64 burstMessages() {
  qint64 n = 0;
  for (int i = 0; i < kBurst; ++i) n += i % 50 != 49 && i % 50 != 24;
  return n;
}

QString benchDirectoryTemplate() {
  const QString shm = u"/dev/shm"_s;
  return QFileInfo(shm).isWritable() ? shm + u"/bench_chat_burst-XXXXXX"_s
                                     : QDir::tempPath() + u"/bench_chat_burst-XXXXXX"_s;
}

using halvoren::bench::runUntil;

// One open chat with 50 messages shown, in its own container, database and transport.
struct OpenChat {
  QTemporaryDir dir{benchDirectoryTemplate()};
  const halvoren::AppEnvironment environment = halvoren::AppEnvironment::fromString(u"staging"_s);
  std::shared_ptr<halvoren::foundation::Clock> clock = std::make_shared<halvoren::foundation::SystemClock>();
  std::shared_ptr<halvoren::foundation::FakeHttpTransport> transport =
      std::make_shared<halvoren::foundation::FakeHttpTransport>(*clock);
  std::shared_ptr<halvoren::AppDatabase> db;
  std::shared_ptr<halvoren::ChatRepository> repo;
  std::shared_ptr<halvoren::FakeNetworkInterfaceProbe> probe =
      std::make_shared<halvoren::FakeNetworkInterfaceProbe>();
  halvoren::foundation::StreamController<halvoren::CentrifugoConnectionState> socket;
  halvoren::foundation::StreamController<halvoren::foundation::CentrifugoPublication> chatChannel;
  halvoren::foundation::StreamController<halvoren::UserRealtimeEvent> userEvents;
  std::unique_ptr<halvoren::foundation::ProviderContainer> container;
  halvoren::foundation::Subscription stateSub;
  std::vector<halvoren::foundation::Subscription> otherListeners;
  qsizetype shown = 0;
  int states = 0;
  qint64 otherEvents = 0;

  OpenChat() {
    transport->setResponder([](const halvoren::foundation::TransportRequest& request) {
      const QString path = request.url.path();
      if (path.endsWith(u"/messages"_s)) {
        Json page = Json::array();
        for (qint64 id = kFirstBurstId - 1; id >= kFirstBurstId - kHistory; --id)
          page.push_back(messageJson(id));
        Json reply = envelope(std::move(page));
        reply["pagination"] = {{"hasMore", true}, {"cursor", "c"}};
        return halvoren::foundation::FakeReply::json(200, reply);
      }
      if (path.endsWith(u"/participants"_s) || path.endsWith(u"/pins"_s))
        return halvoren::foundation::FakeReply::json(200, envelope(Json::array()));
      if (request.method == "GET" && path == u"/api/v1/chats/1"_s) {
        return halvoren::foundation::FakeReply::json(
            200, envelope({{"id", kChat},
                           {"type", "GROUP"},
                           {"name", "Choir"},
                           {"participants", Json::array({{{"id", kMe}, {"firstName", "Ann"}}})},
                           {"canPostMessage", true},
                           {"crossChurch", false},
                           {"historyVisibleToNewMembers", false},
                           {"createdAt", "2026-01-01T00:00:00.000Z"}}));
      }
      return halvoren::foundation::FakeReply::json(200, envelope(nullptr));
    });
    db = halvoren::AppDatabase::atFile({.supportDirectory = [path = dir.path()] { return path; }});
    halvoren::foundation::BaseOptions base;
    base.baseUrl = environment.apiBaseUrl();
    auto client = std::make_shared<halvoren::foundation::HttpClient>(base, transport);
    repo = std::make_shared<halvoren::ChatRepository>(
        client, std::make_shared<halvoren::ChatsDao>(db), std::make_shared<halvoren::ChatMessagesDao>(db),
        std::make_shared<halvoren::ChatMetaDao>(db), clock, halvoren::ChatRepository::Links{});

    std::shared_ptr<halvoren::NetworkInterfaceProbe> sharedProbe = probe;
    auto socketStream = socket.stream();
    auto chatStream = chatChannel.stream();
    auto userStream = userEvents.stream();
    container =
        std::make_unique<halvoren::foundation::ProviderContainer>(std::vector<halvoren::foundation::Override>{
            // The API client, the environment and the realtime configuration as start-up overrides them.
            halvoren::apiClientProvider.overrideWithValue(client),
            halvoren::appEnvironmentProvider.overrideWithValue(environment),
            halvoren::centrifugoConfigProvider.overrideWithValue(
                halvoren::CentrifugoConfig{environment.realtimeUrl(), {}}),
            halvoren::appDatabaseProvider.overrideWithValue(db),
            halvoren::appResumedProvider.overrideWithValue(true),
            halvoren::openChatIdProvider.overrideWithValue(std::optional<qint64>(kChat)),
            halvoren::chatRepositoryProvider.overrideWithValue(repo),
            halvoren::foundation::clockProvider.overrideWithValue(clock),
            halvoren::currentUserIdProvider.overrideWithValue(std::optional<qint64>(kMe)),
            halvoren::networkInterfaceProbeProvider.overrideWithValue(sharedProbe),
            halvoren::centrifugoConnectionStateProvider.overrideWith(
                [socketStream](halvoren::foundation::Ref&) { return socketStream; }),
            halvoren::reconnectSyncProvider.overrideWith(
                [](halvoren::foundation::Ref&) { return std::make_shared<halvoren::ReconnectSync>(); }),
            halvoren::chatChannelPublicationsProvider.overrideWith(
                [chatStream](halvoren::foundation::Ref&, const qint64&) { return chatStream; }),
            halvoren::userRealtimeEventsProvider.overrideWith(
                [userStream](halvoren::foundation::Ref&) { return userStream; }),
            // Nothing is sent here: the chat goes without the outbox.
            halvoren::messageOutboxProvider.overrideWithValue(std::shared_ptr<halvoren::MessageOutbox>()),
        });
    stateSub = container->listen(
        halvoren::chatControllerProvider(halvoren::ChatKey{kChat, std::nullopt}),
        [this](const auto&, const halvoren::ChatState& s) {
          shown = s.messages.size();
          ++states;
        },
        true);
  }

  // Listeners of the chat's events other than its controller (its info screen, its content tabs).
  void listenBeside(int count) {
    for (int i = 0; i < count; ++i) {
      otherListeners.push_back(container->read(halvoren::chatRealtimeEventsProvider(kChat))
                                   .listen([this](const halvoren::ChatRealtimeEvent&) { ++otherEvents; }));
    }
  }

  ~OpenChat() {
    otherListeners.clear();
    stateSub.cancel();
    // The chat closes (its controller goes with its last listener) before the client's container does.
    runUntil([&] {
      return !container->exists(halvoren::chatControllerProvider(halvoren::ChatKey{kChat, std::nullopt}));
    });
    container.reset();
    // The writes the burst queued (the seen events of its 1,000 publications) reach the database, and its
    // last answers come back, before the database and its folder go.
    QElapsedTimer drained;
    drained.start();
    while (drained.elapsed() < 100 || !db->connection().isIdle()) {
      if (drained.elapsed() > 30'000) break;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
  }
};

void runBurst(benchmark::State& state, int otherListeners) {
  const auto& texts = burst();
  const qint64 expected = kHistory + burstMessages();
  for (auto _ : state) {
    auto chat = std::make_unique<OpenChat>();
    chat->listenBeside(otherListeners);
    if (!runUntil([&] { return chat->shown == kHistory; })) {
      state.SkipWithError("the chat did not open");
      break;
    }
    // Let the start's trailing work (read mark, pins, caches) settle.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    // The realtime client reads each frame once as it arrives and hands the value on; that reading stays
    // outside the burst as the frame's arrival does.
    std::vector<halvoren::foundation::CentrifugoPublication> publications;
    publications.reserve(texts.size());
    for (const QByteArray& text : texts)
      publications.push_back(
          halvoren::foundation::CentrifugoPublication::of(halvoren::foundation::parseJson(text)));
    const int statesBefore = chat->states;
    qint64 longestNs = 0;
    int turns = 0;
    QElapsedTimer beat;
    QTimer heartbeat;
    heartbeat.setInterval(0);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
      longestNs = std::max(longestNs, beat.nsecsElapsed());
      ++turns;
      beat.restart();
    });
    QElapsedTimer whole;
    whole.start();
    beat.start();
    heartbeat.start();
    for (const auto& publication : publications) chat->chatChannel.add(publication);
    const bool complete = runUntil(
        [&] { return chat->shown == expected && chat->otherEvents == qint64(otherListeners) * kBurst; });
    const double burstNs = double(whole.nsecsElapsed());
    heartbeat.stop();
    longestNs = std::max(longestNs, beat.nsecsElapsed());
    if (!complete) {
      state.SkipWithError("the burst was not applied");
      break;
    }
    state.SetIterationTime(double(longestNs) / 1e9);
    state.counters["burst_ms"] = burstNs / 1e6;
    state.counters["states"] = chat->states - statesBefore;
    state.counters["turns"] = turns;
    chat.reset();
  }
}

void BM_ChatOpenBurst1000(benchmark::State& state) { runBurst(state, 0); }
BENCHMARK(BM_ChatOpenBurst1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ChatOpenBurst1000ThreeListeners(benchmark::State& state) { runBurst(state, 2); }
BENCHMARK(BM_ChatOpenBurst1000ThreeListeners)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ChatOpenBurstParseOnly1000(benchmark::State& state) {
  const auto& texts = burst();
  const halvoren::foundation::DateTime now = halvoren::foundation::DateTime::utc(2026, 3, 1, 11);
  for (auto _ : state) {
    int events = 0;
    for (const QByteArray& text : texts)
      events += halvoren::parseChatRealtimeEvent(text, kMe, now).has_value();
    if (events != kBurst) state.SkipWithError("a publication did not parse");
    benchmark::DoNotOptimize(events);
  }
  state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(BM_ChatOpenBurstParseOnly1000)->Unit(benchmark::kMillisecond);

}  // namespace
