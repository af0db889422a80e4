#include "app/core/ui/effects/confetti_burst.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"

#include "foundation/async/fake_clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

TEST(ConfettiTest, FadeStartsLateAndEndsEmpty) {
  EXPECT_DOUBLE_EQ(confettiFade(1.0), 1.0);
  EXPECT_DOUBLE_EQ(confettiFade(2.3), 1.0);
  EXPECT_NEAR(confettiFade(2.65), 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(confettiFade(3.0), 0.0);
}

TEST(ConfettiTest, PetalsFollowDragAndGravity) {
  ConfettiPetal petal;
  petal.startX = 100;
  petal.startY = 200;
  petal.velocityX = 0;
  petal.velocityY = -1000;
  EXPECT_EQ(confettiPosition(petal, 0), QPointF(100, 200));
  // Up first, then falling: the top of the flight lies above the start, and later it is below.
  EXPECT_LT(confettiPosition(petal, 0.3).y(), 200);
  EXPECT_GT(confettiPosition(petal, 2.0).y(), 200);
  const double e = (1 - std::exp(-1.4)) / 1.4;
  EXPECT_NEAR(confettiPosition(petal, 1.0).y(), 200 - 1000 * e + (1100 / 1.4) * (1 - e), 1e-9);

  petal.wobblePhase = M_PI / 2;  // cos = 0: the squash never drops below 15 %
  petal.wobbleRate = 0;
  EXPECT_DOUBLE_EQ(confettiSquash(petal, 1.0), 0.15);
}

TEST(ConfettiTest, SpawnStaysWithinTheRanges) {
  std::mt19937 random(42);
  const auto petals = spawnConfetti(170, QPointF(50, 30), {Qt::red, Qt::blue}, random);
  ASSERT_EQ(petals.size(), 170u);
  for (const auto& p : petals) {
    EXPECT_GE(p.width, 6);
    EXPECT_LT(p.width, 12);
    EXPECT_GE(p.delay, 0);
    EXPECT_LT(p.delay, 0.26);
    EXPECT_LE(p.velocityY, 0.0 + 1200 * std::sin(0.11 * M_PI)) << "the fan opens upwards";
  }
}

class ConfettiBurstTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override { clearApplicationTheme(); }
};

TEST_F(ConfettiBurstTest, RunsThreeSecondsThenFinishesAndRespawnsOnResize) {
  foundation::FakeClock clock;
  QWidget window;
  setWidgetClock(&window, &clock);
  window.resize(400, 600);
  auto* burst = new ConfettiBurst(&window);
  burst->setGeometry(window.rect());
  window.show();
  ASSERT_EQ(burst->petals().size(), 170u);
  EXPECT_DOUBLE_EQ(burst->petals().front().startY, 180);
  burst->resize(200, 300);
  EXPECT_DOUBLE_EQ(burst->petals().front().startX, 100) << "a resize respawns at the new origin";
  clock.advance(2999ms);
  EXPECT_FALSE(burst->isFinished());
  clock.advance(1ms);
  EXPECT_TRUE(burst->isFinished());
}

TEST_F(ConfettiBurstTest, DisabledAnimationsDrawNothing) {
  QWidget window;
  window.resize(400, 600);
  auto* burst = new ConfettiBurst(&window, true);
  burst->setGeometry(window.rect());
  window.show();
  EXPECT_TRUE(burst->isFinished());
  EXPECT_TRUE(burst->petals().empty());
}

}  // namespace
}  // namespace halvoren
