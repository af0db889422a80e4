// The options of one choice on a sheet: read as radio buttons with the current one checked, the keyboard
// starting on the current one; Up, Down, Home and End walk them in one Tab stop and Return picks the one the
// keyboard is on.
#include "app/core/ui/pickers/choice_sheet.h"

#include "app/core/ui/testing/sheet_window_testing.h"

#include "foundation/async/shared_future.h"
#include "foundation/testing/run_async.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

using ChoiceSheetTest = testing::SheetWindowTest;

TEST_F(ChoiceSheetTest, TheKeyboardWalksTheOptionsFromTheCurrentOneAndReturnPicksOne) {
  foundation::SharedFuture<std::optional<int>> picked(showChoiceSheet(&window_, u"Service"_s,
                                                                      {{u"Sunday 10:00"_s, u"opt-0"_s, false},
                                                                       {u"Sunday 18:00"_s, u"opt-1"_s, true},
                                                                       {u"Vespers"_s, u"opt-2"_s}}));
  settle();
  ASSERT_NE(window_.findChild<QWidget*>(u"opt-2"_s), nullptr) << "the sheet shows its options";
  EXPECT_EQ(focusedKey(), u"opt-1"_s) << "the keyboard starts on the current option";

  struct Read {
    const char* key;
    bool checked;
  };
  for (const Read& r : {Read{"opt-0", false}, Read{"opt-1", true}, Read{"opt-2", false}}) {
    SCOPED_TRACE(r.key);
    QAccessibleInterface* read =
        QAccessible::queryAccessibleInterface(window_.findChild<QWidget*>(QString::fromLatin1(r.key)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::RadioButton);
    EXPECT_EQ(read->state().checkable, true);
    EXPECT_EQ(read->state().checked, r.checked);
  }

  struct Step {
    Qt::Key key;
    const char* lands;
  };
  const Step walk[] = {{Qt::Key_Down, "opt-2"}, {Qt::Key_Down, "opt-0"}, {Qt::Key_Up, "opt-2"},
                       {Qt::Key_Home, "opt-0"}, {Qt::Key_End, "opt-2"},  {Qt::Key_Up, "opt-1"},
                       {Qt::Key_Down, "opt-2"}};
  for (const Step& step : walk) {
    SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
    QWidget* from = QApplication::focusWidget();
    ASSERT_NE(from, nullptr) << "the keyboard is on an option";
    QTest::keyClick(from, step.key);
    EXPECT_EQ(focusedKey(), QString::fromLatin1(step.lands));
  }
  EXPECT_FALSE(picked.isReady()) << "walking picks nothing";

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_FALSE(focusedKey().startsWith(u"opt-"_s))
      << "one Tab leaves the options, now on " << focusedKey().toStdString();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(focusedKey(), u"opt-2"_s) << "Shift+Tab comes back to the option last walked to";

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  ASSERT_TRUE(picked.isReady()) << "Return picks the option the keyboard is on";
  EXPECT_EQ(picked.result(), std::optional<int>(2));
}

}  // namespace
}  // namespace halvoren
