// The chats of a member on a busy day, measured on the client's own work end to end: the local test backend
// (its demo seed) runs on a thread of its own (bench/busy_chat_backend.h), the client starts as a member's
// start brings it up (bench/busy_chat_client.h: start-up's own path, the Qt transport, the realtime socket,
// the database in a folder on disk, the home shell with its rail, badge and banners), offscreen in a
// 1280 × 800 window in front. The processor time counted is the process's less the backend's thread's.
//
// Live traffic: the other member of the personal chat (Boris) sends 300 text messages at 30 a second
// through the backend's REST API; each reaches the client as the backend publishes it (the chat channel's
// message, the user channel's activity over the realtime socket). With the chat open (a click on its row),
// with only the chats list on screen, and with the chat open in a window still on screen but no longer
// active (the platform's state as the client reads it says so), where every message is also announced on
// the desktop (a desktop that shows whatever it is asked) and the chat's notification entry is kept in the
// database on disk: its writes (entry_writes; each syncs the disk) and the desktop's shows
// (desktop_shows) are counted, entry_writes_per_30_messages at most 2. Counters: the client's processor time over the wall time from the
// first message sent to the last painted (cpu_core_fraction; the backend's beside it,
// backend_core_fraction), and the longest time from a message's send to the end of the first paint that shows
// it (max_sent_to_paint_ms: the message's row among the painted rows of the open chat, or the chat's row
// showing it as its last message in the chats list). Targets (bench/references/bench_chat_live.json): a fifth
// of a core and 100 ms.
//
// The soak: with the long chat open, the personal chat in the background gets 5 messages a second for
// BENCH_SOAK_SECONDS (60 unless set; 1800 for half an hour). Counters: the client's processor time per message
// in the first and the last window (five minutes each, a quarter of a shorter run) and their ratio
// (last_over_first), the resident memory and the heap in use at the end of each window, and what the heap
// took on per message between them (heap_kb_per_message; the backend's in-memory store of the messages, in
// the same process, is part of it). BENCH_SOAK_LOG prints a line a minute.
//
// The first open of an uncached chat: a client of its own each time (a new profile whose chats list came
// from the backend), a click on the row of "Worship team" (3,000 messages, none cached) to the moment the
// chat's newest messages are painted and every request the open made is answered (to idle). Beside it, its
// floor: the same requests, recorded from the client's transport, made again at once on a bare transport and
// their replies parsed (each floor is the median of 15 such replays).
//
// Scrolling back: in that chat, the wheel turned up (a step each turn of the event loop) from the newest rows
// until the view shows the row of the 1,000th message above them, older pages fetched through
// the backend; beside it the same page requests made one after another on a bare transport, parsed.
//
// The chats list's search: a query typed key by key into the chats list's search field to the first frame
// that shows the matches with the server's answer in; beside it the same requests made at once on a bare
// transport.
//
// A profile of the client under the traffic:
//   perf record -g bench_chat_live --benchmark_filter=BusyChatOpen

#include "bench/busy_chat_backend.h"
#include "bench/busy_chat_client.h"
#include "bench/recording_transport.h"
#include "tests/support/test_backend.h"

#include "app/core/notifications/local_notifications_service.h"
#include "app/core/notifications/notification_providers.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/application/list_views/chat_list_lookups.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows_view.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/features/chat/presentation/screen/chat_screen.h"
#include "app/features/chat/presentation/tab/chat_master_detail_pane.h"
#include "app/features/chat/presentation/tab/chats_screen.h"

#include "app/main/start_up_ports.h"

#include "foundation/async/microtask_queue.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/app_lifecycle_source.h"
#include "foundation/ports/fake_desktop_notifications.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include "bench/process_memory.h"
#include "bench/thread_cpu_time.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace halvoren;
using namespace halvoren::bench;
using namespace Qt::StringLiterals;
using testing::TestBackend;
using SteadyClock = std::chrono::steady_clock;

constexpr qint64 kPersonalChat = TestBackend::demoPersonalChatId;
constexpr qint64 kLongChat = TestBackend::demoGroupChatId;
constexpr int kLiveMessages = 300;
constexpr int kLivePerSecond = 30;
constexpr int kOlderMessages = 1000;

