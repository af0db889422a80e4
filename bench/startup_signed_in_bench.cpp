// A signed-in start on a warm profile: process start to the first frame that paints the chat list's rows,
// and the resident memory then (BM_StartupSignedInChats). The profile is that of a user who used the client
// yesterday: a session in the desktop's credential store (a gnome-keyring of the benchmark's own, in a D-Bus
// session of its own), the active workspace remembered, 500 chats in the chat list's cache and the tasks
// hub's 200 tasks, all written through the client's own stores into the database its first start created.
// No backend answers (the REST endpoint is a closed port of this machine): the rows are the cached ones.
// Targets (bench/references/bench_startup.json): at most 2 times the window drawing one line, at most 1.2
// times the window drawing the faces of this screen. Where the time goes is in the counters, each part of the
// start from the client's marks of its steps: to_backdrop_ms, library_and_window_ms, before_event_loop_ms,
// start_up_ms, fonts_wait_ms, widgets_ms, show_ms, models_ms (the chat rows read and made into rows) and
// first_layout_ms (laid out and painted), medians over the starts; database_open_at_ms is when the database
// was open.
//
// Skipped when dbus-run-session or gnome-keyring-daemon is missing (scripts/install-deps installs both).

#include "bench/bench_median.h"
#include "bench/startup_probe.h"
#include "tests/keyring/keyring_session.h"

#include "app/core/platform/secure/secure_token_store.h"
#include "app/core/session/active_workspace_store.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"
#include "app/features/chat/data/chat_row_cache.h"
#include "app/features/tasks/data/task_row_builders.h"

#include "foundation/async/clock.h"
#include "foundation/async/with_timeout.h"
#include "foundation/http/url_origin.h"
#include "foundation/json/json.h"
#include "foundation/ports/qt_secure_storage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <benchmark/benchmark.h>

#include "foundation/async/task.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using halvoren::foundation::Json;
using namespace startup_bench;

constexpr qint64 kMe = 42;
constexpr qint64 kWorkspace = 7;
constexpr int kChats = 500;
constexpr int kTasks = 200;
const QString kKeyringPassword = QStringLiteral("halvoren-bench");

