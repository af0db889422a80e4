// The check-in controller and the desk's rules against a scripted server in virtual time: which scanned
// codes are sent (the 3-second window from the latest sighting, nothing while busy), how long a clean
// verdict stays (4 s, held and released, background and back), which verdicts hold the desk and offer an
// undo, and how stored posts that the context no longer offers are cut and stored again.
#include "app/features/events/application/checkin/check_in_desk.h"
#include "app/features/events/application/checkin/check_in_cues.h"
#include "app/features/events/application/checkin/event_check_in_controller.h"
#include "app/features/events/data/checkin/event_check_in_repository.h"
#include "app/features/events/data/checkin/event_check_in_scope_store.h"
#include "app/features/events/domain/events_testing.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QMap>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::driveUntil;
using foundation::testing::runTask;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json deskResultJson(const char* verdict, bool recorded = true) {
  return {{"verdict", verdict},    {"recorded", recorded},    {"scope", "EVENT"},
          {"method", "SCAN"},      {"participantId", 5},      {"displayName", "Maria"},
          {"role", "PARTICIPANT"}, {"paymentStatus", "PAID"}, {"attendanceMarked", false}};
}

class MemoryDeskStorage final : public CheckInKeyValueStorage {
 public:
  QMap<QString, QString> values;
  QCoro::Task<std::optional<QString>> read(QString key) override {
    co_return values.contains(key) ? std::optional<QString>(values.value(key)) : std::nullopt;
  }
  QCoro::Task<> write(QString key, QString value) override {
    values.insert(key, value);
    co_return;
  }
  QCoro::Task<> remove(QString key) override {
    values.remove(key);
    co_return;
  }
};

class CheckInDeskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    transport->setResponder([this](const foundation::TransportRequest&) {
      return FakeReply::json(200, events_testing::envelope(deskResultJson(verdict)));
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)),
        eventCheckInRepositoryProvider.overrideWithValue(std::make_shared<EventCheckInRepository>(
            std::make_shared<foundation::HttpClient>(base, transport))),
    });
    keep = container->listen(eventCheckInControllerProvider(12),
                             [this](const auto&, const std::optional<CheckInAttempt>& next) {
                               if (desk) desk->onAttemptChanged(next);
                             });
    controller = container->read(eventCheckInControllerProvider(12).notifier());
    desk = std::make_unique<CheckInDesk>(12, clock, controller, store, std::make_shared<SilentCheckInCues>(),
                                         CheckInDeskHooks{.notABadge = [this] { ++notBadges; }});
  }
  void TearDown() override {
    desk.reset();
    keep = {};
    container.reset();
  }
  int requests() const { return int(transport->requests().size()); }
  const std::optional<CheckInAttempt>& attempt() const { return controller->state(); }
  // Lets a sent request come back.
  void settle() {
    driveUntil(*clock, [this] { return !attempt() || !std::holds_alternative<CheckInPending>(*attempt()); });
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(*clock);
  std::shared_ptr<MemoryDeskStorage> storage = std::make_shared<MemoryDeskStorage>();
  std::shared_ptr<EventCheckInScopeStore> store = std::make_shared<EventCheckInScopeStore>(storage);
  std::unique_ptr<foundation::ProviderContainer> container;
  foundation::Subscription keep;
  std::shared_ptr<EventCheckInController> controller;
  std::unique_ptr<CheckInDesk> desk;
  const char* verdict = "OK";
  int notBadges = 0;
};

TEST_F(CheckInDeskTest, TheSameCodeIsSentOnceWhileItKeepsBeingSeenWithin3Seconds) {
  desk->selectTargets({EventCheckInTarget::desk()});
  const QString code = u"evt:12:abc"_s;
  struct Step {
    std::chrono::milliseconds after;  // since the previous sighting
    int sent;                         // requests so far
  };
  // Seen every 2 s for 10 s: once. Then 3 s after the latest sighting: again.
  const Step steps[] = {{0ms, 1},    {2000ms, 1}, {2000ms, 1}, {2000ms, 1}, {2000ms, 1},
                        {2000ms, 1}, {2999ms, 1}, {3000ms, 2}, {1000ms, 2}};
  for (const Step& s : steps) {
    clock->advance(s.after);
    desk->handleDetectedText(code);
    settle();
    EXPECT_EQ(requests(), s.sent) << "after " << s.after.count() << " ms";
  }
  EXPECT_EQ(transport->requests().first().body.value_or(QByteArray()),
            QByteArray(R"({"payload":"evt:12:abc","scope":"EVENT","targets":[{"scope":"EVENT"}]})"));
}

