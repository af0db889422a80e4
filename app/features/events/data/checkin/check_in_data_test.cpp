// The check-in repository against a scripted server (what each call sends, what a reply without data
// gives, how refusals map) and the store of chosen posts over an in-memory key-value table.
#include "app/features/events/data/checkin/event_check_in_repository.h"
#include "app/features/events/data/checkin/event_check_in_scope_store.h"
#include "app/features/events/domain/events_exception.h"
#include "app/features/events/domain/events_testing.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QMap>
#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runTask;
using namespace Qt::StringLiterals;

Json resultJson(const char* verdict) {
  return {{"verdict", verdict},    {"recorded", true},        {"scope", "SESSION"},
          {"sessionId", 7},        {"method", "SCAN"},        {"participantId", 5},
          {"role", "PARTICIPANT"}, {"paymentStatus", "PAID"}, {"attendanceMarked", true}};
}

class CheckInRepositoryTest : public ::testing::Test {
 protected:
  foundation::FakeClock clock;
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(clock);
  EventCheckInRepository repo{std::make_shared<foundation::HttpClient>(
      foundation::BaseOptions{.baseUrl = u"https://api.example.com"_s}, transport)};

  template <typename T>
  T run(QCoro::Task<T> task) {
    return runTask(clock, std::move(task));
  }
  Json lastBody() const {
    return Json::parse(transport->requests().last().body.value_or(QByteArray()).toStdString());
  }
  QUrlQuery lastQuery() const { return QUrlQuery(transport->requests().last().url); }
  QString lastCall() const {
    const auto& r = transport->requests().last();
    return QString::fromLatin1(r.method) + u' ' + r.url.path();
  }
};

TEST_F(CheckInRepositoryTest, AScanSendsTheFirstPostOnTopAndEveryPostInOrder) {
  transport->enqueue(FakeReply::json(200, events_testing::envelope(resultJson("OK"))));
  const EventCheckInResult result =
      run(repo.scanBadge(12, u"evt:12:abc"_s,
                         {{.scope = EventCheckInScope::session, .sessionId = 7, .title = u"Keynote"_s},
                          EventCheckInTarget::desk()}));
  EXPECT_EQ(lastCall(), u"POST /api/v1/events/12/check-in/scan"_s);
  EXPECT_EQ(lastBody().dump(), R"({"payload":"evt:12:abc","scope":"SESSION","sessionId":7,)"
                               R"("targets":[{"scope":"SESSION","sessionId":7},{"scope":"EVENT"}]})");
  EXPECT_TRUE(result.isOk());
  EXPECT_EQ(result.sessionId, 7);
}

TEST_F(CheckInRepositoryTest, EachCallAsksItsOperation) {
  struct Case {
    const char* name;
    std::function<void()> call;
    QString request;
    Json body;  // null: none checked
  };
  const Json ok = events_testing::envelope(resultJson("OK"));
  const Case cases[] = {
      {"confirm",
       [&] { run(repo.confirmCheckInTarget(12, 5, EventCheckInTarget::desk())); },
       u"POST /api/v1/events/12/check-in/confirm"_s,
       {{"participantId", 5}, {"scope", "EVENT"}}},
      {"manual",
       [&] { run(repo.checkInManually(12, 5, EventCheckInScope::session, 7)); },
       u"POST /api/v1/events/12/check-in/manual"_s,
       {{"participantId", 5}, {"scope", "SESSION"}, {"sessionId", 7}}},
      {"register",
       [&] { run(repo.registerAndCheckIn(12, 5, 7)); },
       u"POST /api/v1/events/12/check-in/register"_s,
       {{"participantId", 5}, {"sessionId", 7}}},
  };
  for (const Case& c : cases) {
    if (QString::fromUtf8(c.name) == u"register"_s) {
      transport->enqueue(FakeReply::json(
          200,
          events_testing::envelope(
              {{"result", resultJson("OK")}, {"overCapacity", true}, {"seatsTaken", 31}, {"capacity", 30}})));
    } else {
      transport->enqueue(FakeReply::json(200, ok));
    }
    c.call();
    EXPECT_EQ(lastCall(), c.request) << c.name;
    EXPECT_EQ(lastBody(), c.body) << c.name;
  }
}