QString base64Url(const QByteArray& bytes) {
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// An access token for user kMe in workspace kWorkspace; its signature is never checked on this side.
QString accessToken() {
  const QByteArray header = R"({"alg":"HS256","typ":"JWT"})";
  const QByteArray payload = QByteArray(R"({"sub":)") + QByteArray::number(kMe) + R"(,"activeWorkspace":)" +
                             QByteArray::number(kWorkspace) + R"(,"exp":4102444800})";
  return base64Url(header) + u'.' + base64Url(payload) + u'.' + base64Url("signature");
}

halvoren::api::ChatListItemResponse chatEntry(int i, halvoren::foundation::DateTime newest) {
  const bool group = i % 3 == 0;
  Json peer = {{"id", 1000 + i}, {"firstName", "Мария"}, {"lastName", "Соколова " + std::to_string(i)}};
  Json me = {{"id", kMe}, {"firstName", "Илья"}};
  Json entry = {{"id", 5000 + i},
                {"workspaceId", kWorkspace},
                {"type", group ? "GROUP" : "PERSONAL"},
                {"participants", group ? Json::array({me}) : Json::array({me, peer})},
                {"lastMessage",
                 {{"id", 90000 + i},
                  {"senderId", 1000 + i},
                  {"senderName", "Мария"},
                  {"type", "TEXT"},
                  {"content", "See you on Sunday at the evening service"},
                  {"sentAt", (newest - std::chrono::minutes(7 * i)).toIso8601String().toStdString()}}},
                {"unreadCount", i % 4},
                {"canPostMessage", true},
                {"crossChurch", false},
                {"createdAt", "2025-09-01T09:00:00.000Z"}};
  if (group) entry["name"] = "Малая группа №" + std::to_string(i);
  return halvoren::api::ChatListItemResponse::fromJson(entry);
}

halvoren::api::TaskResponse taskRecord(int i) {
  return halvoren::api::TaskResponse::fromJson(Json{{"id", 700 + i},
                                                    {"workspaceId", kWorkspace},
                                                    {"path", ""},
                                                    {"depth", 0},
                                                    {"title", "Prepare the hall " + std::to_string(i)},
                                                    {"status", i % 5 == 0 ? "IN_PROGRESS" : "NEW"},
                                                    {"priority", "NORMAL"},
                                                    {"creatorId", 9},
                                                    {"assigneeId", kMe},
                                                    {"scopeType", "NONE"},
                                                    {"isConfidential", false},
                                                    {"needsAcceptance", false},
                                                    {"allowAssigneeReschedule", false},
                                                    {"overdue", false},
                                                    {"returnedCount", 0},
                                                    {"subtaskTotal", 0},
                                                    {"subtaskDone", 0},
                                                    {"participants", Json::array()},
                                                    {"createdAt", "2026-01-01T09:00:00.000Z"},
                                                    {"updatedAt", "2026-01-01T10:00:00.000Z"}});
}

// The folder of the database that the client's first start made under the benchmark's home.
QString supportDirectoryIn(const QTemporaryDir& home) {
  QDirIterator files(home.path(), {QStringLiteral("halvoren.sqlite")}, QDir::Files,
                     QDirIterator::Subdirectories);
  return files.hasNext() ? QFileInfo(files.next()).absolutePath() : QString();
}

// Every object and value that an await uses is a named local: GCC 12 may destroy a temporary of an awaited
// expression twice.
QCoro::Task<bool> writeWarmProfile(QString supportDirectory, QString keyringAddress) {
  // The session, stored as a sign-in stores it, for the endpoint the client is pointed at.
  qputenv("DBUS_SESSION_BUS_ADDRESS", keyringAddress.toUtf8());
  bool stored = true;
  auto storage = std::make_shared<halvoren::foundation::QtSecureStorage>(QStringLiteral("Halvoren"));
  halvoren::SecureTokenStore tokens(
      storage, [&stored](std::exception_ptr) { stored = false; }, [](std::exception_ptr, bool) {},
      halvoren::foundation::originOf(QUrl(QString::fromLatin1(kBenchApiBaseUrl))));
  auto clock = std::make_shared<halvoren::foundation::SystemClock>();
  const halvoren::foundation::DateTime now = clock->now();
  halvoren::AuthTokens session{accessToken(), QStringLiteral("refresh-token"),
                               now + std::chrono::hours(24 * 365), now + std::chrono::hours(24 * 365)};
  co_await tokens.save(std::move(session));
  co_await tokens.flush();
  if (!stored) co_return false;

  auto database =
      halvoren::AppDatabase::atFile({.supportDirectory = [supportDirectory] { return supportDirectory; }});
  auto kv = std::make_shared<halvoren::KvDao>(database, clock);
  const halvoren::ActiveWorkspaceStore workspaces(kv);
  QString workspace = QString::number(kWorkspace);
  co_await workspaces.save(std::move(workspace));

  QList<halvoren::api::ChatListItemResponse> chats;
  for (int i = 0; i < kChats; ++i) chats.append(chatEntry(i, now));
  auto chatsDao = std::make_shared<halvoren::ChatsDao>(database);
  auto rows = std::make_shared<halvoren::ChatRowCache>(chatsDao, clock);
  co_await rows->writeFirstPage(std::move(chats), chatsDao->ticket());

  QList<halvoren::TaskWritePlan> plans;
  for (int i = 0; i < kTasks; ++i)
    plans.append(halvoren::TaskRowBuilders::taskPlan(QString::number(kWorkspace), kMe, taskRecord(i)));
  const halvoren::TasksDao tasks(database);
  co_await tasks.upsertServerTasks(std::move(plans), tasks.ticket());
  co_await database->close();
  co_return true;
}

// The private keyring and the profile written into it, made on the first repetition and kept for the others
// until the application object goes: this process's D-Bus connection stays with the first session bus it
// used, so a second keyring session of its own could not be written to.
struct WarmProfile {
  QTemporaryDir home;
  halvoren::testing::KeyringSession keyring{benchEnvironment(home), kKeyringPassword};
  std::string failure;  // empty once the profile is ready
};

std::unique_ptr<WarmProfile>& warmProfileSlot() {
  static std::unique_ptr<WarmProfile> slot;
  return slot;
}

void releaseWarmProfile() { warmProfileSlot().reset(); }

std::string prepare(const WarmProfile& profile) {
  if (profile.keyring.address().isEmpty()) {
    return "no private keyring (dbus-run-session and gnome-keyring-daemon)";
  }
  const std::pair<QString, QString> bus{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                                        profile.keyring.address()};
  // The first start makes the database and the settings, signed out; the profile is written into them.
  if (!startOnce(QStringLiteral(HALVOREN_CLIENT_PATH), profile.home, {bus}).ok) {
    return "no first frame";
  }
  const QString supportDirectory = supportDirectoryIn(profile.home);
  // The keyring may still be registering its collection on the bus when the first write comes: a few tries.
  // A write it never answers (seen once) fails its try rather than holding the run.
  halvoren::foundation::SystemClock clock;
  bool written = false;
  for (int attempt = 0; attempt < 5 && !written && !supportDirectory.isEmpty(); ++attempt) {
    if (attempt > 0) QThread::msleep(200);
    QCoro::Task<bool> write = writeWarmProfile(supportDirectory, profile.keyring.address());
    QCoro::Task<bool> bounded = halvoren::foundation::withTimeout(
        clock, std::move(write), std::chrono::seconds(20), [] { return false; });
    written = QCoro::waitFor(std::move(bounded));
  }
  return written ? std::string() : "the warm profile could not be written";
}

const WarmProfile& warmProfile() {
  std::unique_ptr<WarmProfile>& slot = warmProfileSlot();
  if (!slot) {
    slot = std::make_unique<WarmProfile>();
    qAddPostRoutine(releaseWarmProfile);
    slot->failure = prepare(*slot);
  }
  return *slot;
}

// The parts of a signed-in start, each from the client's mark of the step before it to its own (the names of
// app_main.cpp's StartUpMarks), in the order the start goes through them; the last ends at the probed frame.
struct StartPart {
  const char* mark;     // the step that ends the part
  const char* counter;  // the part's counter, in ms
};
constexpr StartPart kStartParts[] = {
    {"backdrop", "to_backdrop_ms"},       // the process, the application and the runner's first frame
    {"window", "library_and_window_ms"},  // the rest of the app library's open, the client's window made
    {"event_loop", "before_event_loop_ms"},
    {"start_up", "start_up_ms"},   // the keychain and the database's boot reads, the providers
    {"fonts", "fonts_wait_ms"},    // what was left of loading the bundled fonts
    {"root_view", "widgets_ms"},   // the root view and the home shell's widgets made
    {"shown", "show_ms"},          // the window shows the root view
    {"content", "models_ms"},      // the chat rows read from the database and made into the list's rows
    {nullptr, "first_layout_ms"},  // the first screen laid out and painted with its rows
};

std::optional<double> markOf(const Probe& probe, const char* step) {
  for (const auto& [name, seconds] : probe.marks)
    if (name == QLatin1String(step)) return seconds;
  return std::nullopt;
}

// Each part's length in this start; none when a mark is missing.
std::optional<std::vector<double>> partsOf(const Probe& probe) {
  std::vector<double> parts;
  double previous = 0;
  for (const StartPart& part : kStartParts) {
    const std::optional<double> at =
        part.mark ? markOf(probe, part.mark) : std::optional<double>(probe.seconds);
    if (!at) return std::nullopt;
    parts.push_back((*at - previous) * 1e3);
    previous = *at;
  }
  return parts;
}

}  // namespace