TEST_F(CheckInDeskTest, NothingIsSentWhileBusyOrAPanelIsOpenOrForAnotherEvent) {
  desk->handleDetectedText(u"evt:12:abc"_s);
  EXPECT_EQ(requests(), 0) << "no post in force";
  desk->selectTargets({EventCheckInTarget::desk()});
  desk->handleDetectedText(u"evt:13:abc"_s);
  desk->handleDetectedText(u"https://example.org"_s);
  EXPECT_EQ(notBadges, 2);
  desk->openManual();
  desk->handleDetectedText(u"evt:12:abc"_s);
  desk->closeManual();
  desk->openScopeSwitch();
  desk->handleDetectedText(u"evt:12:abd"_s);
  desk->closeScopeSwitch();
  EXPECT_EQ(requests(), 0);
  verdict = "ALREADY_CHECKED_IN";
  desk->handleDetectedText(u"evt:12:abc"_s);
  settle();
  desk->handleDetectedText(u"evt:12:xyz"_s);
  EXPECT_EQ(requests(), 1) << "a verdict that holds the desk blocks the next code";
  EXPECT_TRUE(desk->busy());
}

TEST_F(CheckInDeskTest, AfterAPostSwitchTheLastCodeMaySendAgainAtOnce) {
  desk->selectTargets({EventCheckInTarget::desk()});
  desk->handleDetectedText(u"evt:12:abc"_s);
  settle();
  desk->switchTargets({{.scope = EventCheckInScope::session, .sessionId = 7, .title = u"T"_s}});
  desk->handleDetectedText(u"evt:12:abc"_s);
  settle();
  EXPECT_EQ(requests(), 2);
}

TEST_F(CheckInDeskTest, ACleanOkGivesWayAfter4SecondsAndAHoldRestartsTheDwellOnRelease) {
  desk->selectTargets({EventCheckInTarget::desk()});
  desk->handleDetectedText(u"evt:12:abc"_s);
  settle();
  ASSERT_TRUE(attempt() && std::holds_alternative<CheckInVerdictReceived>(*attempt()));
  EXPECT_FALSE(desk->busy()) << "the next badge may be scanned meanwhile";
  clock->advance(3999ms);
  EXPECT_TRUE(attempt().has_value());
  clock->advance(1ms);
  EXPECT_FALSE(attempt().has_value()) << "gone 4 s after the verdict";

  desk->handleDetectedText(u"evt:12:def"_s);
  settle();
  desk->holdVerdict();
  clock->advance(10s);
  EXPECT_TRUE(attempt().has_value()) << "held";
  desk->armVerdictDwell();
  clock->advance(3999ms);
  EXPECT_TRUE(attempt().has_value());
  clock->advance(1ms);
  EXPECT_FALSE(attempt().has_value()) << "gone 4 s after the release";

  desk->handleDetectedText(u"evt:12:ghi"_s);
  settle();
  clock->advance(3s);
  desk->setAppActive(false);
  clock->advance(10s);
  EXPECT_TRUE(attempt().has_value()) << "the background cancels the dwell";
  desk->setAppActive(true);
  clock->advance(3999ms);
  EXPECT_TRUE(attempt().has_value());
  clock->advance(1ms);
  EXPECT_FALSE(attempt().has_value()) << "a full 4 s after coming back";
}

