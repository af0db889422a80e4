#include "app/core/update/self_update/app_store_launcher.h"
#include "app/core/update/self_update/app_updater.h"
#include "app/core/update/self_update/linux_self_update_driver.h"
#include "app/core/update/self_update/self_update_controller.h"
#include "app/core/update/self_update/self_update_texts.h"
#include "app/l10n/locale_resolution.h"
#include "foundation/async/fake_clock.h"
#include "foundation/ports/fake_desktop_notifications.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::testing::runAsync;

ReleaseChannelEntry release(const QString& version = u"2.0.0"_s) {
  return ReleaseChannelEntry{version, QUrl(u"https://cdn.example/h.AppImage"_s), QString(64, u'a'), {}, {},
                             {}};
}

// A driver that publishes one download step and then ends as scripted.
class FakeDriver final : public SelfUpdateDriver {
 public:
  explicit FakeDriver(foundation::Clock& clock) : clock_(clock) {}
  std::optional<SelfUpdateState> end;
  bool throws = false;
  bool relaunchResult = false;
  std::function<void()> atRelaunch;
  int runs = 0;
  std::optional<foundation::CancelToken> lastToken;

  QCoro::Task<SelfUpdateState> run(ReleaseChannelEntry entry, foundation::CancelToken cancel,
                                   Publish publish) override {
    ++runs;
    lastToken = cancel;
    publish(SelfUpdateState::downloading(0, -1));
    co_await clock_.delay(1s);
    if (throws) throw Error(u"disk gone"_s);
    if (cancel.isCancelled()) co_return SelfUpdateState::idle();
    co_return end.value_or(SelfUpdateState::readyToRelaunch(entry.version));
  }
  QCoro::Task<bool> relaunch(std::optional<QString> startingNotice) override {
    relaunchedWith = startingNotice;
    if (atRelaunch) atRelaunch();
    co_return relaunchResult;
  }
  std::optional<QString> relaunchedWith;
  // What an earlier run left, by the release named.
  std::function<std::optional<SelfUpdateState>(const std::optional<ReleaseChannelEntry>&)> carried;
  std::optional<SelfUpdateState> carriedOver(const std::optional<ReleaseChannelEntry>& named) override {
    return carried ? carried(named) : std::nullopt;
  }

 private:
  foundation::Clock& clock_;
};

class SelfUpdateTest : public ::testing::Test {
 protected:
  SelfUpdateController::ForcedCheck forcedCheck() {
    return [this]() -> QCoro::Task<UpdateCheckResult> { return check(this); };
  }
  static QCoro::Task<UpdateCheckResult> check(SelfUpdateTest* self) {
    ++self->checks;
    co_await self->clock.delay(500ms);
    co_return UpdateCheckResult(self->checkResult);
  }
  std::shared_ptr<SelfUpdateController> controller(std::shared_ptr<SelfUpdateDriver> driver,
                                                   std::shared_ptr<UpdateStartingNotice> notice = nullptr) {
    auto c = std::make_shared<SelfUpdateController>(forcedCheck(), std::move(driver), sharedClock(),
                                                    std::move(notice));
    sub = c->addListener(
        [this](const SelfUpdateState&, const SelfUpdateState& next) { published.append(next); });
    return c;
  }
  std::shared_ptr<const AppStoreLauncher> launcher() {
    return std::make_shared<const AppStoreLauncher>(QUrl(u"https://halvoren.example/"_s),
                                                    [this](const QUrl& url) {
                                                      opened.append(url);
                                                      return true;
                                                    });
  }

  std::shared_ptr<foundation::Clock> sharedClock() {
    return std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {});
  }

  foundation::FakeClock clock;
  UpdateCheckResult checkResult = UpdateCheckResult::available(release(), clock.now());
  int checks = 0;
  QList<SelfUpdateState> published;
  QList<QUrl> opened;
  foundation::Subscription sub;
};

TEST_F(SelfUpdateTest, WithoutChannelUpdateOpensTheDownloadPage) {
  auto selfUpdate = controller(nullptr);
  AppUpdater updater(AppDistribution::play, std::nullopt, selfUpdate, launcher());
  EXPECT_EQ(runAsync(clock, [&] { return updater.update(); }), AppUpdateOutcome::fallbackOpened);
  EXPECT_EQ(opened, QList<QUrl>{QUrl(u"https://halvoren.example/download"_s)});
  EXPECT_EQ(checks, 0);
  EXPECT_TRUE(published.isEmpty()) << "self-update never leaves idle on this build";
}