namespace startup_bench {

void BM_StartupSignedInChats(benchmark::State& state) {
  const WarmProfile& profile = warmProfile();
  if (!profile.failure.empty()) {
    state.SkipWithError(profile.failure.c_str());
    return;
  }
  const std::pair<QString, QString> bus{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                                        profile.keyring.address()};
  const ProbeVariable rows = ProbeVariable::firstRows;
  // One more unmeasured start: the profile's first read warms what an everyday start finds warm.
  if (!startOnce(QStringLiteral(HALVOREN_CLIENT_PATH), profile.home, {bus}, rows).ok) {
    state.SkipWithError("no chat rows painted");
    return;
  }
  double residentMb = 0;
  std::vector<std::vector<double>> parts(std::size(kStartParts));
  std::vector<double> databaseOpen;
  for (auto _ : state) {
    std::vector<double> seconds;
    for (int start = 0; start < kStartsPerFigure; ++start) {
      const Probe probe = startOnce(QStringLiteral(HALVOREN_CLIENT_PATH), profile.home, {bus}, rows);
      if (!probe.ok) {
        state.SkipWithError("no chat rows painted");
        return;
      }
      seconds.push_back(probe.seconds);
      residentMb = std::max(residentMb, probe.residentMb);
      if (const auto lengths = partsOf(probe)) {
        for (size_t i = 0; i < lengths->size(); ++i) parts[i].push_back((*lengths)[i]);
      }
      if (const auto open = markOf(probe, "database_open")) databaseOpen.push_back(*open * 1e3);
    }
    state.SetIterationTime(halvoren::bench::median(seconds));
  }
  state.counters["rss_mb"] = residentMb;
  state.counters["rss_over_empty_mb"] = residentMb - emptyWindowResidentMb();
  // Where the time goes: each part's median over the starts, and when the database was open (it opens on a
  // thread of its own while the application and its window are made).
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i].empty()) state.counters[kStartParts[i].counter] = halvoren::bench::median(parts[i]);
  }
  if (!databaseOpen.empty()) state.counters["database_open_at_ms"] = halvoren::bench::median(databaseOpen);
}

}  // namespace startup_bench