TEST_F(CheckInDeskTest, VerdictsThatHoldTheDeskAndWhichOfferAnUndo) {
  struct Case {
    const char* verdict;
    bool recorded;
    bool overCapacity;
    bool holds;
    bool undo;
  };
  const Case cases[] = {
      {"OK", true, false, false, false},
      {"OK", true, true, true, true},
      {"ALREADY_CHECKED_IN", false, false, true, true},
      {"UNPAID", true, false, true, true},
      {"UNPAID", false, false, true, false},
      {"NOT_REGISTERED", false, false, true, false},
      {"SOMETHING_NEW", false, false, true, false},
  };
  for (const Case& c : cases) {
    EventCheckInResult result{.verdict = QString::fromLatin1(c.verdict),
                              .recorded = c.recorded,
                              .scope = u"EVENT"_s,
                              .overCapacity = c.overCapacity};
    EXPECT_EQ(CheckInDesk::verdictHoldsScreen(result), c.holds) << c.verdict << c.overCapacity;
    EXPECT_EQ(CheckInDesk::canRevoke(result), c.undo) << c.verdict << c.overCapacity;
  }
  EventCheckInResult sessionWithoutId{.verdict = u"ALREADY_CHECKED_IN"_s, .scope = u"SESSION"_s};
  EXPECT_FALSE(CheckInDesk::canRevoke(sessionWithoutId));
  verdict = "ALREADY_CHECKED_IN";
  desk->selectTargets({EventCheckInTarget::desk()});
  desk->handleDetectedText(u"evt:12:abc"_s);
  settle();
  clock->advance(60s);
  EXPECT_TRUE(attempt().has_value()) << "stays until Continue";
  desk->resume();
  EXPECT_FALSE(attempt().has_value());
  EXPECT_FALSE(desk->busy());
}

TEST_F(CheckInDeskTest, StoredPostsNoLongerOfferedAreCutAndStoredAgain) {
  const EventCheckInTarget session7{.scope = EventCheckInScope::session, .sessionId = 7, .title = u"Old"_s};
  runTask(*clock, store->save(12, {EventCheckInTarget::desk(), session7}));
  storage->values.insert(EventCheckInScopeStore::legacyScopeKeyFor(12), u"EVENT"_s);
  runTask(*clock, desk->restoreTargets());
  ASSERT_EQ(desk->targets().size(), 2);

  EventCheckInContext renamed{.volunteer = true, .desk = true};
  renamed.sessions = {{.sessionId = 7, .title = u"New"_s}};
  EXPECT_EQ(desk->staleTargetsCut(renamed), std::nullopt) << "titles are not compared";

  const EventCheckInContext deskOnly{.volunteer = true, .desk = true};
  const std::optional<QList<EventCheckInTarget>> cut = desk->staleTargetsCut(deskOnly);
  ASSERT_TRUE(cut);
  desk->dropStaleTargets(*cut);
  driveUntil(*clock, [] { return false; });
  EXPECT_EQ(storage->values.value(EventCheckInScopeStore::keyFor(12)),
            uR"({"version":2,"targets":[{"scope":"EVENT","sessionId":null,"title":null}]})"_s);

  const EventCheckInContext nothing{.volunteer = true};
  desk->dropStaleTargets(*desk->staleTargetsCut(nothing));
  driveUntil(*clock, [] { return false; });
  EXPECT_TRUE(desk->targets().isEmpty());
  EXPECT_TRUE(storage->values.isEmpty()) << "both keys removed";
}

