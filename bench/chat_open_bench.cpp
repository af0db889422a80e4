// Opening a chat from the chats tab, offscreen on a 1280 × 800 window: the chats tab's master-detail pane as
// the home shell shows it, its providers wired as start-up wires them (startUpOverrides) over a database in a
// temporary folder holding 20 chats, one of them with 50 cached messages (texts of a few lengths, a few
// replies, reactions, a photo), and a backend that never answers (every request waits for an hour), so that
// whatever the open waits for on the network never comes. A real mouse click on the chat's row starts the
// clock; it stops when the chat screen's message list has painted its first frame showing the cached
// messages (a paint filter on the list's viewport). The chat is closed (its back action) between opens.
//
// Next to it, the same kind of window showing a plain QListWidget of the same 50 texts, made and shown by a
// click on a button, timed to its first painted frame. Each side is warmed up by one untimed open and both
// run the same count. Target (bench/references/bench_chat_open.json): the chat's open at most 2x the
// QListWidget's. The bundled fonts are registered first, as the app does at start.
//
// The chat open through a day: the same client, its backend answering the chat's history (by cursor, 50 a
// page), metadata, members, pins and read marks, and the chat's realtime channel fed by the benchmark. The
// chat opened from its row stands at its newest message while another member's messages come, 24 hours of
// 180 after an hour untimed, each timed to the frame that paints it. Target: the processor time per message
// in the last hour at most 1.2 times the first hour's, and the memory the day added after its first hour at
// most 2 MB: what an open chat costs and keeps must not grow with what it has received.
//
// An open chat under live traffic is measured end to end by bench_chat_live (bench/chat_live_bench.cpp).
//
// A profile of the opens alone (openChatOnce stays out of line for it):
//   valgrind --tool=callgrind --toggle-collect='*openChatOnce*' bench_chat_open --benchmark_filter=Chat

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/media_token_provider.h"
#include "app/core/errors/breadcrumb_buffer.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/fake_network_interface_probe.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/platform/install_id.h"
#include "app/core/platform/secure/token_store.h"
#include "app/core/platform/secure_device_identity_service.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/application/conversation/chat_channel_feed.h"
#include "app/features/chat/data/chat_conversation_cache.h"
#include "app/features/chat/data/chat_message_cache.h"
#include "app/features/chat/data/chat_row_cache.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows_view.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/features/chat/presentation/screen/chat_screen.h"
#include "app/features/chat/presentation/tab/chat_master_detail_pane.h"
#include "app/features/chat/presentation/tab/chats_screen.h"
#include "app/main/start_up_overrides.h"
#include "bench/thread_cpu_time.h"
#include "halvoren_api/model/chats_models.h"
#include "halvoren_api/model/messages_models.h"

#include "foundation/async/clock.h"
#include "foundation/async/microtask_queue.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "foundation/ports/fake_link_intake.h"
#include "foundation/ports/fake_secure_storage.h"
#include "foundation/reactive/stream.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace halvoren;
using namespace Qt::StringLiterals;
using foundation::Json;
using SteadyClock = std::chrono::steady_clock;

constexpr QSize kWindow{1280, 800};
constexpr qint64 kMe = 7;
constexpr qint64 kOpenedChat = 1;
constexpr int kChats = 20;
constexpr int kMessages = 50;
constexpr int kOpens = 20;

std::string isoMinute(int minutes) {
  return QStringLiteral("2026-03-01T%1:%2:00.000Z")
      .arg(8 + minutes / 60, 2, 10, QChar(u'0'))
      .arg(minutes % 60, 2, 10, QChar(u'0'))
      .toStdString();
}

// The 50 messages' texts, oldest first: short and long lines in both languages.
QString messageText(int i) {
  switch (i % 5) {
    case 0:
      return u"Репетиция хора в четверг в 19:00 #"_s + QString::number(i);
    case 1:
      return u"Who brings the music stands? #"_s + QString::number(i);
    case 2:
      return u"Thank you all for Sunday — the new arrangement of the second hymn went really well, and the "
             u"children's choir joined us at the end. Let's keep the same order next week. #"_s +
             QString::number(i);
    case 3:
      return u"Да, я возьму пюпитры и удлинитель #"_s + QString::number(i);
    default:
      return u"👍 #"_s + QString::number(i);
  }
}

