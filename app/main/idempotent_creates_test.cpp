// The creates of groups, ministries and events that are not safe to repeat (a join request, a message to the
// leaders, a new group, ministry, chat or meeting, a meeting survey, a session sign-up), each over a scripted
// server: one attempt sends one Idempotency-Key through every retry after no reply or a server failure, a
// decided reply ends the attempt, and the next send is a new attempt with a new key.
#include "app/core/api/idempotency_attempts.h"
#include "app/features/events/data/events_repository.h"
#include "app/features/groups/data/groups_directory_repository.h"
#include "app/features/groups/data/groups_repository.h"
#include "app/features/groups/data/public_groups_repository.h"
#include "app/features/ministries/data/ministries_directory_repository.h"
#include "app/features/ministries/data/ministries_repository.h"

#include "foundation/testing/run_async.h"
#include "halvoren_api/api/group_core_api.h"
#include "halvoren_api/api/ministry_core_api.h"
#include "halvoren_api/src/api/api_testing.h"

#include <QtCore/QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using foundation::testing::runTask;
using namespace Qt::StringLiterals;

class IdempotentCreatesTest : public api::testing::ApiTest {
 protected:
  std::shared_ptr<IdempotencyAttempts> attempts = std::make_shared<IdempotencyAttempts>();
  GroupsRepository groups{
      std::make_shared<api::GroupCoreApi>(client), nullptr, nullptr, nullptr, {}, attempts};
  GroupsDirectoryRepository groupsDirectory{client};
  PublicGroupsRepository publicGroups{client};
  MinistriesRepository ministries{
      std::make_shared<api::MinistryCoreApi>(client), nullptr, nullptr, nullptr, {}, attempts};
  MinistriesDirectoryRepository ministriesDirectory{client};
  EventsRepository events{client, attempts};

  // Sends once with `reply` scripted; the failure that follows is the test's to ignore.
  template <typename Send>
  QString keyOfSend(const Send& send, FakeReply reply) {
    transport->enqueue(std::move(reply));
    try {
      send();
    } catch (...) {
    }
    return lastRequest().headers.value(u"Idempotency-Key"_s).value_or(QString());
  }
};

FakeReply refused() {
  return FakeReply::json(409,
                         {{"success", false}, {"error", {{"code", "REQUEST.CONFLICT"}, {"message", "No"}}}});
}

TEST_F(IdempotentCreatesTest, EachCreateKeepsOneKeyAcrossTheRetriesOfOneAttempt) {
  const api::CreateGroupRequest group{.name = u"Sunday lunch"_s};
  const api::CreateMinistryRequest ministry{.name = u"Ushers"_s};
  const struct {
    const char* what;
    std::function<void()> send;
  } cases[] = {
      {"a join request to a public group",
       [&] { runTask(clock, publicGroups.requestJoin({}, 4, u"May I join on Wednesday?"_s, u"grace"_s)); }},
      {"a message to a group's leaders",
       [&] { runTask(clock, groupsDirectory.contactLeader(4, u"May I join on Wednesday?"_s)); }},
      {"a message to a ministry's leaders",
       [&] { runTask(clock, ministriesDirectory.contactLeader(u"I'd like to sing"_s, 12)); }},
      {"a new group", [&] { runTask(clock, groups.createGroup(group)); }},
      {"a group's new chat", [&] { runTask(clock, groups.createChat(4, true, std::nullopt, u"Hosts"_s)); }},
      {"a group's new meeting", [&] { runTask(clock, groups.createMeeting(4, QDate(2030, 6, 14))); }},
      {"a meeting survey",
       [&] {
         runTask(clock, groups.submitSurvey(4, 30, true, 2, {{7, AttendanceStatus::present}}, {}));
       }},
      {"a new ministry", [&] { runTask(clock, ministries.createMinistry(ministry)); }},
      {"a ministry's new chat", [&] { runTask(clock, ministries.createChat(12, true, {7}, u"Choir"_s)); }},
      {"a session sign-up", [&] { runTask(clock, events.registerForSession(6, 2)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString first = keyOfSend(c.send, FakeReply::fail(HttpErrorKind::receiveTimeout));
    EXPECT_EQ(QUuid::fromString(first).version(), QUuid::Random) << "a UUID v4";
    EXPECT_EQ(keyOfSend(c.send, FakeReply::fail(HttpErrorKind::connectionError)), first) << "no reply again";
    EXPECT_EQ(keyOfSend(c.send, FakeReply::text(502, u"bad gateway"_s, u"text/plain"_s)), first)
        << "a server failure may have stored it";
    EXPECT_EQ(keyOfSend(c.send, refused()), first) << "the refusal answers the same attempt";
    const QString next = keyOfSend(c.send, FakeReply::fail(HttpErrorKind::receiveTimeout));
    EXPECT_FALSE(next.isEmpty());
    EXPECT_NE(next, first) << "a decided attempt is over: the next send is a new one";
  }
}

// The shared attempts book outlives a repository that is built again (an auto-dispose provider whose screen
// is still open): the retry through the new repository names the first send.
TEST_F(IdempotentCreatesTest, ARebuiltRepositoryRetriesUnderTheSameKey) {
  const api::CreateGroupRequest group{.name = u"Sunday lunch"_s};
  const QString first = keyOfSend([&] { runTask(clock, groups.createGroup(group)); },
                                  FakeReply::fail(HttpErrorKind::receiveTimeout));
  GroupsRepository rebuilt{
      std::make_shared<api::GroupCoreApi>(client), nullptr, nullptr, nullptr, {}, attempts};
  EXPECT_EQ(keyOfSend([&] { runTask(clock, rebuilt.createGroup(group)); },
                      FakeReply::fail(HttpErrorKind::receiveTimeout)),
            first);
}

}  // namespace
}  // namespace halvoren