TEST_F(CheckInDeskTest, TheControllerKeepsTheFailureAndTheCallersNameAndDismissDoesNotCancel) {
  transport->setResponder([](const foundation::TransportRequest& r) {
    if (r.method == "DELETE") return FakeReply::json(200, {{"success", true}, {"data", nullptr}});
    return FakeReply::json(429,
                           {{"success", false},
                            {"data", nullptr},
                            {"error", {{"code", "EVENTS.SCAN_RATE_LIMIT"}, {"payload", {{"kind", "miss"}}}}}})
        .withHeader(u"retry-after"_s, u"30"_s);
  });
  controller->scan(u"evt:12:abc"_s, {EventCheckInTarget::desk()});
  settle();
  const auto* failed = std::get_if<CheckInFailed>(&*attempt());
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->reason, EventsErrorReason::scanRateLimit);
  EXPECT_EQ(failed->retryAfter, std::chrono::seconds(30));
  EXPECT_EQ(failed->payloadKind, u"miss"_s);

  controller->revoke(u"Anna"_s, 5, EventCheckInScope::event, std::nullopt);
  settle();
  EXPECT_EQ(*attempt(), CheckInAttempt(CheckInRevoked{u"Anna"_s}));

  transport->setResponder([](const foundation::TransportRequest&) {
    return FakeReply::json(200, events_testing::envelope(deskResultJson("OK"))).withResponseDelay(2s);
  });
  controller->scan(u"evt:12:abc"_s, {EventCheckInTarget::desk()});
  controller->dismiss();
  EXPECT_FALSE(attempt().has_value());
  driveUntil(*clock, [this] { return attempt().has_value(); });
  EXPECT_TRUE(std::holds_alternative<CheckInVerdictReceived>(*attempt())) << "the late verdict shows";
}

TEST(CheckInControllerFailureTest, AFailureThatIsNoEventsFailureEndsTheAttemptAndTheDeskMayTryAgain) {
  auto clock = std::make_shared<foundation::FakeClock>();
  auto transport = std::make_shared<foundation::FakeHttpTransport>(*clock);
  transport->setResponder([](const foundation::TransportRequest&) {
    return FakeReply::json(200, events_testing::envelope(deskResultJson("OK")));
  });
  foundation::BaseOptions base;
  base.baseUrl = u"https://api.example.com"_s;
  auto repository =
      std::make_shared<EventCheckInRepository>(std::make_shared<foundation::HttpClient>(base, transport));
  bool broken = true;
  foundation::ProviderContainer container({
      foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)),
      eventCheckInRepositoryProvider.overrideWith([&](foundation::Ref&) {
        if (broken) throw std::runtime_error("no session");
        return repository;
      }),
  });
  std::unique_ptr<CheckInDesk> desk;
  foundation::Subscription keep = container.listen(
      eventCheckInControllerProvider(12), [&](const auto&, const std::optional<CheckInAttempt>& next) {
        if (desk) desk->onAttemptChanged(next);
      });
  auto controller = container.read(eventCheckInControllerProvider(12).notifier());
  desk = std::make_unique<CheckInDesk>(
      12, clock, controller, std::make_shared<EventCheckInScopeStore>(std::make_shared<MemoryDeskStorage>()),
      std::make_shared<SilentCheckInCues>(), CheckInDeskHooks{});
  desk->selectTargets({EventCheckInTarget::desk()});
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"scan", [&] { desk->handleDetectedText(u"evt:12:abc"_s); }},
      {"by hand", [&] { controller->checkInManually(5, EventCheckInScope::event, std::nullopt); }},
      {"confirm", [&] { controller->confirmTarget(5, EventCheckInTarget::desk()); }},
      {"register", [&] { controller->registerAndCheckIn(5, 8); }},
      {"revoke", [&] { controller->revoke(u"Anna"_s, 5, EventCheckInScope::event, std::nullopt); }},
  };
  const auto ended = [&] {
    return controller->state() && !std::holds_alternative<CheckInPending>(*controller->state());
  };
  for (const auto& [name, operation] : operations) {
    operation();
    driveUntil(*clock, ended);
    ASSERT_TRUE(controller->state()) << name;
    EXPECT_EQ(*controller->state(), CheckInAttempt(CheckInFailed{.reason = EventsErrorReason::unknown}))
        << name << ": the generic failure, never pending for ever";
    EXPECT_TRUE(desk->busy()) << name << ": the failure card holds the desk";
    desk->resume();
    EXPECT_FALSE(desk->busy()) << name;
  }
  broken = false;
  container.invalidate(eventCheckInRepositoryProvider);
  controller->checkInManually(5, EventCheckInScope::event, std::nullopt);
  driveUntil(*clock, ended);
  EXPECT_TRUE(std::holds_alternative<CheckInVerdictReceived>(*controller->state()))
      << "the retry goes through";
  desk.reset();
}

}  // namespace
}  // namespace halvoren