// Message `i` (0 the oldest) of the opened chat as the history page carries it; the photo has thumbnails
// on a host nobody answers for.
Json messageJson(int i) {
  const qint64 id = 1000 + i;
  Json m = {{"id", id},
            {"chatId", kOpenedChat},
            {"senderId", i % 3 == 0 ? kMe : 100 + i % 4},
            {"senderName", i % 2 ? "Мария Иванова" : "John Carter"},
            {"type", "TEXT"},
            {"content", messageText(i).toStdString()},
            {"sentAt", isoMinute(i * 7)}};
  if (i % 9 == 4) {
    m["replyTo"] = {
        {"messageId", id - 2}, {"type", "TEXT"}, {"senderName", "John Carter"}, {"preview", "Who?"}};
  }
  if (i % 6 == 5) m["reactions"] = Json::array({{{"emoji", "🙏"}, {"count", 2}, {"reactedByMe", false}}});
  if (i == kMessages - 8) {
    m["type"] = "IMAGE";
    m["content"] = "";
    m["attachments"] = Json::array({{{"mediaUploadId", 9000 + i},
                                     {"kind", "CHAT_IMAGE"},
                                     {"urls",
                                      {{"original", "https://cdn.example.org/chat/photo"},
                                       {"thumbnails",
                                        {{"medium", "https://cdn.example.org/chat/photo/240"},
                                         {"xlarge", "https://cdn.example.org/chat/photo/1280"}}}}},
                                     {"width", 1280},
                                     {"height", 960},
                                     {"sizeBytes", 345678}}});
  }
  return m;
}

Json participants() {
  return Json::array({{{"id", kMe}, {"firstName", "Anna"}},
                      {{"id", 100}, {"firstName", "John"}, {"lastName", "Carter"}},
                      {{"id", 101}, {"firstName", "Мария"}, {"lastName", "Иванова"}}});
}

Json chatRowJson(qint64 chatId) {
  const int minutes = chatId == kOpenedChat ? (kMessages - 1) * 7 : int(300 - chatId * 11);
  return {{"id", chatId},
          {"workspaceId", 1},
          {"type", "GROUP"},
          {"name", chatId == kOpenedChat ? "Choir" : "Group " + std::to_string(chatId)},
          {"participants", participants()},
          {"lastMessage",
           {{"id", chatId == kOpenedChat ? 1000 + kMessages - 1 : 500 + chatId},
            {"senderId", 100},
            {"senderName", "John Carter"},
            {"type", "TEXT"},
            {"content", "See you on Thursday"},
            {"sentAt", isoMinute(minutes)}}},
          {"canPostMessage", true},
          {"crossChurch", false},
          {"createdAt", "2026-01-01T00:00:00.000Z"}};
}

Json chatJson() {
  return {{"id", kOpenedChat},
          {"workspaceId", 1},
          {"type", "GROUP"},
          {"name", "Choir"},
          {"participants", participants()},
          {"canPostMessage", true},
          {"crossChurch", false},
          {"historyVisibleToNewMembers", true},
          {"createdAt", "2026-01-01T00:00:00.000Z"}};
}

// On a disk, as the client's own folder is.
QString benchDirectoryTemplate() { return QDir::tempPath() + u"/bench_chat_open-XXXXXX"_s; }

// Runs the event loop until `done` holds (checked on every turn) or 30 s have passed.
bool runUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > 30'000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

