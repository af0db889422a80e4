#include "app/features/tasks/application/task_people_memo.h"

#include "app/features/tasks/application/task_people_providers.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

WorkspaceMemberEntity member(qint64 id, const QString& first, const QString& title) {
  WorkspaceMemberEntity m;
  m.workspaceId = u"7"_s;
  m.userId = id;
  m.firstName = first;
  m.lastName = u"Petrova"_s;
  m.payload = u"{\"displayTitle\":\"%1\"}"_s.arg(title);
  return m;
}

// Each step is one emission of the member mirror: what it holds, which rows must be parsed again, and the
// people that must come out (always what parsing every row afresh gives).
TEST(TaskPeopleMemoTest, OnlyChangedRowsAreParsedAndThePeopleAreAlwaysCurrent) {
  const struct {
    const char* what;
    QList<WorkspaceMemberEntity> members;
    int parsed;
  } steps[] = {
      {"first emission", {member(1, u"Anna"_s, u"Deacon"_s), member(2, u"Boris"_s, u"Elder"_s)}, 2},
      {"the same rows again", {member(1, u"Anna"_s, u"Deacon"_s), member(2, u"Boris"_s, u"Elder"_s)}, 0},
      {"a new title in the record",
       {member(1, u"Anna"_s, u"Pastor"_s), member(2, u"Boris"_s, u"Elder"_s)},
       1},
      {"a new first name", {member(1, u"Anya"_s, u"Pastor"_s), member(2, u"Boris"_s, u"Elder"_s)}, 1},
      {"a member left", {member(2, u"Boris"_s, u"Elder"_s)}, 0},
      {"and came back", {member(1, u"Anya"_s, u"Pastor"_s), member(2, u"Boris"_s, u"Elder"_s)}, 1},
      {"a new order", {member(2, u"Boris"_s, u"Elder"_s), member(1, u"Anya"_s, u"Pastor"_s)}, 0},
  };
  TaskPeopleMemo memo;
  for (const auto& step : steps) {
    QList<PickerPerson> fresh;
    for (const WorkspaceMemberEntity& m : step.members) fresh.append(taskPickerPerson(m));
    EXPECT_EQ(memo.people(step.members), fresh) << step.what;
    EXPECT_EQ(memo.lastParsed(), step.parsed) << step.what;
    // A second reader of the same emission (the directory beside the assignee list) parses nothing.
    EXPECT_EQ(memo.people(step.members), fresh) << step.what;
    EXPECT_EQ(memo.lastParsed(), 0) << step.what;
  }
}

}  // namespace
}  // namespace halvoren