TEST_F(SelfUpdateTest, WithoutDriverTheRunFailsAsUnsupportedOrNoRelease) {
  auto selfUpdate = controller(nullptr);
  const auto end = runAsync(clock, [&] { return selfUpdate->start(); });
  EXPECT_EQ(end, SelfUpdateState::failed({SelfUpdateFailureKind::unsupported}, release()));
  ASSERT_EQ(published.size(), 2);
  EXPECT_EQ(published[0].kind, SelfUpdateStateKind::checking);

  checkResult = UpdateCheckResult::upToDate(clock.now());
  selfUpdate->reset();
  EXPECT_EQ(runAsync(clock, [&] { return selfUpdate->start(); }).failure->kind,
            SelfUpdateFailureKind::noRelease);

  // A channel without a driver still ends on the download page.
  AppUpdater updater(AppDistribution::play, UpdateChannel::linuxAppImage, selfUpdate, launcher());
  checkResult = UpdateCheckResult::available(release(), clock.now());
  EXPECT_EQ(runAsync(clock, [&] { return updater.update(); }), AppUpdateOutcome::fallbackOpened);
  EXPECT_EQ(opened.size(), 1);
}

TEST_F(SelfUpdateTest, CancelDuringTheCheckReturnsToIdleWithoutDownloading) {
  auto driver = std::make_shared<FakeDriver>(clock);
  auto selfUpdate = controller(driver);
  const auto end = runAsync(clock, [&]() -> QCoro::Task<SelfUpdateState> {
    auto run = selfUpdate->start();
    selfUpdate->cancel();
    co_return co_await std::move(run);
  });
  EXPECT_EQ(end, SelfUpdateState::idle());
  EXPECT_EQ(driver->runs, 0);
  EXPECT_EQ(selfUpdate->state(), SelfUpdateState::idle());
}

TEST_F(SelfUpdateTest, ConcurrentStartsShareOneRunAndDriverStatesArePublished) {
  auto driver = std::make_shared<FakeDriver>(clock);
  auto selfUpdate = controller(driver);
  AppUpdater updater(AppDistribution::play, UpdateChannel::linuxAppImage, selfUpdate, launcher());
  const auto outcomes = runAsync(clock, [&]() -> QCoro::Task<std::pair<AppUpdateOutcome, SelfUpdateState>> {
    auto first = updater.update();
    auto second = selfUpdate->start(release(u"9.9.9"_s));  // joins: the given release is not used
    auto a = co_await std::move(first);
    auto b = co_await std::move(second);
    co_return std::make_pair(a, b);
  });
  EXPECT_EQ(driver->runs, 1);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(outcomes.first, AppUpdateOutcome::readyToRelaunch);
  EXPECT_EQ(outcomes.second, SelfUpdateState::readyToRelaunch(u"2.0.0"_s));
  EXPECT_EQ(published, (QList<SelfUpdateState>{SelfUpdateState::of(SelfUpdateStateKind::checking),
                                               SelfUpdateState::downloading(0, -1),
                                               SelfUpdateState::readyToRelaunch(u"2.0.0"_s)}));

  EXPECT_FALSE(runAsync(clock, [&] { return selfUpdate->relaunch(); }));
  EXPECT_EQ(selfUpdate->state(), SelfUpdateState::readyToRelaunch(u"2.0.0"_s, /*relaunchFailed=*/true));
}

TEST_F(SelfUpdateTest, DriverOutcomesMapToUpdateOutcomes) {
  struct Case {
    std::optional<SelfUpdateState> end;
    bool throws;
    AppUpdateOutcome outcome;
    int pagesOpened;
  };
  const QList<Case> cases = {
      {SelfUpdateState::of(SelfUpdateStateKind::installing), false, AppUpdateOutcome::installing, 0},
      {SelfUpdateState::idle(), false, AppUpdateOutcome::cancelled, 0},
      {SelfUpdateState::failed({SelfUpdateFailureKind::checksumMismatch}, release()), false,
       AppUpdateOutcome::selfUpdateFailed, 0},
      {SelfUpdateState::failed({SelfUpdateFailureKind::notWritable, u"/opt"_s}, release()), false,
       AppUpdateOutcome::selfUpdateFailed, 0},
      {std::nullopt, true, AppUpdateOutcome::selfUpdateFailed, 0},
  };
  for (const auto& c : cases) {
    auto driver = std::make_shared<FakeDriver>(clock);
    driver->end = c.end;
    driver->throws = c.throws;
    auto selfUpdate = controller(driver);
    opened.clear();
    AppUpdater updater(AppDistribution::play, UpdateChannel::androidSite, selfUpdate, launcher());
    EXPECT_EQ(runAsync(clock, [&] { return updater.update(); }), c.outcome);
    EXPECT_EQ(opened.size(), c.pagesOpened);
    if (c.throws) {
      ASSERT_TRUE(selfUpdate->state().failure);
      EXPECT_EQ(selfUpdate->state().failure->kind, SelfUpdateFailureKind::installFailed);
      EXPECT_EQ(selfUpdate->state().failure->error, u"disk gone"_s);
    }
    EXPECT_FALSE(selfUpdate->isRunning());
  }
}

