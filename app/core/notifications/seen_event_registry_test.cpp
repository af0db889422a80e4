// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/notifications/seen_event_registry.h"

#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runAsync;

class SeenEventRegistryTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    dao_ = std::make_shared<SeenEventsDao>(openDatabase());
    registry_ = std::make_unique<SeenEventRegistry>(dao_, clock_);
  }
  // Read after every write already handed to the database's worker, which runs its jobs in order.
  std::optional<int> stateOf(const QString& id) {
    return runAsync([&]() { return dao_->stateOf(id); });
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<SeenEventsDao> dao_;
  std::unique_ptr<SeenEventRegistry> registry_;
};

TEST_F(SeenEventRegistryTest, TheMarksOfASecondAreWrittenTogetherASecondAfterTheFirst) {
  registry_->noteReceivedLive(u"msg:1"_s);
  clock_->advance(400ms);
  registry_->noteShown(u"msg:2"_s);
  registry_->noteShown(u"msg:1"_s);
  clock_->advance(SeenEventRegistry::kWriteDelay - 400ms - 1ms);
  EXPECT_EQ(stateOf(u"msg:1"_s), std::nullopt) << "written before its second was over";
  EXPECT_EQ(stateOf(u"msg:2"_s), std::nullopt);

  clock_->advance(1ms);
  EXPECT_EQ(stateOf(u"msg:1"_s), SeenEventsDao::kShown) << "received live, then shown, in that order";
  EXPECT_EQ(stateOf(u"msg:2"_s), SeenEventsDao::kShown);

  // The next mark starts a second of its own.
  registry_->noteReceivedLive(u"msg:3"_s);
  clock_->advance(SeenEventRegistry::kWriteDelay - 1ms);
  EXPECT_EQ(stateOf(u"msg:3"_s), std::nullopt);
  clock_->advance(1ms);
  EXPECT_EQ(stateOf(u"msg:3"_s), SeenEventsDao::kReceivedLive);
}

TEST_F(SeenEventRegistryTest, AMarkStillWaitingWhenTheRegistryGoesIsNotWritten) {
  registry_->noteShown(u"msg:9"_s);
  registry_.reset();
  clock_->advance(SeenEventRegistry::kWriteDelay * 2);
  EXPECT_EQ(stateOf(u"msg:9"_s), std::nullopt);
}

}  // namespace
}  // namespace halvoren