// Ends the benchmark with `why`; the text outlives the run, whatever the library keeps of it.
void skip(benchmark::State& state, const QString& why) {
  static std::deque<std::string> reasons;
  reasons.push_back(why.toStdString());
  state.SkipWithError(reasons.back().c_str());
}

// The backend and the two members' sessions, made once for the run.
struct Members {
  BusyChatBackend backend;
  std::optional<BusyChatBackend::Session> ann;
  std::optional<BusyChatBackend::Session> boris;
  int nextLive = 0;

  Members() {
    if (!backend.ok()) return;
    ann = backend.signIn(TestBackend::demoPhone());
    boris = backend.signIn(TestBackend::demoSecondPhone());
  }
  bool ok() const { return backend.ok() && ann && boris; }
  // A session of Ann's own for each client, as each profile signs in once.
  BusyChatBackend::Session annAgain() { return backend.signIn(TestBackend::demoPhone()).value_or(*ann); }
};

std::unique_ptr<Members> members;

Members* membersOrSkip(benchmark::State& state) {
  if (!members) members = std::make_unique<Members>();
  if (!members->ok()) {
    state.SkipWithError("the local backend did not start or refused a sign-in");
    return nullptr;
  }
  return members.get();
}

// Each paint of the watched viewport, after it has painted: `newestShown` tells the newest live message the
// painted frame shows; every message up to it that was sent and not painted yet is painted now.
class LivePaints : public QObject {
 public:
  LivePaints(const BusyChatBackend& backend, int first, std::function<int()> newestShown)
      : backend_(backend), first_(first), newestShown_(std::move(newestShown)) {}

  int painted() const { return painted_; }
  int frames() const { return frames_; }
  double maxLatencyMs() const { return maxLatencyMs_; }
  SteadyClock::time_point lastPaintAt() const { return lastPaintAt_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || painting_) return false;
    painting_ = true;
    QCoreApplication::sendEvent(watched, event);
    painting_ = false;
    ++frames_;
    const auto at = SteadyClock::now();
    const int sent = backend_.sent();
    if (painted_ >= sent) return true;
    const int newest = newestShown_() - first_;
    while (painted_ < sent && painted_ <= newest) {
      maxLatencyMs_ = std::max(
          maxLatencyMs_, std::chrono::duration<double, std::milli>(at - backend_.sentAt(painted_)).count());
      ++painted_;
      lastPaintAt_ = at;
    }
    return true;
  }

 private:
  const BusyChatBackend& backend_;
  int first_;
  std::function<int()> newestShown_;
  int painted_ = 0;
  int frames_ = 0;
  double maxLatencyMs_ = 0;
  SteadyClock::time_point lastPaintAt_;
  bool painting_ = false;
};

// The newest live message among the rows the open chat's list shows; -1 when none is.
int newestVisibleLive(MessageList& list) {
  int newest = -1;
  for (const QString& key : list.view()->visibleKeys()) {
    const std::optional<int> index = list.model().indexOfKey(key);
    if (!index) continue;
    if (auto n = BusyChatBackend::liveNumber(list.model().selectableText(*index)))
      newest = std::max(newest, *n);
  }
  return newest;
}

// The live message the chats list's row of the chat shows as its last, when that row is on screen; -1 else.
// The pane is found once, before the messages come: the probe runs after every paint, and a search of the
// window's widgets each time would be counted as the client's work.
int liveOfVisibleRow(ChatMasterDetailPane& pane, qint64 chatId) {
  VirtualListView* rows = pane.chats()->rowsView()->listView();
  if (!rows || !rows->visibleKeys().contains(u"chat-row-"_s + QString::number(chatId))) return -1;
  for (const ChatListItem& item : pane.chats()->rowsView()->rows()->items()) {
    if (item.id == chatId)
      return BusyChatBackend::liveNumber(item.lastMessageText.value_or(QString())).value_or(-1);
  }
  return -1;
}