TEST_F(CheckInRepositoryTest, TheSearchAsksTheFirstPageOf20AndRevokeSendsOnlyWhatIsGiven) {
  transport->enqueue(FakeReply::json(
      200, events_testing::envelope(
               Json::array({{{"participantId", 5}, {"role", "P"}, {"paymentStatus", "PAID"}}}))));
  const QList<EventCheckInCandidate> found =
      run(repo.searchCheckInCandidates(12, u"Iva"_s, EventCheckInScope::session, 7));
  EXPECT_EQ(found.size(), 1);
  EXPECT_EQ(lastQuery().toString(), u"query=Iva&scope=SESSION&sessionId=7&size=20&page=0"_s);

  transport->enqueue(FakeReply::json(200, {{"success", true}, {"data", nullptr}}));
  run(repo.revokeCheckIn(12, 5, EventCheckInScope::event, std::nullopt));
  EXPECT_EQ(lastCall(), u"DELETE /api/v1/events/12/participants/5/check-in"_s);
  EXPECT_EQ(lastQuery().toString(), u"scope=EVENT"_s);

  transport->enqueue(FakeReply::json(200, {{"success", true}, {"data", nullptr}}));
  EXPECT_TRUE(
      run(repo.searchCheckInCandidates(12, u"Iva"_s, EventCheckInScope::event, std::nullopt)).isEmpty())
      << "a search without data is an empty list";
}

TEST_F(CheckInRepositoryTest, AScanWithoutDataOrRefusedFailsWithItsReason) {
  struct Case {
    const char* name;
    FakeReply reply;
    EventsErrorReason reason;
    std::optional<QString> message;
    std::optional<qint64> retryAfter;
  };
  const auto refused = [](int status, const char* code, Json payload = nullptr) {
    Json error = {{"code", code}, {"message", "No"}};
    if (!payload.is_null()) error["payload"] = payload;
    return FakeReply::json(status, {{"success", false}, {"data", nullptr}, {"error", error}});
  };
  Case cases[] = {
      {"no data", FakeReply::json(200, {{"success", true}, {"data", nullptr}}), EventsErrorReason::unknown,
       std::nullopt, std::nullopt},
      {"unknown badge", refused(404, "EVENTS.BADGE_UNKNOWN"), EventsErrorReason::badgeUnknown, u"No"_s,
       std::nullopt},
      {"rate limit",
       refused(429, "EVENTS.SCAN_RATE_LIMIT", {{"kind", "miss"}}).withHeader(u"retry-after"_s, u"30"_s),
       EventsErrorReason::scanRateLimit, u"No"_s, 30},
  };
  for (Case& c : cases) {
    transport->enqueue(std::move(c.reply));
    try {
      run(repo.scanBadge(12, u"evt:12:a"_s, {EventCheckInTarget::desk()}));
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const EventsException& e) {
      EXPECT_EQ(e.reason(), c.reason) << c.name;
      EXPECT_EQ(e.message(), c.message) << c.name;
      EXPECT_EQ(e.retryAfter() ? std::optional<qint64>(e.retryAfter()->count()) : std::nullopt, c.retryAfter)
          << c.name;
    }
  }
}

class MapCheckInStorage final : public CheckInKeyValueStorage {
 public:
  QMap<QString, QString> values;
  QStringList removed;
  bool failReads = false;
  QCoro::Task<std::optional<QString>> read(QString key) override {
    if (failReads) throw std::runtime_error("disk");
    co_return values.contains(key) ? std::optional<QString>(values.value(key)) : std::nullopt;
  }
  QCoro::Task<> write(QString key, QString value) override {
    values.insert(key, value);
    co_return;
  }
  QCoro::Task<> remove(QString key) override {
    removed.append(key);
    values.remove(key);
    co_return;
  }
};

TEST(CheckInScopeStoreTest, SavesVersionTwoReadsItBackAndClearsBothKeys) {
  foundation::FakeClock clock;
  auto storage = std::make_shared<MapCheckInStorage>();
  EventCheckInScopeStore store(storage);
  runTask(clock, store.save(12, {EventCheckInTarget::desk()}));
  EXPECT_EQ(storage->values.value(u"events.checkin.targets.12"_s),
            uR"({"version":2,"targets":[{"scope":"EVENT","sessionId":null,"title":null}]})"_s);
  EXPECT_EQ(runTask(clock, store.read(12)), QList<EventCheckInTarget>{EventCheckInTarget::desk()});
  EXPECT_EQ(runTask(clock, store.read(13)), std::nullopt);

  for (const char* text : {"not json", "[1]", R"({"version":1,"targets":[{"scope":"EVENT"}]})"}) {
    storage->values.insert(u"events.checkin.targets.12"_s, QString::fromUtf8(text));
    EXPECT_EQ(runTask(clock, store.read(12)), std::nullopt) << text;
  }
  storage->values.insert(u"events.checkin.scope.12"_s, u"EVENT"_s);
  runTask(clock, store.clear(12));
  EXPECT_EQ(storage->removed, QStringList({u"events.checkin.targets.12"_s, u"events.checkin.scope.12"_s}));
  EXPECT_TRUE(storage->values.isEmpty());

  storage->failReads = true;
  EXPECT_THROW(runTask(clock, store.read(12)), std::runtime_error) << "a failing table reaches the caller";
}

}  // namespace
}  // namespace halvoren
