// A day of messages to a chat in the background, on the client's desktop notification path: the real
// LocalNotificationsService over a key-value table in a database in a temporary folder, with the real event
// loop and a fake clock moved on 6 s a message (the service paces a chat's replaces by its clock), and a desktop that shows whatever it is asked (FakeDesktopNotifications).
// 24 hours of 600 messages each (one every 6 s), after an hour untimed, come to one chat that is never read, as
// to a busy group while the member is away. Reported as the benchmark's time: the mean cost of one message in the last hour.
// Counters: the mean cost of one message in the first hour (first_hour_us) and in the last (last_hour_us),
// their ratio (last_over_first; the target: at most 1.5, the cost per message stays flat through the day),
// the chat's stored entry at the end (key_bytes) and the resident memory the day added (rss_growth_mb).
#include "app/core/notifications/local_notifications_service.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "bench/bench_process.h"

#include "foundation/async/clock.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/ports/fake_desktop_notifications.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kChat = 3;
constexpr int kHours = 24;
constexpr int kPerHour = 600;
constexpr auto kBetweenMessages = std::chrono::seconds(6);

QString benchDirectoryTemplate() {
  const QString shm = u"/dev/shm"_s;
  return QFileInfo(shm).isWritable() ? shm + u"/bench_notifications-XXXXXX"_s
                                     : QDir::tempPath() + u"/bench_notifications-XXXXXX"_s;
}

QCoro::Task<> showThen(std::shared_ptr<halvoren::LocalNotificationsService> service, qint64 messageId,
                       std::shared_ptr<bool> done) {
  co_await service->show(u"Мария: Are you coming on Sunday? The rehearsal starts at six"_s, kChat,
                         u"chat-activity:%1:%2"_s.arg(kChat).arg(messageId), messageId, u"/chat/3"_s,
                         u"Choir"_s);
  *done = true;
}

void BM_NotificationsBackgroundChatDay(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir dir{benchDirectoryTemplate()};
    auto db = halvoren::AppDatabase::atFile({.supportDirectory = [path = dir.path()] { return path; }});
    auto kv = std::make_shared<halvoren::KvDao>(db, std::make_shared<halvoren::foundation::SystemClock>());
    auto desktop = std::make_shared<halvoren::foundation::FakeDesktopNotifications>();
    auto clock = std::make_shared<halvoren::foundation::FakeClock>();
    auto service = std::make_shared<halvoren::LocalNotificationsService>(
        desktop, kv, clock, QString(), [](int count) { return u"%1 new messages"_s.arg(count); });

    // The first message opens the database; it is not counted in the day.
    qint64 messageId = 1;
    auto opened = std::make_shared<bool>(false);
    halvoren::foundation::spawn(showThen(service, messageId++, opened), u"[bench]"_s);
    if (!halvoren::bench::runUntil([&] { return *opened; })) {
      state.SkipWithError("the database never answered");
      return;
    }
    // An hour untimed before the day, so that the first hour is not also the first use of the database's
    // pages and the allocator's.
    for (int i = 0; i < kPerHour; ++i) {
      auto done = std::make_shared<bool>(false);
      clock->advance(kBetweenMessages);
      halvoren::foundation::spawn(showThen(service, messageId++, done), u"[bench]"_s);
      if (!halvoren::bench::runUntil([&] { return *done; })) {
        state.SkipWithError("a show never ended");
        return;
      }
    }
    qsizetype shown = desktop->shown.size();
    desktop->shown.clear();  // the fake keeps what it showed; the day's memory is the service's alone
    const double rssBefore = halvoren::bench::residentMb();
    double firstHourNs = 0;
    double lastHourNs = 0;
    for (int hour = 0; hour < kHours; ++hour) {
      QElapsedTimer timer;
      timer.start();
      for (int i = 0; i < kPerHour; ++i) {
        auto done = std::make_shared<bool>(false);
        clock->advance(kBetweenMessages);
        halvoren::foundation::spawn(showThen(service, messageId++, done), u"[bench]"_s);
        if (!halvoren::bench::runUntil([&] { return *done; })) {
          state.SkipWithError("a show never ended");
          return;
        }
      }
      const double perMessage = static_cast<double>(timer.nsecsElapsed()) / kPerHour;
      shown += desktop->shown.size();
      desktop->shown.clear();
      if (hour == 0) firstHourNs = perMessage;
      if (hour == kHours - 1) lastHourNs = perMessage;
    }
    QString stored;
    auto read = std::make_shared<bool>(false);
    auto readKey = [](std::shared_ptr<halvoren::KvDao> kv, QString* out,
                      std::shared_ptr<bool> done) -> QCoro::Task<> {
      *out = (co_await kv->getString(u"notif.shown.%1"_s.arg(kChat))).value_or(QString());
      *done = true;
    };
    halvoren::foundation::spawn(readKey(kv, &stored, read), u"[bench]"_s);
    if (!halvoren::bench::runUntil([&] { return *read; })) {
      state.SkipWithError("the stored entry could not be read");
      return;
    }
    if (shown != 1 + (kHours + 1) * kPerHour) {
      state.SkipWithError("not every message reached the desktop");
      return;
    }
    state.SetIterationTime(lastHourNs / 1e9);
    state.counters["first_hour_us"] = firstHourNs / 1e3;
    state.counters["last_hour_us"] = lastHourNs / 1e3;
    state.counters["last_over_first"] = lastHourNs / firstHourNs;
    state.counters["key_bytes"] = static_cast<double>(stored.toUtf8().size());
    state.counters["rss_growth_mb"] = halvoren::bench::residentMb() - rssBefore;
  }
}
BENCHMARK(BM_NotificationsBackgroundChatDay)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