// Clicks the chat's row and waits until its screen shows at least `rows` rows; the screen, none when it did
// not.
ChatScreen* openChat(BusyChatClient& client, qint64 chatId, int rows) {
  const std::optional<QPoint> at = client.rowCenter(chatId);
  if (!at) return nullptr;
  QTest::mouseClick(client.chatRows()->viewport(), Qt::LeftButton, {}, *at);
  ChatScreen* screen = nullptr;
  const bool shown = runUntil([&] {
    screen = client.openScreen();
    return screen && screen->messageList()->model().rowCount() >= rows;
  });
  return shown ? screen : nullptr;
}

// The key-value table of the client, counting the writes of the chats' shown-notification entries.
class EntryCountingKv final : public KvDao {
 public:
  EntryCountingKv(std::shared_ptr<AppDatabase> database, std::shared_ptr<foundation::Clock> clock,
                  std::shared_ptr<int> writes)
      : KvDao(std::move(database), std::move(clock)), writes_(std::move(writes)) {}
  QCoro::Task<> setString(QString key, QString value) override {
    if (key.startsWith(shownNotificationsKeyPrefix)) ++*writes_;
    return KvDao::setString(std::move(key), std::move(value));
  }
  QCoro::Task<> remove(QString key) override {
    if (key.startsWith(shownNotificationsKeyPrefix)) ++*writes_;
    return KvDao::remove(std::move(key));
  }

 private:
  std::shared_ptr<int> writes_;
};

enum class Live { chatOpen, listOnly, chatOpenBehind };

void runLiveTraffic(benchmark::State& state, Live live) {
  const bool chatOpen = live != Live::listOnly;
  const bool behind = live == Live::chatOpenBehind;
  Members* m = membersOrSkip(state);
  if (!m) return;
  for (auto _ : state) {
    BusyChatClient client(m->backend, m->annAgain());
    auto desktop = std::make_shared<foundation::FakeDesktopNotifications>();
    auto windowState =
        std::make_shared<foundation::FakeAppLifecycleSource>(foundation::AppLifecycleState::resumed);
    auto entryWrites = std::make_shared<int>(0);
    if (behind) {
      client.adjustPorts([desktop, windowState, entryWrites](StartUpPorts& ports) {
        ports.desktopNotifications = desktop;
        ports.extraOverrides.push_back(appLifecycleSourceProvider.overrideWithValue(
            std::shared_ptr<foundation::AppLifecycleSource>(windowState)));
        ports.extraOverrides.push_back(
            kvDaoProvider.overrideWith([entryWrites](foundation::Ref& ref) -> std::shared_ptr<KvDao> {
              return std::make_shared<EntryCountingKv>(ref.watch(appDatabaseProvider),
                                                       ref.watch(foundation::clockProvider), entryWrites);
            }));
      });
    }
    QString why;
    if (!client.start(kPersonalChat, why)) {
      skip(state, why);
      break;
    }
    ChatMasterDetailPane* pane = client.pane();
    QWidget* watched = client.chatRows()->viewport();
    std::function<int()> newestShown = [pane] { return liveOfVisibleRow(*pane, kPersonalChat); };
    if (chatOpen) {
      ChatScreen* screen = openChat(client, kPersonalChat, 1);
      if (!screen) {
        state.SkipWithError("the personal chat did not open");
        break;
      }
      MessageList* list = screen->messageList();
      watched = list->view()->viewport();
      newestShown = [list] { return newestVisibleLive(*list); };
    }
    if (behind) {
      // The member turns to another program; the chat stays on screen.
      windowState->report(foundation::AppLifecycleState::inactive);
      if (!runUntil([&] { return !client.container().read(gateContextProvider).foreground; })) {
        state.SkipWithError("the client never learnt that its window was behind");
        break;
      }
    }
    // The start's and the open's trailing work (read marks, pins, caches, the first frames) settles.
    waitFor(1500);
    *entryWrites = 0;
    desktop->shown.clear();

    const int first = m->nextLive;
    m->nextLive += kLiveMessages;
    LivePaints paints(m->backend, first, newestShown);
    watched->installEventFilter(&paints);
    const auto started = SteadyClock::now();
    const double cpuStarted = processCpuMs();
    const double backendStarted = m->backend.cpuMs();
    client.transport().startRecording();
    m->backend.startSending(*m->boris, kPersonalChat, first, kLiveMessages, kLivePerSecond);
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
      if (paints.painted() == kLiveMessages) loop.quit();
    });
    check.start(20);
    QTimer::singleShot(std::chrono::seconds(kLiveMessages / kLivePerSecond + 20), &loop, &QEventLoop::quit);
    loop.exec();
    const auto ended = paints.painted() == kLiveMessages ? paints.lastPaintAt() : SteadyClock::now();
    const double wallMs = std::chrono::duration<double, std::milli>(ended - started).count();
    const double backendMs = m->backend.cpuMs() - backendStarted;
    const double cpuMs = processCpuMs() - cpuStarted - backendMs;
    watched->removeEventFilter(&paints);
    const std::vector<RecordedRequest> asked = client.transport().stopRecording();
    if (qEnvironmentVariableIsSet("BENCH_CHAT_LIVE_REQUESTS")) {
      for (const RecordedRequest& r : asked)
        std::fprintf(stderr, "%s %s\n", r.method.constData(), qPrintable(r.url.path()));
    }
    if (m->backend.accepted() != kLiveMessages) {
      state.SkipWithError("the backend did not take every message");
      break;
    }
    if (paints.painted() != kLiveMessages) {
      skip(state,
           QStringLiteral("message %1 of %2 was never painted").arg(paints.painted() + 1).arg(kLiveMessages));
      break;
    }
    state.SetIterationTime(wallMs / 1e3);
    state.counters["cpu_core_fraction"] = cpuMs / wallMs;
    state.counters["backend_core_fraction"] = backendMs / wallMs;
    state.counters["max_sent_to_paint_ms"] = paints.maxLatencyMs();
    state.counters["messages"] = kLiveMessages;
    // What the client asked of the backend while the messages came in.
    state.counters["requests"] = double(asked.size());
    state.counters["frames"] = paints.frames();
    if (behind) {
      if (desktop->shown.isEmpty()) {
        state.SkipWithError("no message was announced on the desktop");
        break;
      }
      state.counters["desktop_shows"] = double(desktop->shown.size());
      state.counters["entry_writes"] = *entryWrites;
      state.counters["entry_writes_per_30_messages"] = *entryWrites * 30.0 / kLiveMessages;
    }
  }
}