void spinFor(int ms) {
  QElapsedTimer spun;
  spun.start();
  while (spun.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void showAndExpose(QWidget& window) {
  window.show();
  runUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
}

// An access token whose subject is the signed-in user (nothing here checks its signature).
QString accessToken() {
  const auto part = [](const QByteArray& json) {
    return QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
  };
  return part(R"({"alg":"HS256","typ":"JWT"})") + u'.' + part(R"({"sub":"7"})") + u".c2ln"_s;
}

class BenchTokenStore final : public TokenStore {
 public:
  QCoro::Task<std::optional<AuthTokens>> read() override {
    const auto now =
        foundation::DateTime::fromMicrosecondsSinceEpoch(QDateTime::currentMSecsSinceEpoch() * 1000, true);
    co_return AuthTokens{accessToken(), u"refresh"_s, now + std::chrono::hours(1),
                         now + std::chrono::hours(720)};
  }
  QCoro::Task<> save(AuthTokens) override { co_return; }
  QCoro::Task<> clear() override { co_return; }
  foundation::Stream<std::optional<AuthTokens>> watch() override { return changes_.stream(); }

 private:
  foundation::StreamController<std::optional<AuthTokens>> changes_;
};

// The start-up overrides with `replacement` in place of the one for the same provider.
void replaceOverride(std::vector<foundation::Override>& overrides, foundation::Override replacement) {
  std::erase_if(overrides, [&](const foundation::Override& o) { return o.sameTarget(replacement); });
  overrides.push_back(std::move(replacement));
}

// The signed-in client over the seeded database, the chats tab's pane in its window.
// A backend that never answers: an open that waits for it never paints.
foundation::FakeReply neverAnswers(const foundation::TransportRequest&) {
  return foundation::FakeReply::json(503, Json::object()).withResponseDelay(std::chrono::hours(1));
}

struct ChatsTab {
  QTemporaryDir dir{benchDirectoryTemplate()};
  std::shared_ptr<foundation::Clock> clock = std::make_shared<foundation::SystemClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(*clock);
  std::shared_ptr<AppDatabase> db;
  std::unique_ptr<foundation::ProviderContainer> container;
  QWidget window;
  ChatMasterDetailPane* pane = nullptr;

  // `backend` answers the client's requests; `own` replaces the start-up overrides of the same providers.
  explicit ChatsTab(
      std::function<foundation::FakeReply(const foundation::TransportRequest&)> backend = neverAnswers,
      std::vector<foundation::Override> own = {}) {
    transport->setResponder(std::move(backend));
    db = AppDatabase::atFile({.supportDirectory = [path = dir.path()] { return path; }});
    seed();

    const AppEnvironment environment = AppEnvironment::fromString(u"staging"_s);
    foundation::BaseOptions base;
    base.baseUrl = environment.apiBaseUrl();
    auto secure = std::make_shared<foundation::FakeSecureStorage>();
    StartUpObjects objects;
    objects.apiClient = std::make_shared<foundation::HttpClient>(base, transport);
    objects.environment = environment;
    objects.tokenStore = std::make_shared<BenchTokenStore>();
    objects.mediaTokenSource = std::make_shared<UnauthenticatedMediaTokenProvider>();
    objects.database = db;
    objects.deviceIdentity =
        std::make_shared<SecureDeviceIdentityService>(secure, std::make_shared<InstallId>(secure));
    objects.breadcrumbs = std::make_shared<BreadcrumbBuffer>(clock);
    objects.hasStoredTokens = true;
    objects.centrifugo = CentrifugoConfig{environment.realtimeUrl(), {}};
    objects.clock = clock;
    objects.secureStorage = secure;
    objects.transport = transport;
    objects.links = std::make_shared<foundation::FakeLinkIntake>();
    std::shared_ptr<NetworkInterfaceProbe> probe = std::make_shared<FakeNetworkInterfaceProbe>();
    auto overrides = startUpOverrides(objects, {appResumedProvider.overrideWithValue(true),
                                                networkInterfaceProbeProvider.overrideWithValue(probe)});
    // Signed in to workspace 1 already (the session check would go to the backend).
    replaceOverride(overrides, initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"1"_s)));
    for (foundation::Override& o : own) replaceOverride(overrides, std::move(o));
    container = std::make_unique<foundation::ProviderContainer>(std::move(overrides));

    // Animations and toasts run on the client's clock, as the root view sets it.
    setWidgetClock(&window, clock);
    window.resize(kWindow);
    window.setLocale(QLocale(u"en"_s));
    pane = new ChatMasterDetailPane(*container, &window);
    pane->setGeometry(window.rect());
    HomePaneInputs inputs;
    inputs.active = true;
    pane->applyInputs(inputs);
    showAndExpose(window);
  }

  ~ChatsTab() {
    delete pane;
    spinFor(50);
    container.reset();
    spinFor(100);
  }

  void seed() {
    auto chatsDao = std::make_shared<ChatsDao>(db);
    auto rows = std::make_shared<ChatRowCache>(chatsDao, clock);
    QList<api::ChatListItemResponse> entries;
    for (qint64 id = 1; id <= kChats; ++id)
      entries.append(api::ChatListItemResponse::fromJson(chatRowJson(id)));
    QCoro::waitFor(rows->writeFirstPage(entries, chatsDao->ticket()));
    auto meta = std::make_shared<ChatConversationCache>(std::make_shared<ChatMetaDao>(db), clock);
    QCoro::waitFor(meta->writeMeta(api::ChatResponse::fromJson(chatJson()), meta->ticket()));
    auto messages =
        std::make_shared<ChatMessageCache>(std::make_shared<ChatMessagesDao>(db), clock, ChatMediaEvictor());
    QList<api::MessageResponse> page;
    for (int i = kMessages - 1; i >= 0; --i) page.append(api::MessageResponse::fromJson(messageJson(i)));
    QCoro::waitFor(messages->writeFirstPage(kOpenedChat, page, messages->ticket()));
  }

  VirtualListView* rows() const { return pane->chats()->rowsView()->listView(); }

  // Where the opened chat's row is, once the list shows it.
  std::optional<QPoint> rowCenter() {
    const auto rect = rows()->rowRect(u"chat-row-"_s + QString::number(kOpenedChat));
    if (!rect) return std::nullopt;
    return rect->center().toPoint();
  }

  ChatScreen* openScreen() const {
    for (auto* screen : pane->findChildren<ChatScreen*>()) {
      if (screen->isVisible() && !screen->objectName().isEmpty()) return screen;
    }
    return nullptr;
  }
};