// Reports a chunk of 1,000 bytes every 10 ms, as a fast download does, and remembers when it reported what.
class ChunkDriver final : public SelfUpdateDriver {
 public:
  explicit ChunkDriver(foundation::FakeClock& clock) : clock_(clock) {}
  int chunks = 100;
  QList<std::pair<foundation::Duration, qint64>> reports;

  QCoro::Task<SelfUpdateState> run(ReleaseChannelEntry entry, foundation::CancelToken,
                                   Publish publish) override {
    const qint64 total = chunks * 1000;
    for (int i = 0; i <= chunks; ++i) {
      reports.append({clock_.elapsed(), i * 1000});
      publish(SelfUpdateState::downloading(i * 1000, total));
      if (i < chunks) co_await clock_.delay(10ms);
    }
    co_return SelfUpdateState::readyToRelaunch(entry.version);
  }
  QCoro::Task<bool> relaunch(std::optional<QString>) override { co_return false; }

 private:
  foundation::FakeClock& clock_;
};

TEST_F(SelfUpdateTest, TheDownloadsProgressReachesTheStateAFewTimesASecondAndNeverLagsBehind) {
  auto driver = std::make_shared<ChunkDriver>(clock);
  auto selfUpdate = controller(driver);
  QList<std::pair<foundation::Duration, SelfUpdateState>> states;
  auto timed = selfUpdate->addListener([&](const SelfUpdateState&, const SelfUpdateState& next) {
    states.append({clock.elapsed(), next});
  });
  const foundation::Duration begin = clock.elapsed();
  runAsync(clock, [&] { return selfUpdate->start(release()); });

  QList<std::pair<foundation::Duration, qint64>> progress;
  for (const auto& [at, state] : states) {
    if (state.kind == SelfUpdateStateKind::downloading) progress.append({at, state.received});
  }
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.first(), std::make_pair(begin, qint64(0))) << "the download shows at once";
  EXPECT_LE(progress.size(), 6) << "1 s of chunks every 10 ms became " << progress.size() << " states";
  for (qsizetype i = 1; i < progress.size(); ++i) {
    EXPECT_GE(progress[i].first - progress[i - 1].first, SelfUpdateController::progressInterval)
        << "two progress states " << (progress[i].first - progress[i - 1].first).count() << " ms apart";
  }
  // Whatever was reported shows within one interval, unless the run ended first.
  const foundation::Duration end = states.last().first;
  for (const auto& [reportedAt, received] : driver->reports) {
    const foundation::Duration due = reportedAt + SelfUpdateController::progressInterval;
    if (due > end) continue;
    const bool shown = std::any_of(progress.begin(), progress.end(),
                                   [&](const auto& p) { return p.first <= due && p.second >= received; });
    EXPECT_TRUE(shown) << received << " bytes reported at " << reportedAt.count()
                       << " ms were not shown in time";
  }
  EXPECT_EQ(states.last().second, SelfUpdateState::readyToRelaunch(u"2.0.0"_s))
      << "no held progress comes after the end";
}

TEST(SelfUpdateTextsTest, DownloadSizesInMebibytesWithOneDecimal) {
  const auto& en = lookupAppLocalizations(u"en"_s);
  const auto& ru = lookupAppLocalizations(u"ru"_s);
  EXPECT_EQ(selfUpdateDownloadText(en, 5'242'880, 10'485'760), u"Downloading… 5.0 MB of 10.0 MB"_s);
  EXPECT_EQ(selfUpdateDownloadText(ru, 5'242'880, 10'485'760), u"Скачивание… 5.0 МБ из 10.0 МБ"_s);
  EXPECT_EQ(selfUpdateDownloadText(en, 123, -1), u"Downloading…"_s);
  EXPECT_EQ(selfUpdateDownloadText(en, 0, 0), u"Downloading…"_s);
  EXPECT_EQ(SelfUpdateState::downloading(5, 4).fraction(), 1.0);
  EXPECT_EQ(SelfUpdateState::downloading(5, -1).fraction(), std::nullopt);
  EXPECT_EQ(selfUpdateFailureText(en, {SelfUpdateFailureKind::notWritable, u"/opt/apps"_s}),
            u"No write access to /opt/apps. Download the new version manually."_s);
  EXPECT_EQ(selfUpdateFailureText(en, {SelfUpdateFailureKind::notWritable}),
            u"No write access to . Download the new version manually."_s);
  EXPECT_EQ(selfUpdateFailureText(ru, {SelfUpdateFailureKind::diskFull}),
            u"На диске не осталось места для обновления. Освободите место и попробуйте ещё раз."_s);
}

