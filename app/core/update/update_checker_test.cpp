#include "app/core/update/update_checker.h"
#include "app/core/update/update_check_controller.h"
#include "app/core/update/update_providers.h"
#include "app/core/update/update_test_support.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::testing::runAsync;
using testing::appImageEntry;
using testing::manifestWith;
using testing::ScriptedManifestSource;

class UpdateCheckerTest : public ::testing::Test {
 protected:
  std::shared_ptr<UpdateChecker> checker(std::optional<UpdateChannel> channel = UpdateChannel::linuxAppImage,
                                         std::optional<AppVersion> version = AppVersion{u"1.4.2"_s,
                                                                                        u"57"_s}) {
    return std::make_shared<UpdateChecker>(source, channel, version, clock);
  }
  UpdateCheckResult check(UpdateChecker& c, bool force = false) {
    return runAsync(*clock, [&]() -> QCoro::Task<UpdateCheckResult> { co_return co_await c.check(force); });
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<ScriptedManifestSource> source = std::make_shared<ScriptedManifestSource>(*clock);
};

TEST_F(UpdateCheckerTest, ComparesTheRunningVersionWithTheManifest) {
  struct Case {
    QString manifest;
    UpdateCheckKind kind;
    std::optional<UpdateUnavailableReason> reason;
  };
  const QString key = u"linux-appimage"_s;
  const QList<Case> cases = {
      {manifestWith(key, appImageEntry(u"1.4.2+99"_s)), UpdateCheckKind::upToDate, std::nullopt},
      {manifestWith(key, appImageEntry(u"1.10.0"_s)), UpdateCheckKind::available, std::nullopt},
      {manifestWith(key, appImageEntry(u"1.3.9"_s)), UpdateCheckKind::upToDate, std::nullopt},
      {manifestWith(key, appImageEntry(u"beta"_s)), UpdateCheckKind::unavailable,
       UpdateUnavailableReason::malformedManifest},
      {u"{\"schemaVersion\":1}"_s, UpdateCheckKind::unavailable, UpdateUnavailableReason::channelMissing},
      {u"{\"schemaVersion\":2}"_s, UpdateCheckKind::unavailable, UpdateUnavailableReason::malformedManifest},
      {manifestWith(key, u"{\"version\":\"9\"}"_s), UpdateCheckKind::unavailable,
       UpdateUnavailableReason::malformedManifest},
  };
  for (const auto& c : cases) {
    source->body = c.manifest;
    auto subject = checker();
    const auto result = check(*subject);
    EXPECT_EQ(result.kind, c.kind) << c.manifest.toStdString();
    EXPECT_EQ(result.reason, c.reason) << c.manifest.toStdString();
  }
}

TEST_F(UpdateCheckerTest, AndroidComparesBuildNumbers) {
  source->body =
      manifestWith(u"android-site"_s,
                   uR"({"version":"1.4.2","versionCode":58,"url":"https://c.example/a.apk","sha256":")"_s +
                       QString(64, u'c') + u"\"}"_s);
  EXPECT_EQ(check(*checker(UpdateChannel::androidSite, AppVersion{u"1.4.2"_s, u"57"_s})).kind,
            UpdateCheckKind::available);
  EXPECT_EQ(check(*checker(UpdateChannel::androidSite, AppVersion{u"1.4.2"_s, u"58"_s})).kind,
            UpdateCheckKind::upToDate);
  EXPECT_EQ(check(*checker(UpdateChannel::androidSite, AppVersion{u"1.4.2"_s, u""_s})).reason,
            UpdateUnavailableReason::versionUnknown);
}

TEST_F(UpdateCheckerTest, WithoutChannelOrVersionNothingIsFetched) {
  EXPECT_EQ(check(*checker(std::nullopt)).reason, UpdateUnavailableReason::channelUnsupported);
  EXPECT_EQ(check(*checker(UpdateChannel::linuxAppImage, std::nullopt)).reason,
            UpdateUnavailableReason::versionUnknown);
  EXPECT_EQ(source->fetches, 0);
}

TEST_F(UpdateCheckerTest, ConcurrentChecksShareOneFetchAndFreshResultsAreReused) {
  source->body = manifestWith(u"linux-appimage"_s, appImageEntry(u"2.0.0"_s));
  source->delay = 2s;
  auto subject = checker();
  const auto both = runAsync(*clock, [&]() -> QCoro::Task<std::pair<UpdateCheckResult, UpdateCheckResult>> {
    auto first = subject->check(false);
    auto second = subject->check(true);  // even a forced check joins the one in flight
    auto a = co_await std::move(first);
    auto b = co_await std::move(second);
    co_return std::make_pair(a, b);
  });
  EXPECT_EQ(source->fetches, 1);
  EXPECT_EQ(both.first, both.second);
  EXPECT_EQ(both.first.kind, UpdateCheckKind::available);

  clock->advance(5h);
  check(*subject);
  EXPECT_EQ(source->fetches, 1) << "a result younger than 6 h is reused";
  clock->advance(1h);
  check(*subject);
  EXPECT_EQ(source->fetches, 2) << "a 6 h old result is stale";
  check(*subject, /*force=*/true);
  EXPECT_EQ(source->fetches, 3) << "a forced check always fetches";
}

TEST_F(UpdateCheckerTest, NetworkFailureIsNeverReused) {
  source->failNetwork = true;
  auto subject = checker();
  EXPECT_EQ(check(*subject).reason, UpdateUnavailableReason::network);
  source->failNetwork = false;
  source->body = manifestWith(u"linux-appimage"_s, appImageEntry(u"1.4.2"_s));
  EXPECT_EQ(check(*subject).kind, UpdateCheckKind::upToDate);
  EXPECT_EQ(source->fetches, 2);
}

TEST(CdnReleaseManifestSourceTest, ReadsTheManifestPathAsTextAndRejectsABlankBody) {
  foundation::FakeClock clock;
  auto transport = std::make_shared<foundation::FakeHttpTransport>(clock);
  transport->enqueue(foundation::FakeReply::text(200, u"{\"schemaVersion\":1}"_s, u"application/json"_s));
  transport->enqueue(foundation::FakeReply::text(200, u"  \n"_s));
  transport->enqueue(foundation::FakeReply::fail(foundation::HttpErrorKind::connectionError));
  CdnReleaseManifestSource source(makeCdnClient(AppEnvironment::prod, transport));

  EXPECT_EQ(runAsync(clock, [&] { return source.fetchRaw(); }), u"{\"schemaVersion\":1}"_s);
  ASSERT_EQ(transport->requests().size(), 1);
  EXPECT_EQ(transport->requests()[0].url.path(), u"/downloads/release-manifest.json"_s);
  try {
    runAsync(clock, [&] { return source.fetchRaw(); });
    ADD_FAILURE() << "a blank body was accepted";
  } catch (const ReleaseManifestFormatException& e) {
    EXPECT_EQ(e.message(), u"release manifest body is empty"_s);
  }
  EXPECT_THROW(runAsync(clock, [&] { return source.fetchRaw(); }), foundation::HttpException);
}

// A host that sends far more than a manifest is cut off, whether it declares the size or only streams it.
TEST(CdnReleaseManifestSourceTest, AManifestOverItsLimitFails) {
  foundation::FakeClock clock;
  auto transport = std::make_shared<foundation::FakeHttpTransport>(clock);
  const QString huge =
      u"{\"schemaVersion\":1,\"notes\":\""_s + QString(CdnReleaseManifestSource::kMaxBytes, u'x') + u"\"}"_s;
  transport->enqueue(foundation::FakeReply::text(200, huge, u"application/json"_s)
                         .withHeader(u"Content-Length"_s, QString::number(huge.size())));
  transport->enqueue(foundation::FakeReply::text(200, huge, u"application/json"_s).withChunks(8, 10ms));
  CdnReleaseManifestSource source(makeCdnClient(AppEnvironment::prod, transport));
  for (const char* how : {"declared", "streamed"}) {
    SCOPED_TRACE(how);
    try {
      runAsync(clock, [&] { return source.fetchRaw(); });
      ADD_FAILURE() << "an oversized manifest was read";
    } catch (const foundation::HttpException& e) {
      EXPECT_TRUE(e.message().contains(u"larger than the limit"_s)) << e.message().toStdString();
    }
  }
}

class UpdateCheckControllerTest : public UpdateCheckerTest {};

TEST_F(UpdateCheckControllerTest, FirstCheckAfter15SecondsThenHourlyAndOnResume) {
  source->body = manifestWith(u"linux-appimage"_s, appImageEntry(u"1.4.2"_s));
  auto lifecycle = std::make_shared<foundation::FakeAppLifecycleSource>();
  foundation::ProviderContainer container({
      foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)),
      currentUpdateChannelProvider.overrideWithValue(
          std::optional<UpdateChannel>(UpdateChannel::linuxAppImage)),
      releaseManifestSourceProvider.overrideWithValue(std::shared_ptr<ReleaseManifestSource>(source)),
      appVersionProvider.overrideWithValue(std::optional<AppVersion>(AppVersion{u"1.4.2"_s, u"1"_s})),
      appLifecycleSourceProvider.overrideWithValue(
          std::shared_ptr<foundation::AppLifecycleSource>(lifecycle)),
  });
  EXPECT_EQ(container.read(updateCheckControllerProvider), UpdateCheckState{});

  clock->advance(15s - 1ms);
  EXPECT_EQ(source->fetches, 0);
  clock->advance(1ms);
  EXPECT_EQ(source->fetches, 1);
  const auto state = container.read(updateCheckControllerProvider);
  ASSERT_TRUE(state.result);
  EXPECT_EQ(state.result->kind, UpdateCheckKind::upToDate);
  EXPECT_FALSE(state.checking);

  // Hourly checks are unforced: the fresh result is reused until it is six hours old.
  clock->advance(3600s - 15s);
  EXPECT_EQ(source->fetches, 1);
  clock->advance(5h);
  EXPECT_EQ(source->fetches, 1);
  clock->advance(1h);
  EXPECT_EQ(source->fetches, 2);

  source->failNetwork = true;
  clock->advance(6h);
  EXPECT_EQ(source->fetches, 3);
  EXPECT_EQ(container.read(updateCheckControllerProvider).result->reason, UpdateUnavailableReason::network);

  // A failure is never reused, so coming back to the front fetches again.
  auto lifecycleNotifier = container.read(appLifecycleProvider.notifier());
  lifecycleNotifier->didChangeAppLifecycleState(foundation::AppLifecycleState::paused);
  clock->flushMicrotasks();
  EXPECT_EQ(source->fetches, 3) << "leaving the front is no reason to check";
  source->failNetwork = false;
  lifecycleNotifier->didChangeAppLifecycleState(foundation::AppLifecycleState::resumed);
  clock->flushMicrotasks();
  EXPECT_EQ(source->fetches, 4);
}

