#include "app/core/navigation/first_screen_content.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

// Those waiting run once, in the order they came, also one asked for while the others run; one that comes
// later runs at once.
TEST(FirstScreenContentTest, TheWaitingRunOnceInOrderAndLaterOnesAtOnce) {
  FirstScreenContent content;
  QStringList ran;
  content.whenShown([&] {
    ran.append(QStringLiteral("first"));
    content.whenShown([&] { ran.append(QStringLiteral("asked while running")); });
  });
  content.whenShown([&] { ran.append(QStringLiteral("second")); });
  EXPECT_TRUE(ran.isEmpty());
  EXPECT_FALSE(content.shown());

  content.noteShown();
  content.noteShown();
  EXPECT_EQ(ran, (QStringList{QStringLiteral("first"), QStringLiteral("asked while running"),
                              QStringLiteral("second")}));
  content.whenShown([&] { ran.append(QStringLiteral("late")); });
  EXPECT_EQ(ran.constLast(), QStringLiteral("late"));
  EXPECT_EQ(ran.size(), 4);
}

// Held from the moment a start holds the window until the screen is shown, never before nor after.
TEST(FirstScreenContentTest, IsHeldOnlyBetweenTheHoldAndTheScreenShown) {
  FirstScreenContent content;
  EXPECT_FALSE(content.held());
  content.noteHeld();
  EXPECT_TRUE(content.held());
  content.noteShown();
  EXPECT_FALSE(content.held());
  content.noteHeld();
  EXPECT_FALSE(content.held()) << "a hold after the screen is there holds nothing";
}

}  // namespace
}  // namespace halvoren