// A download the disk refused reads as a full disk, whichever step met it; a network failure does not.
TEST(SelfUpdateDriverTest, AFullDiskIsToldApartFromOtherDownloadFailures) {
  struct Case {
    QString error;
    SelfUpdateFailureKind kind;
  };
  const Case cases[] = {
      {u"Cannot write the download: No space left on device"_s, SelfUpdateFailureKind::diskFull},
      {u"release file could not be written: "_s + QString::fromLocal8Bit(std::strerror(ENOSPC)),
       SelfUpdateFailureKind::diskFull},
      {u"connection reset by peer"_s, SelfUpdateFailureKind::downloadFailed},
      {u"release file ended after 60 of 100 bytes"_s, SelfUpdateFailureKind::downloadFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error.toStdString());
    InstallResult result = InstallResult::of(InstallResultKind::downloadFailed);
    result.error = c.error;
    const SelfUpdateState state = LinuxSelfUpdateDriver::stateOf(result, release());
    ASSERT_TRUE(state.failure);
    EXPECT_EQ(state.failure->kind, c.kind);
    EXPECT_EQ(state.failure->error, c.error);
  }
}

// What earlier runs left shows with each answer of the check while nothing of this run stands: a staged
// release offered as ready, a release that did not come up never offered again; the start that follows one
// that did not come up tells it, and keeps telling it for the release the check names, until it has been read.
TEST_F(SelfUpdateTest, WhatAnEarlierRunLeftShowsWithTheChecksAnswer) {
  auto driver = std::make_shared<FakeDriver>(clock);
  const ReleaseChannelEntry staged = release(u"2.0.0"_s);
  ReleaseChannelEntry failed = release(u"2.1.0"_s);
  failed.sha256 = QString(64, u'b');
  driver->carried = [&](const std::optional<ReleaseChannelEntry>& named) -> std::optional<SelfUpdateState> {
    if (named == staged) return SelfUpdateState::readyToRelaunch(named->version);
    if (named == failed) return SelfUpdateState::failed({SelfUpdateFailureKind::earlierDidNotStart}, named);
    return std::nullopt;
  };
  auto c = controller(driver);
  const auto now = foundation::DateTime();
  c->carryOver(UpdateCheckResult::unavailable(UpdateUnavailableReason::network, now));
  EXPECT_EQ(c->state(), SelfUpdateState::idle()) << "an answer that read no manifest changed the state";
  c->carryOver(UpdateCheckResult::available(staged, now));
  EXPECT_EQ(c->state(), SelfUpdateState::readyToRelaunch(u"2.0.0"_s)) << "the staged release is not offered";
  c->carryOver(UpdateCheckResult::available(failed, now));
  EXPECT_EQ(c->state(), SelfUpdateState::failed({SelfUpdateFailureKind::earlierDidNotStart}, failed));
  c->carryOver(UpdateCheckResult::upToDate(now));
  EXPECT_EQ(c->state(), SelfUpdateState::idle());

  c->noteDidNotStart();
  EXPECT_EQ(c->state(), SelfUpdateState::failed({SelfUpdateFailureKind::didNotStart}, std::nullopt));
  c->carryOver(UpdateCheckResult::available(failed, now));
  EXPECT_EQ(c->state(), SelfUpdateState::failed({SelfUpdateFailureKind::didNotStart}, failed))
      << "what this start tells was replaced before it was read";
  c->noteTold();
  EXPECT_EQ(c->state(), SelfUpdateState::failed({SelfUpdateFailureKind::earlierDidNotStart}, failed))
      << "once read, the release that did not come up is offered again";

  // A run of this one's own is never replaced by what an earlier one left.
  c->reset();
  driver->end = SelfUpdateState::failed({SelfUpdateFailureKind::downloadFailed}, staged);
  runAsync(clock, [&]() -> QCoro::Task<SelfUpdateState> { co_return co_await c->start(staged); });
  c->carryOver(UpdateCheckResult::available(staged, now));
  EXPECT_EQ(c->state().failure->kind, SelfUpdateFailureKind::downloadFailed);
}

