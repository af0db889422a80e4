// The member's badge with its offline copy: what a fetch stores, what each failure falls back to, which
// copies count as none, and the removal of the copy once the server says the member is no participant.
#include "app/features/events/application/my_event_badge.h"
#include "app/features/events/data/event_badge_store.h"
#include "app/features/events/domain/events_exception.h"
#include "app/features/events/domain/events_testing.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QMap>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

struct MapBadgeStorage {
  QMap<QString, QString> rows;
  EventBadgeStorage storage() {
    EventBadgeStorage s;
    s.read = [this](QString key) -> QCoro::Task<std::optional<QString>> {
      if (!rows.contains(key)) co_return std::nullopt;
      co_return rows.value(key);
    };
    s.write = [this](QString key, QString value) -> QCoro::Task<> {
      rows.insert(key, value);
      co_return;
    };
    s.remove = [this](QString key) -> QCoro::Task<> {
      rows.remove(key);
      co_return;
    };
    return s;
  }
};

Json badgeReply(const char* qr) {
  return events_testing::envelope({{"eventId", 6},
                                   {"eventTitle", "Summer Conference"},
                                   {"participantId", 31},
                                   {"badgeQr", qr},
                                   {"displayName", "Maria Ivanova"},
                                   {"role", "PARTICIPANT"}});
}

FakeReply refusal(int status, const char* code) {
  return FakeReply::json(status, {{"success", false},
                                  {"data", nullptr},
                                  {"error", {{"code", code}, {"message", "refused"}}},
                                  {"meta", {{"requestId", "r"}}}});
}

class MyEventBadgeTest : public ::testing::Test {
 protected:
  std::shared_ptr<foundation::FakeClock> clock =
      std::make_shared<foundation::FakeClock>(foundation::DateTime::utc(2026, 6, 10, 9));
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(*clock);
  MapBadgeStorage storage;
  std::shared_ptr<EventsRepository> repository;
  std::shared_ptr<const EventBadgeStore> store;

  void SetUp() override {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    repository =
        std::make_shared<EventsRepository>(std::make_shared<foundation::HttpClient>(base, transport));
    store = std::make_shared<const EventBadgeStore>(storage.storage());
  }

  // The badge, or the reason of the EventsException it failed with.
  std::variant<EventBadge, EventsErrorReason> fetch(bool signedIn = true) {
    try {
      return foundation::testing::runAsync(
          [&]() { return fetchMyEventBadge(repository, store, 6, signedIn); });
    } catch (const EventsException& e) {
      return e.reason();
    }
  }
};

TEST_F(MyEventBadgeTest, AFetchedBadgeIsStoredAndServesEveryLaterFailureWithoutACopyOnlyTheFirstFails) {
  transport->enqueue(FakeReply::fail(foundation::HttpErrorKind::connectionError));
  EXPECT_EQ(std::get<EventsErrorReason>(fetch()), EventsErrorReason::unknown);
  EXPECT_TRUE(storage.rows.isEmpty());

  transport->enqueue(FakeReply::json(200, badgeReply("evt:6:p31")));
  const EventBadge fresh = std::get<EventBadge>(fetch());
  EXPECT_EQ(fresh.qrPayload, u"evt:6:p31"_s);
  ASSERT_TRUE(storage.rows.contains(u"events.badge.6"_s));
  EXPECT_EQ(storage.rows.value(u"events.badge.6"_s),
            uR"({"eventId":6,"eventTitle":"Summer Conference","participantId":31,"qrPayload":"evt:6:p31",)"
            uR"("displayName":"Maria Ivanova","categoryName":null,"role":"PARTICIPANT"})"_s);

  struct Case {
    const char* name;
    FakeReply reply;
    bool signedIn = true;
  };
  const Case offline[] = {
      {"no network", FakeReply::fail(foundation::HttpErrorKind::connectionError)},
      {"server error", refusal(500, "INTERNAL")},
      {"signed out", FakeReply::json(200, badgeReply("unused")), false},
  };
  for (const Case& c : offline) {
    SCOPED_TRACE(c.name);
    if (c.signedIn) transport->enqueue(c.reply);
    EXPECT_EQ(std::get<EventBadge>(fetch(c.signedIn)), fresh);
  }
}

TEST_F(MyEventBadgeTest, NotAParticipantRemovesTheCopyAndShowsTheRefusal) {
  for (const char* code : {"EVENTS.PARTICIPANT_NOT_FOUND", "EVENTS.NOT_A_PARTICIPANT"}) {
    SCOPED_TRACE(code);
    transport->enqueue(FakeReply::json(200, badgeReply("evt:6:p31")));
    ASSERT_TRUE(std::holds_alternative<EventBadge>(fetch()));
    transport->enqueue(refusal(404, code));
    EXPECT_TRUE(std::holds_alternative<EventsErrorReason>(fetch()));
    EXPECT_FALSE(storage.rows.contains(u"events.badge.6"_s));
    // Offline later on: no copy to fall back to.
    transport->enqueue(FakeReply::fail(foundation::HttpErrorKind::connectionError));
    EXPECT_EQ(std::get<EventsErrorReason>(fetch()), EventsErrorReason::unknown);
  }
}

TEST(EventBadgeStoreTest, DamagedCopiesReadAsNoneAndAbsentNamesRoundTripAsNull) {
  MapBadgeStorage storage;
  const EventBadgeStore store(storage.storage());
  const EventBadge bare{.eventId = 6,
                        .eventTitle = u"Summer"_s,
                        .participantId = 3,
                        .qrPayload = u"evt:6:x"_s,
                        .displayName = std::nullopt,
                        .categoryName = std::nullopt,
                        .role = u"PARTICIPANT"_s};
  foundation::testing::runAsync([&]() { return store.save(bare); });
  const Json written = foundation::parseJson(storage.rows.value(u"events.badge.6"_s).toUtf8());
  EXPECT_TRUE(written["displayName"].is_null());
  EXPECT_TRUE(written["categoryName"].is_null());
  EXPECT_EQ(foundation::testing::runAsync([&]() { return store.read(6); }), bare);

  const QString good = storage.rows.value(u"events.badge.6"_s);
  struct Case {
    const char* name;
    QString text;
  };
  const Case damaged[] = {
      {"not JSON", u"{eventId"_s},
      {"not an object", u"[1,2]"_s},
      {"participant id a string",
       QString(good).replace(u"\"participantId\":3"_s, u"\"participantId\":\"3\""_s)},
      {"event id missing", QString(good).replace(u"\"eventId\":6,"_s, QString())},
      {"role not a string", QString(good).replace(u"\"role\":\"PARTICIPANT\""_s, u"\"role\":1"_s)},
      {"display name a number", QString(good).replace(u"\"displayName\":null"_s, u"\"displayName\":5"_s)},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.text, good);
    storage.rows.insert(u"events.badge.6"_s, c.text);
    EXPECT_EQ(foundation::testing::runAsync([&]() { return store.read(6); }), std::nullopt);
  }
  EXPECT_EQ(foundation::testing::runAsync([&]() { return store.read(7); }), std::nullopt);
}

}  // namespace
}  // namespace halvoren