// Stops the clock as the watched viewport finishes painting a frame that shows the list's rows.
class FirstFrame : public QObject {
 public:
  explicit FirstFrame(std::function<bool()> showsContent) : showsContent_(std::move(showsContent)) {}

  bool painted() const { return painted_; }
  SteadyClock::time_point at() const { return at_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || painted_ || !showsContent_()) return false;
    // The frame is painted here (through the scroll area's own filter, which paints a viewport), then timed;
    // the viewport does not paint it a second time.
    watched->removeEventFilter(this);
    QCoreApplication::sendEvent(watched, event);
    at_ = SteadyClock::now();
    painted_ = true;
    return true;
  }

 private:
  std::function<bool()> showsContent_;
  bool painted_ = false;
  SteadyClock::time_point at_;
};

std::unique_ptr<ChatsTab> chatsTab;

// One open of the chat from its row; false when it did not show the messages.
[[gnu::noinline]] bool openChatOnce(ChatsTab& tab, benchmark::State* timed) {
  const std::optional<QPoint> at = tab.rowCenter();
  if (!at) return false;
  QWidget* viewport = tab.rows()->viewport();
  const auto start = SteadyClock::now();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, *at);
  ChatScreen* screen = tab.openScreen();
  if (!screen) return false;
  MessageList* list = screen->messageList();
  FirstFrame frame([list] { return list->model().rowCount() >= kMessages; });
  list->view()->viewport()->installEventFilter(&frame);
  const bool shown = runUntil([&] { return frame.painted(); });
  if (timed && shown) timed->SetIterationTime(std::chrono::duration<double>(frame.at() - start).count());
  // Back, as the chat's own back button does; the screen goes with the next turns.
  QPointer<ChatScreen> gone(screen);
  screen->onBack();
  runUntil([&] { return gone.isNull(); });
  return shown;
}

