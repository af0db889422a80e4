// The kit's sheet of actions is a menu to the keyboard and to a reader: its rows read as menu items, opened
// from the keyboard it starts on the first one, Down and Up walk them round (Cancel last), Return chooses the
// row the keyboard is on and Escape closes it with nothing.
#include "app/core/ui/sheets/action_sheet.h"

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

class ActionSheetTest : public testing::SheetWindowTest {
 protected:
  ActionSheet sheet() const {
    return ActionSheet{.title = u"Photo"_s,
                       .message = u"Shown to everyone in the chat"_s,
                       .actions = {{u"Choose"_s, u"photo-choose"_s, ActionSheetTone::accent},
                                   {u"Remove"_s, u"photo-remove"_s, ActionSheetTone::destructive}},
                       .cancelLabel = u"Cancel"_s,
                       .cancelKey = u"photo-cancel"_s,
                       .sheetKey = u"photo-sheet"_s};
  }
};

TEST_F(ActionSheetTest, ItsRowsAreAMenuThatTheKeyboardWalksAndChoosesFrom) {
  // Opened from the keyboard: a key press is what the window saw last.
  QTest::keyClick(&window_, Qt::Key_Shift);
  foundation::SharedFuture<std::optional<int>> chosen(showActionSheet(&window_, sheet()));
  settle();
  ASSERT_NE(window_.findChild<QWidget*>(u"photo-sheet-message"_s), nullptr) << "the message shows";
  for (const QString& key : {u"photo-choose"_s, u"photo-remove"_s, u"photo-cancel"_s}) {
    SCOPED_TRACE(key.toStdString());
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(window_.findChild<QWidget*>(key));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::MenuItem);
  }
  EXPECT_EQ(focusedKey(), u"photo-choose"_s) << "opened from the keyboard, it starts on its first row";
  struct Step {
    Qt::Key key;
    const char* lands;
  };
  for (const Step& step : {Step{Qt::Key_Down, "photo-remove"}, Step{Qt::Key_Down, "photo-cancel"},
                           Step{Qt::Key_Down, "photo-choose"}, Step{Qt::Key_Up, "photo-cancel"},
                           Step{Qt::Key_Up, "photo-remove"}}) {
    QTest::keyClick(QApplication::focusWidget(), step.key);
    EXPECT_EQ(focusedKey(), QString::fromLatin1(step.lands)) << QTest::toString(step.key);
  }
  EXPECT_FALSE(chosen.isReady()) << "walking chooses nothing";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  ASSERT_TRUE(chosen.isReady()) << "Return chooses the row the keyboard is on";
  EXPECT_EQ(chosen.result(), std::optional<int>(1));

  foundation::SharedFuture<std::optional<int>> closed(showActionSheet(&window_, sheet()));
  settle();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  ASSERT_TRUE(closed.isReady()) << "Escape closes it";
  EXPECT_EQ(closed.result(), std::nullopt);
}

}  // namespace
}  // namespace halvoren
