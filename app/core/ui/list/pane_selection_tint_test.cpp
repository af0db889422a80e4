#include "app/core/ui/list/pane_selection_tint.h"

#include "app/core/motion/widget_clock.h"

#include "foundation/async/fake_clock.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// A list view on a fake clock whose rows "a" is selected and painted once, as a list shows it.
class PaneSelectionTintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setWidgetClock(&view, &clock);
    tint.select(u"a"_s);
    tint.strength(u"a"_s, &view);
  }

  foundation::FakeClock clock;
  QWidget view;
  QSet<QString> repainted;
  PaneSelectionTint tint{[this](const QString& key) { repainted.insert(key); }};
};

TEST_F(PaneSelectionTintTest, NewRowFadesInWhileTheOldOneFadesOut) {
  EXPECT_EQ(tint.strength(u"a"_s), 1) << "a selection made before the first paint shows at once";
  tint.select(u"b"_s);
  struct Case {
    std::chrono::milliseconds at;
    double selected;
    double previous;
  };
  const Case cases[] = {{0ms, 0, 1}, {100ms, 0.5, 0.5}, {200ms, 1, 0}, {300ms, 1, 0}};
  foundation::Duration elapsed{0};
  for (const Case& c : cases) {
    clock.advance(c.at - elapsed);
    elapsed = c.at;
    EXPECT_NEAR(tint.strength(u"b"_s), c.selected, 0.1) << c.at.count() << " ms";
    EXPECT_NEAR(tint.strength(u"a"_s), c.previous, 0.1) << c.at.count() << " ms";
    EXPECT_EQ(tint.strength(u"c"_s), 0) << "a row the change does not touch";
  }
  EXPECT_EQ(repainted, (QSet<QString>{u"a"_s, u"b"_s}));
  EXPECT_FALSE(tint.isRunning());
  EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST_F(PaneSelectionTintTest, AChangeMidwayGoesOnFromTheCurrentStrength) {
  tint.select(u"b"_s);
  clock.advance(100ms);
  tint.select(u"c"_s);
  EXPECT_NEAR(tint.strength(u"b"_s), 0.5, 0.1) << "no jump when the selection moves on";
  EXPECT_EQ(tint.strength(u"c"_s), 0);
  clock.advance(50ms);
  EXPECT_NEAR(tint.strength(u"b"_s), 0.25, 0.1);
  EXPECT_NEAR(tint.strength(u"c"_s), 0.25, 0.1);
  clock.advance(50ms);
  EXPECT_EQ(tint.strength(u"b"_s), 0) << "half the way out takes half the time";
  clock.advance(100ms);
  EXPECT_EQ(tint.strength(u"c"_s), 1);

  // Back to a row while it fades out: it fades in again from where it stands.
  tint.select(u"b"_s);
  clock.advance(100ms);
  tint.select(u"c"_s);
  EXPECT_NEAR(tint.strength(u"c"_s), 0.5, 0.1);
  clock.advance(100ms);
  EXPECT_EQ(tint.strength(u"c"_s), 1);
  EXPECT_EQ(tint.strength(u"b"_s), 0);
}

TEST_F(PaneSelectionTintTest, NoTimerRunsWhileNothingChanges) {
  EXPECT_EQ(clock.pendingTimerCount(), 0) << "a settled selection";
  tint.select(u"a"_s);
  EXPECT_EQ(clock.pendingTimerCount(), 0) << "the same row again";
  EXPECT_TRUE(repainted.isEmpty());

  tint.select(std::nullopt);
  EXPECT_GT(clock.pendingTimerCount(), 0);
  clock.advance(200ms);
  EXPECT_EQ(tint.strength(u"a"_s), 0) << "cleared: the last row fades out";
  EXPECT_EQ(clock.pendingTimerCount(), 0);
}

}  // namespace
}  // namespace halvoren