void BM_ChatOpenFromRow50(benchmark::State& state) {
  if (!chatsTab) chatsTab = std::make_unique<ChatsTab>();
  ChatsTab& tab = *chatsTab;
  if (!runUntil([&] { return tab.rowCenter().has_value(); })) {
    state.SkipWithError("the chats list did not show the cached chats");
    return;
  }
  if (!openChatOnce(tab, nullptr)) {
    state.SkipWithError("the chat did not show its cached messages");
    return;
  }
  for (auto _ : state) {
    if (!openChatOnce(tab, &state)) {
      state.SkipWithError("the chat did not show its cached messages");
      break;
    }
  }
}
BENCHMARK(BM_ChatOpenFromRow50)->Iterations(kOpens)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The reference: a window of the same size whose button makes and shows a QListWidget of the same texts
// where the chat would be.
struct PlainWindow {
  QWidget window;
  QPushButton* button;
  QListWidget* list = nullptr;
  QStringList texts;

  PlainWindow() {
    for (int i = kMessages - 1; i >= 0; --i) texts.append(i == kMessages - 8 ? u"Photo"_s : messageText(i));
    window.resize(kWindow);
    button = new QPushButton(u"Choir"_s, &window);
    button->setGeometry(0, 0, 360, 72);
    QObject::connect(button, &QPushButton::clicked, &window, [this] {
      list = new QListWidget(&window);
      list->setWordWrap(true);
      list->addItems(texts);
      list->setGeometry(360, 0, kWindow.width() - 360, kWindow.height());
      list->show();
    });
    showAndExpose(window);
  }
};

bool openListOnce(PlainWindow& plain, benchmark::State* timed) {
  const auto start = SteadyClock::now();
  QTest::mouseClick(plain.button, Qt::LeftButton, {}, plain.button->rect().center());
  if (!plain.list) return false;
  FirstFrame frame([] { return true; });
  plain.list->viewport()->installEventFilter(&frame);
  const bool shown = runUntil([&] { return frame.painted(); });
  if (timed && shown) timed->SetIterationTime(std::chrono::duration<double>(frame.at() - start).count());
  delete plain.list;
  plain.list = nullptr;
  spinFor(1);
  return shown;
}

void BM_QListWidgetOpenFromClick50(benchmark::State& state) {
  PlainWindow plain;
  if (!openListOnce(plain, nullptr)) {
    state.SkipWithError("the list did not paint");
    return;
  }
  for (auto _ : state) {
    if (!openListOnce(plain, &state)) {
      state.SkipWithError("the list did not paint");
      break;
    }
  }
}
BENCHMARK(BM_QListWidgetOpenFromClick50)->Iterations(kOpens)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- A day of arrivals ---------------------------------------------------------------------------------

constexpr int kDayHours = 24;
constexpr int kPerHour = 180;
// Arrivals go in three to a slice of the chat's feed (it hands them over at most every 50 ms), as a busy
// chat's do at some 60 a second; one at a time a day would take four minutes of waiting.
constexpr int kPerSlice = 3;
constexpr qint64 kNewestCached = 1000 + kMessages - 1;

// A message of the opened chat's history as the server has it: the cached ones as they were cached, the
// older ones and those of the day from the same few members, twenty seconds apart.
Json dayMessageJson(qint64 id) {
  if (id >= 1000 && id <= kNewestCached) return messageJson(int(id - 1000));
  const QDateTime start(QDate(2026, 3, 2), QTime(0, 0), Qt::UTC);
  Json m = {{"id", id},
            {"chatId", kOpenedChat},
            {"senderId", id % 7 == 0 ? kMe : 100 + id % 4},
            {"senderName", id % 2 ? "Мария Иванова" : "John Carter"},
            {"type", "TEXT"},
            {"content", messageText(int(id % 1000)).toStdString()},
            {"sentAt", start.addSecs((id - kNewestCached) * 20).toString(Qt::ISODateWithMs).toStdString()}};
  if (id % 6 == 5) m["reactions"] = Json::array({{{"emoji", "🙏"}, {"count", 2}, {"reactedByMe", false}}});
  return m;
}