void BM_BusyChatOpen30PerSecond(benchmark::State& state) { runLiveTraffic(state, Live::chatOpen); }
BENCHMARK(BM_BusyChatOpen30PerSecond)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BusyChatListOnly30PerSecond(benchmark::State& state) { runLiveTraffic(state, Live::listOnly); }
BENCHMARK(BM_BusyChatListOnly30PerSecond)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BusyChatOpenBehind30PerSecond(benchmark::State& state) {
  runLiveTraffic(state, Live::chatOpenBehind);
}
BENCHMARK(BM_BusyChatOpenBehind30PerSecond)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The soak: the long chat open and the personal chat in the background, where the other member writes 5
// messages a second for BENCH_SOAK_SECONDS (60 unless set), sent in batches of 5 s; a mark of the client's
// processor time, resident memory and heap in use after each batch.
constexpr int kSoakPerSecond = 5;
constexpr int kSoakBatchSeconds = 5;
constexpr int kSoakPerBatch = kSoakPerSecond * kSoakBatchSeconds;
constexpr int kSoakWindowSeconds = 300;

int soakSeconds() {
  bool ok = false;
  const int seconds = qEnvironmentVariableIntValue("BENCH_SOAK_SECONDS", &ok);
  return ok && seconds >= 4 * kSoakBatchSeconds ? seconds : 60;
}

struct SoakMark {
  double clientCpuMs = 0;
  double residentMb = 0;
  double heapMb = 0;
};

// Turns the event loop as the client's own does (sleeping while idle) until `done` holds, checked every
// 20 ms; false when `limitMs` passed first.
bool idleUntil(const std::function<bool()>& done, int limitMs) {
  if (done()) return true;
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  check.start(20);
  QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
  loop.exec();
  return done();
}

