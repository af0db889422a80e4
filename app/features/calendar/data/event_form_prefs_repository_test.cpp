// ctest-label: realtime (the local database answers from its own thread)
// The event form's remembered choices in the key-value table: what a create records, one template per slot,
// the audience kept only in the workspace the template was made in, and stored text that fails the read.
#include "app/features/calendar/data/event_form_prefs_repository.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/error.h"
#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::runAsync;
using namespace Qt::StringLiterals;

class EventFormPrefsRepositoryTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    kv_ = std::make_shared<KvDao>(db_, clock_);
  }
  void TearDown() override { closeDatabase(db_); }

  EventFormPrefsRepository repositoryIn(std::optional<qint64> workspaceId) {
    return EventFormPrefsRepository(kv_, [workspaceId] { return workspaceId; });
  }
  EventFormPrefs load(EventFormPrefsRepository& repo) {
    return runAsync([&]() -> QCoro::Task<EventFormPrefs> { co_return co_await repo.load(); });
  }
  void record(EventFormPrefsRepository& repo, const EventLastUsed& last, const EventFormTemplate& made) {
    runAsync([&]() -> QCoro::Task<> { co_await repo.recordCreate(last, made); });
  }
  std::optional<QString> stored(const QString& key) {
    return runAsync([&]() -> QCoro::Task<std::optional<QString>> { co_return co_await kv_->getString(key); });
  }
  void store(const QString& key, const QString& value) {
    runAsync([&]() -> QCoro::Task<> { co_await kv_->setString(key, value); });
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<KvDao> kv_;
};

EventFormTemplate prayer(const QString& title) {
  EventFormTemplate t;
  t.title = title;
  t.calendarId = 3;
  t.startMinutesOfDay = 19 * 60;
  t.durationMinutes = 60;
  t.audienceId = 12;
  t.audienceName = u"Leaders"_s;
  return t;
}

TEST_F(EventFormPrefsRepositoryTest, ACreateRecordsTheLastUsedChoiceAndOneTemplatePerSlot) {
  EventFormPrefsRepository repo = repositoryIn(1);
  EXPECT_EQ(load(repo), EventFormPrefs{}) << "nothing stored reads as nothing";
  record(repo, {.calendarId = 3, .durationMinutes = 60, .reminderOffsets = {10}}, prayer(u"Prayer"_s));
  record(repo, {.calendarId = 3, .durationMinutes = 90, .reminderOffsets = {}}, prayer(u" prayer "_s));
  const EventFormPrefs prefs = load(repo);
  ASSERT_TRUE(prefs.lastUsed);
  EXPECT_EQ(prefs.lastUsed->durationMinutes, 90);
  ASSERT_EQ(prefs.templates.size(), 1);
  EXPECT_EQ(prefs.templates[0].title, u" prayer "_s);
  EXPECT_EQ(prefs.templates[0].workspaceId, 1) << "stamped with the workspace it was made in";
  EXPECT_EQ(prefs.templates[0].audienceId, 12);
}

TEST_F(EventFormPrefsRepositoryTest, ATemplatesNamedAudienceIsOfferedOnlyInItsOwnWorkspace) {
  EventFormPrefsRepository first = repositoryIn(1);
  record(first, {.calendarId = 3}, prayer(u"Prayer"_s));
  EventFormPrefsRepository second = repositoryIn(2);
  const EventFormPrefs elsewhere = load(second);
  ASSERT_EQ(elsewhere.templates.size(), 1);
  EXPECT_EQ(elsewhere.templates[0].audienceId, std::nullopt);
  EXPECT_EQ(elsewhere.templates[0].audienceName, std::nullopt);
  EXPECT_EQ(elsewhere.templates[0].title, u"Prayer"_s) << "the rest of the template stays";
  EXPECT_EQ(load(first).templates[0].audienceId, 12);
}

TEST_F(EventFormPrefsRepositoryTest,
       StoredTextOfTheWrongTypeFailsTheReadAndStopsARecordAfterTheLastUsedValue) {
  EventFormPrefsRepository repo = repositoryIn(1);
  store(QString::fromUtf16(kEventFormTemplatesKey), u"not json"_s);
  EXPECT_TRUE(load(repo).templates.isEmpty()) << "text that is not JSON reads as none";

  const QString badTemplates = u"[{\"title\": \"X\", \"calendarId\": 1, \"durationMinutes\": \"long\"}]"_s;
  store(QString::fromUtf16(kEventFormTemplatesKey), badTemplates);
  EXPECT_THROW(load(repo), Error);
  EXPECT_THROW(record(repo, {.calendarId = 9}, prayer(u"New"_s)), Error);
  EXPECT_EQ(decodeEventLastUsed(stored(QString::fromUtf16(kEventFormLastUsedKey)))->calendarId, 9)
      << "the last-used value was written first";
  EXPECT_EQ(stored(QString::fromUtf16(kEventFormTemplatesKey)), badTemplates);
}

}  // namespace
}  // namespace halvoren