Json okEnvelope(Json data) {
  return {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
}

// The opened chat's server: its history (ids 1 to the newest, 50 a page, a page's cursor naming its oldest
// id), its metadata, members and pins, and read marks taken; anything else is never answered.
struct DayBackend {
  std::shared_ptr<qint64> newest = std::make_shared<qint64>(kNewestCached);

  std::function<foundation::FakeReply(const foundation::TransportRequest&)> responder() const {
    return [newest = newest](const foundation::TransportRequest& request) {
      const QString path = request.url.path();
      const QString chat = u"/api/v1/chats/"_s + QString::number(kOpenedChat);
      if (request.method == "GET" && path == chat + u"/messages"_s) {
        const QString cursor = QUrlQuery(request.url).queryItemValue(u"cursor"_s);
        const qint64 below = cursor.isEmpty() ? *newest + 1 : cursor.mid(1).toLongLong();
        const qint64 oldest = std::max<qint64>(1, below - 50);
        Json page = Json::array();
        for (qint64 id = below - 1; id >= oldest; --id) page.push_back(dayMessageJson(id));
        Json reply = okEnvelope(std::move(page));
        reply["pagination"] = {{"hasMore", oldest > 1},
                               {"cursor", (u"m"_s + QString::number(oldest)).toStdString()}};
        return foundation::FakeReply::json(200, reply);
      }
      if (request.method == "GET" && path == chat)
        return foundation::FakeReply::json(200, okEnvelope(chatJson()));
      if (path == chat + u"/participants"_s)
        return foundation::FakeReply::json(200, okEnvelope(participants()));
      if (path == chat + u"/pins"_s) return foundation::FakeReply::json(200, okEnvelope(Json::array()));
      if (request.method == "POST" && path == chat + u"/read"_s)
        return foundation::FakeReply::json(200, okEnvelope(nullptr));
      return neverAnswers(request);
    };
  }
};

// Turns the event loop until `done` holds, asleep while nothing is due (so that the processor time of the
// process is the client's work, not the wait for the feed's pace); false after 30 s.
bool sleepUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  QTimer wake;  // wakes the loop now and then to look at the time
  wake.start(200);
  while (!done()) {
    if (waited.elapsed() > 30'000) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// The bytes the allocator has handed out and not had back: unlike the resident size, neither what the
// allocator keeps nor what it gives back to the system moves it.
double heapInUseMb() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// Counts the frames the watched viewport paints.
class FrameCount : public QObject {
 public:
  int frames = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++frames;
    return false;
  }
};

// Empty when the list shows every message from its newest down, each once and in order; else the first
// place where it does not.
QString holesIn(const MessageListModel& model) {
  std::optional<qint64> above;
  for (const ChatMessage& m : model.messages()) {
    if (!m.id) continue;
    if (above && *m.id != *above - 1) return u"%1 below %2"_s.arg(*m.id).arg(*above);
    above = m.id;
  }
  return {};
}

// The chat screen open at its newest message through a day of another member's messages: the client as
// start-up wires it (its controller, the chat's realtime feed, the list's model and view, painted in a
// 1280 × 800 window), the chat opened from its row, each message handed to the chat channel as the realtime
// client hands it on and timed to the frame that paints it. Reported: the processor time of the whole
// process per message (of an hour's median slice) in the first hour and in the last, their ratio (last_over_first; the cost of a
// message must not grow with what the chat has received), and the memory in use that the day added after
// its first hour (heap_growth_mb).
void BM_ChatOpenThroughADay(benchmark::State& state) {
  for (auto _ : state) {
    DayBackend backend;
    foundation::StreamController<foundation::CentrifugoPublication> channel;
    auto stream = channel.stream();
    ChatsTab tab(backend.responder(), {chatChannelPublicationsProvider.overrideWith(
                                          [stream](foundation::Ref&, const qint64&) { return stream; })});
    if (!runUntil([&] { return tab.rowCenter().has_value(); })) {
      state.SkipWithError("the chats list did not show the cached chats");
      return;
    }
    QTest::mouseClick(tab.rows()->viewport(), Qt::LeftButton, {}, *tab.rowCenter());
    ChatScreen* screen = tab.openScreen();
    if (!screen) {
      state.SkipWithError("the chat did not open");
      return;
    }
    MessageListModel& model = screen->messageList()->model();
    const auto newestShown = [&model]() -> qint64 {
      return model.messages().isEmpty() ? 0 : model.messages().constFirst().id.value_or(0);
    };
    // The newest page fetched as the chat opens replaces the cached copy; the read mark goes out.
    if (!runUntil([&] { return newestShown() == kNewestCached && !model.items().isEmpty(); })) {
      state.SkipWithError("the chat did not show its newest page");
      return;
    }
    spinFor(300);
    FrameCount paints;
    QWidget* viewport = screen->messageList()->view()->viewport();
    viewport->installEventFilter(&paints);

    // One slice of arrivals, until a frame shows the newest of them; false when none did.
    const auto arrive = [&] {
      for (int i = 0; i < kPerSlice; ++i) {
        const qint64 id = ++*backend.newest;
        Json event = dayMessageJson(id);
        event["event"] = "message.created";
        channel.add(foundation::CentrifugoPublication::of(std::move(event)));
      }
      const int before = paints.frames;
      return sleepUntil([&] { return newestShown() == *backend.newest && paints.frames > before; });
    };
    // An hour untimed first: the caches, the allocator and the list's rows around the newest warm up.
    for (int i = 0; i < kPerHour / kPerSlice; ++i) {
      if (!arrive()) {
        state.SkipWithError("a message was never painted");
        return;
      }
    }
    double firstHourMs = 0;
    double lastHourMs = 0;
    double heapAfterFirstHour = 0;
    qsizetype mostKept = 0;
    for (int hour = 0; hour < kDayHours; ++hour) {
      // An hour's cost is that of its median slice: a burst of load beside the benchmark (the kernel
      // reclaiming memory, another process's build) moves a few slices, not the median.
      std::vector<double> slices;
      for (int i = 0; i < kPerHour / kPerSlice; ++i) {
        const double started = bench::processCpuMs();
        if (!arrive()) {
          state.SkipWithError("a message was never painted");
          return;
        }
        slices.push_back(bench::processCpuMs() - started);
        mostKept = std::max(mostKept, model.messages().size());
      }
      std::nth_element(slices.begin(), slices.begin() + slices.size() / 2, slices.end());
      const double perMessage = slices[slices.size() / 2] / kPerSlice;
      if (hour == 0) {
        firstHourMs = perMessage;
        heapAfterFirstHour = heapInUseMb();
      }
      if (hour == kDayHours - 1) lastHourMs = perMessage;
    }
    if (const QString holes = holesIn(model); !holes.isEmpty()) {
      static std::string why;
      why = ("the list lost or doubled a message: " + holes).toStdString();
      state.SkipWithError(why.c_str());
      return;
    }
    state.SetIterationTime(lastHourMs / 1e3);
    state.counters["first_hour_ms"] = firstHourMs;
    state.counters["last_hour_ms"] = lastHourMs;
    state.counters["last_over_first"] = lastHourMs / firstHourMs;
    state.counters["heap_growth_mb"] = heapInUseMb() - heapAfterFirstHour;
    state.counters["most_kept"] = double(mostKept);
    state.counters["messages"] = double(kDayHours * kPerHour);
    viewport->removeEventFilter(&paints);
    QPointer<ChatScreen> gone(screen);
    screen->onBack();
    runUntil([&] { return gone.isNull(); });
  }
}
BENCHMARK(BM_ChatOpenThroughADay)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!halvoren::loadAppFonts()) std::fprintf(stderr, "warning: some bundled fonts did not load\n");
  halvoren::foundation::MicrotaskQueue microtasks;
  halvoren::setApplicationTheme(halvoren::HalvorenTheme::light());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  chatsTab.reset();
  return 0;
}