// A desktop whose notification service never answers.
class SilentDesktopNotifications final : public foundation::DesktopNotifications {
 public:
  explicit SilentDesktopNotifications(foundation::FakeClock& clock) : clock_(clock) {}
  QCoro::Task<> initialize(foundation::DesktopNotificationSettings, ActivationHandler) override { co_return; }
  QCoro::Task<> show(foundation::DesktopNotification) override { co_await clock_.delay(1h); }
  QCoro::Task<> cancel(int) override { co_await clock_.delay(1h); }
  QCoro::Task<> cancelAll() override { co_return; }
  QCoro::Task<std::optional<QString>> launchPayload() override { co_return std::nullopt; }

 private:
  foundation::FakeClock& clock_;
};

// Restart ends this client before the new version has a window: the desktop says that it is starting, said
// before the driver relaunches, and a desktop that refuses or never answers holds the Restart up no longer
// than the notice's limit. The desktop's handle of the notice goes to the starter, for the client that comes up
// next to withdraw it. A Restart that could not start anything takes the notice back.
TEST_F(SelfUpdateTest, RestartSaysOnTheDesktopThatTheNewVersionIsStarting) {
  enum class Desktop { records, refuses, neverAnswers };
  struct Case {
    const char* name;
    Desktop desktop;
    bool started;
  };
  const Case cases[] = {
      {"a desktop that shows it", Desktop::records, true},
      {"a Restart that started nothing", Desktop::records, false},
      {"a desktop that refuses it", Desktop::refuses, true},
      {"a desktop that never answers", Desktop::neverAnswers, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto recording = std::make_shared<foundation::FakeDesktopNotifications>();
    recording->failShows = c.desktop == Desktop::refuses;
    recording->handles[UpdateStartingNotice::notificationId] = u"417"_s;
    std::shared_ptr<foundation::DesktopNotifications> facility = recording;
    if (c.desktop == Desktop::neverAnswers) facility = std::make_shared<SilentDesktopNotifications>(clock);
    auto notice = std::make_shared<UpdateStartingNotice>(facility, sharedClock(),
                                                         [] { return &lookupAppLocalizations(u"en"_s); });
    auto driver = std::make_shared<FakeDriver>(clock);
    driver->relaunchResult = c.started;
    QList<foundation::DesktopNotification> shownAtRelaunch;
    std::optional<foundation::Duration> relaunchedAt;
    driver->atRelaunch = [&] {
      shownAtRelaunch = recording->shown;
      relaunchedAt = clock.elapsed();
    };
    auto selfUpdate = controller(driver, notice);
    runAsync(clock, [&] { return selfUpdate->start(release(u"3.5.0"_s)); });
    const foundation::Duration pressed = clock.elapsed();

    EXPECT_EQ(runAsync(clock, [&] { return selfUpdate->relaunch(); }), c.started);
    ASSERT_TRUE(relaunchedAt) << "the driver was never asked to relaunch";
    EXPECT_LE(*relaunchedAt - pressed, UpdateStartingNotice::waitLimit)
        << "the notice held the Restart up past its limit";
    EXPECT_EQ(driver->relaunchedWith,
              c.desktop == Desktop::records ? std::optional<QString>(u"417"_s) : std::nullopt)
        << "the starter was not handed the desktop's handle of the notice that shows (or was, of none)";
    if (c.desktop != Desktop::records) continue;
    ASSERT_EQ(shownAtRelaunch.size(), 1) << "nothing was on the desktop when the driver relaunched";
    EXPECT_EQ(shownAtRelaunch[0].id, UpdateStartingNotice::notificationId);
    EXPECT_EQ(shownAtRelaunch[0].title, u"Starting Halvoren 3.5.0"_s);
    EXPECT_EQ(shownAtRelaunch[0].body, u"The new version is starting. This can take a minute."_s);
    EXPECT_EQ(recording->cancelled,
              c.started ? QList<int>{} : QList<int>{UpdateStartingNotice::notificationId})
        << "the notice stayed after a Restart that started nothing, or went before the new version came up";
  }
  clock.advance(2h);  // what the silent desktop still holds ends
}

}  // namespace
}  // namespace halvoren