// Sends `batches` batches to the personal chat, one after another, calling `afterBatch` with each batch's
// index once the backend has taken it; false when a batch was not taken in time.
bool sendSoakBatches(Members& m, int batches, const std::function<void(int)>& afterBatch) {
  auto senderSignedIn = SteadyClock::now();
  for (int batch = 0; batch < batches; ++batch) {
    // The sender's access lasts a quarter of an hour: it signs in again, as its client would refresh.
    if (SteadyClock::now() - senderSignedIn > std::chrono::minutes(10)) {
      if (auto again = m.backend.signIn(TestBackend::demoSecondPhone())) m.boris = std::move(again);
      senderSignedIn = SteadyClock::now();
    }
    const int first = m.nextLive;
    m.nextLive += kSoakPerBatch;
    m.backend.startSending(*m.boris, kPersonalChat, first, kSoakPerBatch, kSoakPerSecond);
    if (!idleUntil([&] { return m.backend.sent() == kSoakPerBatch && m.backend.accepted() == kSoakPerBatch; },
                   (kSoakBatchSeconds + 20) * 1000))
      return false;
    afterBatch(batch);
  }
  return true;
}

void BM_BusyChatBackgroundSoak(benchmark::State& state) {
  Members* m = membersOrSkip(state);
  if (!m) return;
  const int batches = soakSeconds() / kSoakBatchSeconds;
  // The first and the last five minutes, or a quarter of a shorter run each.
  const int window = std::min(kSoakWindowSeconds / kSoakBatchSeconds, batches / 4);
  const bool log = qEnvironmentVariableIsSet("BENCH_SOAK_LOG");
  constexpr int kBatchesAMinute = 60 / kSoakBatchSeconds;
  for (auto _ : state) {
    BusyChatClient client(m->backend, m->annAgain());
    QString why;
    if (!client.start(kLongChat, why)) {
      skip(state, why);
      break;
    }
    if (!openChat(client, kLongChat, 50)) {
      state.SkipWithError("the long chat did not open");
      break;
    }
    waitFor(1500);
    const auto mark = [&] {
      return SoakMark{processCpuMs() - m->backend.cpuMs(), residentMb(), heapInUseMb()};
    };
    std::vector<SoakMark> marks{mark()};
    const auto started = SteadyClock::now();
    const bool taken = sendSoakBatches(*m, batches, [&](int batch) {
      marks.push_back(mark());
      if (!log || (batch + 1) % kBatchesAMinute != 0) return;
      const SoakMark& from = marks[marks.size() - 1 - kBatchesAMinute];
      std::fprintf(stderr, "soak minute %d: %.1f us a message, resident %.1f MB, heap %.1f MB\n",
                   (batch + 1) / kBatchesAMinute,
                   (marks.back().clientCpuMs - from.clientCpuMs) * 1e3 / (kBatchesAMinute * kSoakPerBatch),
                   marks.back().residentMb, marks.back().heapMb);
    });
    if (!taken) {
      state.SkipWithError("the backend did not take every message of a batch in time");
      break;
    }
    // The chats list's row of the chat ends on the last message.
    ChatMasterDetailPane* pane = client.pane();
    if (!idleUntil([&] { return liveOfVisibleRow(*pane, kPersonalChat) == m->nextLive - 1; }, 5000)) {
      skip(state, QStringLiteral("the chat's row never showed the last message (it shows %1 of %2)")
                      .arg(liveOfVisibleRow(*pane, kPersonalChat))
                      .arg(m->nextLive - 1));
      break;
    }
    const double wallS = std::chrono::duration<double>(SteadyClock::now() - started).count();
    const double perWindow = double(window * kSoakPerBatch);
    const auto usPerMessage = [&](int from, int to) {
      return (marks[size_t(to)].clientCpuMs - marks[size_t(from)].clientCpuMs) * 1e3 / perWindow;
    };
    const double firstUs = usPerMessage(0, window);
    const double lastUs = usPerMessage(batches - window, batches);
    const SoakMark& firstEnd = marks[size_t(window)];
    const SoakMark& lastEnd = marks.back();
    state.SetIterationTime(wallS);
    state.counters["messages"] = double(batches * kSoakPerBatch);
    state.counters["window_s"] = double(window * kSoakBatchSeconds);
    state.counters["first_us_per_message"] = firstUs;
    state.counters["last_us_per_message"] = lastUs;
    state.counters["last_over_first"] = lastUs / firstUs;
    state.counters["cpu_core_fraction"] = (lastEnd.clientCpuMs - marks.front().clientCpuMs) / (wallS * 1e3);
    state.counters["first_resident_mb"] = firstEnd.residentMb;
    state.counters["last_resident_mb"] = lastEnd.residentMb;
    state.counters["first_heap_mb"] = firstEnd.heapMb;
    state.counters["last_heap_mb"] = lastEnd.heapMb;
    // What the heap took on per message between the end of the first window and the end of the last, the
    // backend's own store of the messages included.
    state.counters["heap_kb_per_message"] =
        (lastEnd.heapMb - firstEnd.heapMb) * 1024 / double((batches - window) * kSoakPerBatch);
  }
}
BENCHMARK(BM_BusyChatBackgroundSoak)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The soak's messages for a minute without a client: what the backend's own store of them adds to the heap of
// the process, to be taken from the soak's heap_kb_per_message.
void BM_BusyChatSoakBackendAlone(benchmark::State& state) {
  Members* m = membersOrSkip(state);
  if (!m) return;
  constexpr int kBatches = 60 / kSoakBatchSeconds;
  for (auto _ : state) {
    const auto started = SteadyClock::now();
    double firstHeapMb = 0;
    const bool taken = sendSoakBatches(*m, kBatches, [&](int batch) {
      if (batch == 0) firstHeapMb = heapInUseMb();
    });
    if (!taken) {
      state.SkipWithError("the backend did not take every message of a batch in time");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - started).count());
    state.counters["heap_kb_per_message"] =
        (heapInUseMb() - firstHeapMb) * 1024 / double((kBatches - 1) * kSoakPerBatch);
  }
}
BENCHMARK(BM_BusyChatSoakBackendAlone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first open of the long chat, uncached; `asked` gets the requests the open made.
struct FirstOpen {
  double ms = -1;
  std::vector<RecordedRequest> asked;
  QString why;
};

FirstOpen openUncached(BusyChatClient& client) {
  FirstOpen open;
  if (!client.start(kLongChat, open.why)) return open;
  // The start's own requests and first frames settle; nothing of the chat is cached.
  waitFor(1500);
  runUntil([&] { return client.transport().exchangesInFlight() == 0; }, 5000);
  const std::optional<QPoint> at = client.rowCenter(kLongChat);
  if (!at) {
    open.why = u"the long chat's row left the screen"_s;
    return open;
  }
  client.transport().startRecording();
  const auto started = SteadyClock::now();
  QTest::mouseClick(client.chatRows()->viewport(), Qt::LeftButton, {}, *at);
  // To idle: the newest messages painted, and no request the open made still under way.
  std::optional<SteadyClock::time_point> painted;
  MessageList* list = nullptr;
  const bool idle = runUntil([&] {
    if (!list) {
      if (ChatScreen* screen = client.openScreen()) list = screen->messageList();
    }
    if (!painted && list && list->model().rowCount() >= 50 && list->view()->viewport()->isVisible()) {
      // The rows are laid out; the next paint shows them.
      list->view()->viewport()->repaint();
      painted = SteadyClock::now();
    }
    return painted && client.transport().exchangesInFlight() == 0;
  });
  const auto ended = SteadyClock::now();
  open.asked = client.transport().stopRecording();
  if (!idle) {
    open.why = u"the long chat's first open never came to rest"_s;
    return open;
  }
  open.ms = std::chrono::duration<double, std::milli>(ended - started).count();
  return open;
}

// The median of several replays of `requests`: a floor of a few milliseconds moves with every stall of the
// machine, and the median of many does not; negative when one got no answer.
double medianReplay(const std::vector<RecordedRequest>& requests, Replay how) {
  constexpr int kReplays = 15;
  std::vector<double> times;
  for (int i = 0; i < kReplays; ++i) {
    const double ms = replay(requests, how);
    if (ms < 0) return ms;
    times.push_back(ms);
  }
  std::nth_element(times.begin(), times.begin() + kReplays / 2, times.end());
  return times[kReplays / 2];
}

std::vector<RecordedRequest> firstOpenRequests;

void BM_ChatFirstOpenUncached3000(benchmark::State& state) {
  Members* m = membersOrSkip(state);
  if (!m) return;
  for (auto _ : state) {
    BusyChatClient client(m->backend, m->annAgain());
    FirstOpen open = openUncached(client);
    if (open.ms < 0) {
      skip(state, open.why);
      break;
    }
    state.SetIterationTime(open.ms / 1e3);
    state.counters["requests"] = double(open.asked.size());
    firstOpenRequests = std::move(open.asked);
  }
}
BENCHMARK(BM_ChatFirstOpenUncached3000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// A floor: the requests `measured` recorded, made again alone on a bare transport, each iteration the median of
// its replays; a request that fails the second time is an error.
void replayFloor(benchmark::State& state, const std::vector<RecordedRequest>& requests, Replay how,
                 const char* measured, const char* failure, bool warmUp = false) {
  if (requests.empty()) {
    state.SkipWithError((std::string(measured) + " recorded no requests (run it first)").c_str());
    return;
  }
  if (warmUp) (void)replay(requests, how);
  for (auto _ : state) {
    const double ms = medianReplay(requests, how);
    if (ms < 0) {
      state.SkipWithError(failure);
      break;
    }
    state.SetIterationTime(ms / 1e3);
  }
}

void BM_ChatFirstOpenRequestsAlone(benchmark::State& state) {
  replayFloor(state, firstOpenRequests, Replay::together, "BM_ChatFirstOpenUncached3000",
              "a request of the open failed when made again", /*warmUp=*/true);
}
BENCHMARK(BM_ChatFirstOpenRequestsAlone)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The row key of the message `older` messages above the newest of the open (the list holds them newest first);
// empty while it is not loaded.
QString olderKey(MessageList& list, int index) {
  const auto& messages = list.model().messages();
  return index < messages.size() ? u"msg-"_s + messages[index].localId : QString();
}

std::vector<RecordedRequest> scrollRequests;

void BM_ChatScrollBack1000(benchmark::State& state) {
  Members* m = membersOrSkip(state);
  if (!m) return;
  for (auto _ : state) {
    BusyChatClient client(m->backend, m->annAgain());
    FirstOpen open = openUncached(client);
    if (open.ms < 0) {
      skip(state, open.why);
      break;
    }
    waitFor(500);
    MessageList* list = client.openScreen()->messageList();
    QWidget* viewport = list->view()->viewport();
    const int loadedAtStart = int(list->model().messages().size());
    client.transport().startRecording();
    const auto started = SteadyClock::now();
    const QPoint at = viewport->rect().center();
    const bool reached = runUntil(
        [&] {
          const QString target = olderKey(*list, loadedAtStart + kOlderMessages - 1);
          if (!target.isEmpty() && list->view()->visibleKeys().contains(target)) return true;
          QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
          QCoreApplication::sendEvent(viewport, &wheel);
          return false;
        },
        60'000);
    const auto ended = SteadyClock::now();
    std::vector<RecordedRequest> asked = client.transport().stopRecording();
    if (!reached) {
      skip(state, QStringLiteral("the wheel reached %1 older messages of %2")
                      .arg(int(list->model().messages().size()) - loadedAtStart)
                      .arg(kOlderMessages));
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(ended - started).count());
    state.counters["requests"] = double(asked.size());
    state.counters["older_messages"] = double(int(list->model().messages().size()) - loadedAtStart);
    scrollRequests = std::move(asked);
  }
}
BENCHMARK(BM_ChatScrollBack1000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ChatScrollBackRequestsAlone(benchmark::State& state) {
  replayFloor(state, scrollRequests, Replay::oneAfterAnother, "BM_ChatScrollBack1000",
              "a page request failed when made again");
}
BENCHMARK(BM_ChatScrollBackRequestsAlone)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

std::vector<RecordedRequest> searchRequests;

void BM_ChatListSearch(benchmark::State& state) {
  Members* m = membersOrSkip(state);
  if (!m) return;
  BusyChatClient client(m->backend, m->annAgain());
  QString why;
  if (!client.start(kLongChat, why)) {
    skip(state, why);
    return;
  }
  waitFor(1500);
  QWidget* searchRow = client.pane()->findChild<QWidget*>(u"chat-row-header-search"_s);
  if (searchRow) QTest::mouseClick(searchRow, Qt::LeftButton, {}, searchRow->rect().center());
  QLineEdit* field = nullptr;
  runUntil(
      [&] {
        for (QLineEdit* edit : client.pane()->chats()->findChildren<QLineEdit*>()) {
          if (edit->isVisible()) field = edit;
        }
        return field != nullptr;
      },
      5000);
  ChatsScreen* chats = client.pane()->chats();
  if (!field) {
    state.SkipWithError("the chats list has no search field");
    return;
  }
  // A query of its own each time: the answer to one already asked may come from what the list kept.
  const QStringList queries = {u"worship"_s, u"worshi"_s, u"worsh"_s, u"worship t"_s, u"orship"_s};
  int round = 0;
  for (auto _ : state) {
    const QString query = queries[round++ % queries.size()];
    field->clear();
    runUntil([&] { return client.transport().exchangesInFlight() == 0; }, 5000);
    waitFor(300);
    client.transport().startRecording();
    const auto started = SteadyClock::now();
    for (QChar key : query) QTest::keyClick(field, key.toLatin1());
    const auto typed = SteadyClock::now();
    // The matches painted once the server's answer to this query is in: the search asked, no request under
    // way and the long chat's row among the painted rows. Other requests of the moment (faces of the rows,
    // the unread total) are no answer to the search.
    const auto asksThisQuery = [&query](const RecordedRequest& r) {
      // A form-encoded query: a space is sent as "+".
      return QUrlQuery(r.url).queryItemValue(u"q"_s, QUrl::FullyDecoded).replace(u'+', u' ') == query;
    };
    const bool shown = runUntil([&] {
      const std::vector<RecordedRequest>& soFar = client.transport().recorded();
      if (std::none_of(soFar.begin(), soFar.end(), asksThisQuery)) return false;
      if (client.transport().exchangesInFlight() != 0) return false;
      VirtualListView* rows = chats->rowsView()->listView();
      if (!rows->visibleKeys().contains(u"chat-row-"_s + QString::number(kLongChat))) return false;
      rows->viewport()->repaint();
      return true;
    });
    const auto ended = SteadyClock::now();
    std::vector<RecordedRequest> asked = client.transport().stopRecording();
    if (!shown) {
      state.SkipWithError("the search never asked the server or never showed the long chat");
      break;
    }
    // The list waits a fixed while after the last key before it asks; that wait is the design's, not work.
    const double waited = std::chrono::duration<double>(kChatListSearchDebounce).count();
    state.SetIterationTime(std::chrono::duration<double>(ended - started).count() -
                           std::min(waited, std::chrono::duration<double>(ended - typed).count()));
    state.counters["requests"] = double(asked.size());
    asked.erase(std::remove_if(asked.begin(), asked.end(),
                               [&](const RecordedRequest& r) { return !asksThisQuery(r); }),
                asked.end());
    searchRequests = std::move(asked);
  }
}
BENCHMARK(BM_ChatListSearch)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ChatListSearchRequestsAlone(benchmark::State& state) {
  replayFloor(state, searchRequests, Replay::together, "BM_ChatListSearch",
              "a search request failed when made again");
}
BENCHMARK(BM_ChatListSearchRequestsAlone)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The client's folders (caches, settings) in a home of the run's own, on a disk.
  QTemporaryDir home(QDir::tempPath() + u"/bench_chat_live-XXXXXX"_s);
  for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
    qputenv(variable, (home.path() + u'/' + QString::fromLatin1(variable)).toUtf8());
  for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
    QDir().mkpath(qEnvironmentVariable(variable));
  QApplication app(argc, argv);
  if (!halvoren::loadAppFonts()) std::fprintf(stderr, "warning: some bundled fonts did not load\n");
  halvoren::foundation::MicrotaskQueue microtasks;
  halvoren::setApplicationTheme(halvoren::HalvorenTheme::light());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  members.reset();
  return 0;
}
