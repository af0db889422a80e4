// ctest-label: realtime (loopback sockets and servers on real time)
// The family through the client's repository against the local test backend: the demo user's family in Grace
// Church, a child added and changed, and the refusals the screens show.
#include "app/features/family/data/family_repository.h"

#include "app/features/family/data/family_exception.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using testing::TestBackend;

const FamilyMember* named(const MyFamily& family, const QString& firstName) {
  for (const FamilyMember& m : family.members) {
    if (m.firstName == firstName) return &m;
  }
  return nullptr;
}

class FamilyBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    repository_ = std::make_shared<FamilyRepository>(
        testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone()).client);
  }
  FamilyErrorReason refusalOf(QCoro::Task<MyFamily> call) {
    try {
      runTask(std::move(call));
    } catch (const FamilyException& e) {
      return e.reason();
    }
    ADD_FAILURE() << "the backend accepted it";
    return FamilyErrorReason::unknown;
  }

  foundation::SystemClock realClock_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  TestBackend backend_{*clock_};
  std::shared_ptr<FamilyRepository> repository_;
};

TEST_F(FamilyBackendTest, TheDemoFamilyIsReadAndAChildIsAddedAndChanged) {
  const MyFamily family = runTask(repository_->getMyFamily());
  ASSERT_EQ(family.members.size(), 6);
  EXPECT_TRUE(family.members.front().isSelf);
  EXPECT_EQ(family.members.front().role, u"HEAD"_s);
  ASSERT_NE(named(family, u"Мария"_s), nullptr);
  EXPECT_EQ(named(family, u"Мария"_s)->birthDate, QDate(2016, 3, 12));
  EXPECT_EQ(named(family, u"Пётр"_s)->role, u"DEPENDENT"_s);

  const MyFamily added = runTask(repository_->addChild(
      ChildDetails{QDate(2022, 2, 28), u"Ilya"_s, u"Demin"_s, std::nullopt, u"+79000000000"_s, u"MALE"_s}));
  ASSERT_NE(named(added, u"Ilya"_s), nullptr);
  const FamilyMember ilya = *named(added, u"Ilya"_s);
  EXPECT_EQ(ilya.birthDate, QDate(2022, 2, 28)) << "the date is the date that was picked";
  EXPECT_EQ(ilya.phone, u"+79000000000"_s);
  EXPECT_TRUE(ilya.editableByMe);

  const MyFamily changed =
      runTask(repository_->updateChild(ilya.personId, ChildDetails{QDate(2022, 3, 1), u"Ilya"_s, u"Demin"_s,
                                                                   u"Petrovich"_s, std::nullopt, u"MALE"_s}));
  EXPECT_EQ(named(changed, u"Ilya"_s)->middleName, u"Petrovich"_s);
  EXPECT_EQ(named(changed, u"Ilya"_s)->birthDate, QDate(2022, 3, 1));
  const MyFamily removed = runTask(repository_->removeChild(ilya.personId));
  EXPECT_EQ(named(removed, u"Ilya"_s), nullptr);
}

TEST_F(FamilyBackendTest, AMiddleNameOrPhoneSentEmptyIsClearedAndOneLeftOutStays) {
  const MyFamily added = runTask(repository_->addChild(ChildDetails{
      QDate(2021, 6, 1), u"Vera"_s, u"Demina"_s, u"Ilyinichna"_s, u"+79000000001"_s, u"FEMALE"_s}));
  ASSERT_NE(named(added, u"Vera"_s), nullptr);
  const qint64 vera = named(added, u"Vera"_s)->personId;

  const MyFamily kept = runTask(repository_->updateChild(
      vera, ChildDetails{QDate(2021, 6, 1), u"Vera"_s, u"Demina"_s, std::nullopt, u""_s, u"FEMALE"_s}));
  EXPECT_EQ(named(kept, u"Vera"_s)->middleName, u"Ilyinichna"_s) << "a key left out leaves the field";
  EXPECT_EQ(named(kept, u"Vera"_s)->phone, std::nullopt);

  const MyFamily cleared = runTask(repository_->updateChild(
      vera, ChildDetails{QDate(2021, 6, 1), u"Vera"_s, u"Demina"_s, u""_s, std::nullopt, u"FEMALE"_s}));
  EXPECT_EQ(named(cleared, u"Vera"_s)->middleName, std::nullopt);
  EXPECT_EQ(runTask(repository_->getMyFamily()).members.size(), added.members.size());
}

TEST_F(FamilyBackendTest, AChildTheUserMayNotChangeIsRefusedAsNotEditable) {
  const MyFamily family = runTask(repository_->getMyFamily());
  const FamilyMember* sophie = named(family, u"Sophie"_s);
  ASSERT_NE(sophie, nullptr);
  EXPECT_FALSE(sophie->editableByMe);
  EXPECT_EQ(refusalOf(repository_->removeChild(sophie->personId)), FamilyErrorReason::notEditable);
  EXPECT_EQ(refusalOf(repository_->updateChild(
                sophie->personId, ChildDetails{QDate(2020, 1, 1), u"S"_s, u"D"_s, {}, {}, u"FEMALE"_s})),
            FamilyErrorReason::notEditable);
  EXPECT_EQ(runTask(repository_->getMyFamily()).members.size(), family.members.size()) << "nothing changed";
}

}  // namespace
}  // namespace halvoren
