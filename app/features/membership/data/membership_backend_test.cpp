// ctest-label: realtime (loopback sockets and servers, on real time)
// The member directory through the client's repository against the local test backend: the demo church's
// members in one page, a search, the roles, and changes refused to those without the right.
#include "app/features/membership/data/membership_repository.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using testing::TestBackend;

class MembershipBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    demo_ = std::make_shared<MembershipRepository>(
        testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone()).client);
    maria_ = std::make_shared<MembershipRepository>(
        testing::signInToBackend(backend_, realClock_, TestBackend::demoSecondPhone()).client);
  }

  foundation::SystemClock realClock_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  TestBackend backend_{*clock_};
  std::shared_ptr<MembershipRepository> demo_;
  std::shared_ptr<MembershipRepository> maria_;
};

TEST_F(MembershipBackendTest, TheDemoChurchListsItsPeopleWithRolesAndFindsThemByName) {
  const MembersPage page = runTask(demo_->listMembers(0));
  EXPECT_TRUE(page.paged);
  EXPECT_FALSE(page.hasMore);
  EXPECT_GE(page.items.size(), 40);
  QSet<QString> statuses;
  bool sawMaria = false;
  for (const auto& m : page.items) {
    statuses.insert(m.status);
    if (m.userId == TestBackend::demoSecondUserId) {
      sawMaria = true;
      EXPECT_EQ(m.firstName, u"Мария"_s);
      ASSERT_EQ(m.additionalRoles.size(), 1);
      EXPECT_EQ(m.additionalRoles[0].name, u"Worship team"_s);
    }
  }
  EXPECT_TRUE(sawMaria);
  EXPECT_TRUE(statuses.contains(u"GUEST"_s));
  EXPECT_TRUE(statuses.contains(u"ORG_ADMIN"_s));
  EXPECT_TRUE(statuses.contains(u"ATTENDEE"_s));

  const MembersPage found = runTask(demo_->listMembers(0, u"петр"_s));
  ASSERT_FALSE(found.items.isEmpty());
  for (const auto& m : found.items) {
    EXPECT_TRUE((m.firstName + m.lastName.value_or(QString())).toLower().contains(u"петр"_s))
        << m.firstName.toStdString();
  }
  EXPECT_GE(runTask(demo_->listRoles()).size(), 4);
}

TEST_F(MembershipBackendTest, OnlyThoseWithTheRightChangeRolesAndNobodyTheirOwnStatus) {
  try {
    runTask(maria_->changeRole(104, 16, std::nullopt));
    FAIL() << "a member without the right changed a role";
  } catch (const MembershipException& e) {
    EXPECT_EQ(e.reason(), MembershipErrorReason::permissionDenied);
  }
  runTask(demo_->changeRole(104, std::nullopt, QList<qint64>{16}));
  bool changed = false;
  for (const auto& m : runTask(demo_->listMembers(0, u"Сидоров"_s)).items) {
    if (m.userId == 104) changed = m.additionalRoles.size() == 1 && m.additionalRoles[0].id == 16;
  }
  EXPECT_TRUE(changed);
  try {
    runTask(demo_->acceptMembership(TestBackend::demoUserId, foundation::DateTime::utc(2024, 5, 5)));
    FAIL() << "changed one's own status";
  } catch (const MembershipException& e) {
    EXPECT_EQ(e.reason(), MembershipErrorReason::permissionDenied);
  }
}

}  // namespace
}  // namespace halvoren
