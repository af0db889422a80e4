#include "app/features/home/application/arrival_prompts.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

class FakeRating : public AppRatingPrompt {
 public:
  bool due = true;
  std::optional<AppRatingChoice> choice;
  bool failCheck = false;
  QList<int> submitted;
  int sheets = 0;
  QCoro::Task<bool> registerSessionAndCheck() override {
    if (failCheck) throw std::runtime_error("kv down");
    co_return due;
  }
  QCoro::Task<std::optional<AppRatingChoice>> showSheet(QWidget*) override {
    ++sheets;
    co_return choice;
  }
  QCoro::Task<> submitRating(std::optional<QString>, int rating) override {
    submitted.append(rating);
    co_return;
  }
};

class FakeNudge : public PasswordNudgePrompt {
 public:
  bool due = true;
  bool accept = true;
  int sheets = 0;
  bool done = false;
  QCoro::Task<bool> registerSessionAndCheck() override { co_return due; }
  QCoro::Task<bool> showSheet(QWidget*) override {
    ++sheets;
    co_return accept;
  }
  QCoro::Task<> markDone() override {
    done = true;
    co_return;
  }
  QCoro::Task<> markPriorityAfterCodeLogin() override { co_return; }
  std::any passwordCreationExtra() const override { return u"create"_s; }
};

class CountingReview : public StoreReview {
 public:
  int requests = 0;
  void request() override { ++requests; }
};

class ArrivalPromptsTest : public ::testing::Test {
 protected:
  void run() {
    ArrivalPromptPorts ports{rating_, nudge_, review_, clock_};
    ArrivalPromptHost host;
    host.mounted = [this] { return mounted_; };
    host.showThanks = [this](const QString& text) { thanks_.append(text); };
    host.push = [this](const QString& location, std::any) { pushed_.append(location); };
    host.thanksText = u"Thank you!"_s;
    foundation::testing::runTask(*clock_, runArrivalPrompts(ports, host));
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<FakeRating> rating_ = std::make_shared<FakeRating>();
  std::shared_ptr<FakeNudge> nudge_ = std::make_shared<FakeNudge>();
  std::shared_ptr<CountingReview> review_ = std::make_shared<CountingReview>();
  bool mounted_ = true;
  QStringList thanks_;
  QStringList pushed_;
};

TEST_F(ArrivalPromptsTest, FiveStarsOpenTheStoreReviewWithoutThanks) {
  rating_->choice = AppRatingChoice{std::nullopt, 5};
  run();
  EXPECT_EQ(rating_->submitted, QList<int>{5});
  EXPECT_EQ(review_->requests, 1);
  EXPECT_TRUE(thanks_.isEmpty());
  EXPECT_EQ(nudge_->sheets, 0);
}

TEST_F(ArrivalPromptsTest, FourStarsShowTheThanks) {
  rating_->choice = AppRatingChoice{u"nice"_s, 4};
  run();
  EXPECT_EQ(review_->requests, 0);
  EXPECT_EQ(thanks_, QStringList{u"Thank you!"_s});
}

TEST_F(ArrivalPromptsTest, DismissingTheRatingSheetSuppressesTheNudge) {
  run();
  EXPECT_EQ(rating_->sheets, 1);
  EXPECT_EQ(nudge_->sheets, 0);
}

TEST_F(ArrivalPromptsTest, ARatingThatIsNotDueOrFailsLetsTheNudgeRun) {
  for (bool fail : {false, true}) {
    rating_->due = fail;
    rating_->failCheck = fail;
    nudge_->done = false;
    pushed_.clear();
    run();
    EXPECT_TRUE(nudge_->done);
    EXPECT_EQ(pushed_, QStringList{u"/settings/security/password"_s});
  }
}

TEST_F(ArrivalPromptsTest, AShellGoneDuringTheWaitShowsNothing) {
  rating_->due = false;
  mounted_ = false;
  run();
  EXPECT_EQ(nudge_->sheets, 0);
  EXPECT_TRUE(pushed_.isEmpty());
}

}  // namespace
}  // namespace halvoren