TEST_F(UpdateCheckControllerTest, WithoutChannelTheCheckNeverRuns) {
  foundation::ProviderContainer container({
      foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)),
      releaseManifestSourceProvider.overrideWithValue(std::shared_ptr<ReleaseManifestSource>(source)),
  });
  const auto state = container.read(updateCheckControllerProvider);
  ASSERT_TRUE(state.result);
  EXPECT_EQ(state.result->reason, UpdateUnavailableReason::channelUnsupported);
  EXPECT_EQ(clock->pendingTimerCount(), 0);
  clock->advance(10h);
  EXPECT_EQ(source->fetches, 0);
  EXPECT_FALSE(container.read(availableUpdateReleaseProvider));
}

TEST_F(UpdateCheckControllerTest, CheckPublishesCheckingThenTheResult) {
  source->body = manifestWith(u"linux-appimage"_s, appImageEntry(u"3.0.0"_s));
  source->delay = 1s;
  UpdateCheckController controller(checker(), true, clock);
  QList<UpdateCheckState> seen;
  auto sub = controller.addListener(
      [&](const UpdateCheckState&, const UpdateCheckState& next) { seen.append(next); });
  const auto result = runAsync(*clock, [&] { return controller.check(true); });
  ASSERT_EQ(seen.size(), 2);
  EXPECT_TRUE(seen[0].checking);
  EXPECT_FALSE(seen[0].result);
  EXPECT_EQ(seen[1], (UpdateCheckState{result, false}));
  EXPECT_EQ(result.release->version, u"3.0.0"_s);
}

}  // namespace
}  // namespace halvoren
