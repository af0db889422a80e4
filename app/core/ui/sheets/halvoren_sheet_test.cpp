#include "app/core/ui/sheets/halvoren_sheet.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet_close_button.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/testing/settle_ui.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

class SheetTest : public ::testing::Test {
 protected:
  SheetTest() {
    setApplicationTheme(HalvorenTheme::dark());
    setWidgetClock(&window_, &clock_);
    window_.resize(500, 1000);
    window_.show();
  }
  ~SheetTest() override { clearApplicationTheme(); }

  foundation::FakeClock clock_;
  QWidget window_;
};

// A field that asks for the keyboard as it is shown, as the kit's fields with autofocus do.
class AutofocusField : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void showEvent(QShowEvent* event) override {
    QLineEdit::showEvent(event);
    setFocus(Qt::OtherFocusReason);
  }
};

// A sheet opens with the keyboard on what it is about, never on the header's Close above it: the control the
// body marks, else a field that took the focus as it showed, else the body's first control.
TEST_F(SheetTest, TheKeyboardStartsInTheBodyNotOnTheHeadersClose) {
  QApplication::setActiveWindow(&window_);
  struct Case {
    const char* what;
    bool autofocusField;
    bool markSecond;
    const char* lands;
  };
  const Case cases[] = {
      {"a plain body", false, false, "first"},
      {"a field with autofocus", true, false, "field"},
      {"a marked control", false, true, "second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModalRoute* route = openHalvorenSheet(
        &window_,
        [&c](QWidget* sheet) {
          auto* body = new QWidget(sheet);
          auto* column = new QVBoxLayout(body);
          auto* first = new QPushButton(QStringLiteral("First"), body);
          first->setObjectName(QStringLiteral("first"));
          column->addWidget(first);
          auto* second = new QPushButton(QStringLiteral("Second"), body);
          second->setObjectName(QStringLiteral("second"));
          column->addWidget(second);
          if (c.markSecond) markInitialFocus(second);
          if (c.autofocusField) {
            auto* field = new AutofocusField(body);
            field->setObjectName(QStringLiteral("field"));
            column->addWidget(field);
          }
          return body;
        },
        QStringLiteral("Pick"));
    ASSERT_NE(route, nullptr);
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(focused ? focused->objectName() : QString(), QString::fromLatin1(c.lands));
    route->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST(SheetHeightTest, FactorAppliesToTheHeightLeftAboveTheKeyboard) {
  EXPECT_DOUBLE_EQ(sheetContentHeight(1000, 300, 0.9), 630);
  EXPECT_DOUBLE_EQ(sheetContentHeight(1000, 0, 0.5), 500);
  EXPECT_DOUBLE_EQ(sheetContentHeight(400, 600, 0.9), 0)
      << "a keyboard taller than the window leaves nothing";
}

TEST_F(SheetTest, CloseButtonReturnsNoResult) {
  foundation::SharedFuture<std::optional<int>> picked(showHalvorenSheet<int>(
      &window_, [](QWidget* sheet) { return new QWidget(sheet); }, QStringLiteral("Pick")));
  auto* close = window_.findChild<HalvorenSheetCloseButton*>(QStringLiteral("halvoren-sheet-close"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  clock_.flushMicrotasks();
  ASSERT_TRUE(picked.isReady());
  EXPECT_EQ(picked.result(), std::nullopt);
}

TEST_F(SheetTest, ContentClosesWithAValueAndAFactorSizesTheSheet) {
  QWidget* content = nullptr;
  foundation::SharedFuture<std::optional<QString>> picked(showHalvorenSheet<QString>(
      &window_,
      [&](QWidget* sheet) {
        content = new QWidget(sheet);
        return content;
      },
      QStringLiteral("Pick"), 0.9));
  ASSERT_NE(content, nullptr);
  auto* panel = window_.findChild<QWidget*>(QStringLiteral("halvoren-sheet"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(content->height(), 900) << "0.9 of the 1000 px window, below the handle and header";
  EXPECT_EQ(panel->geometry().bottom(), window_.height() - 1);

  closeHalvorenSheet(content, QStringLiteral("Anna"));
  clock_.flushMicrotasks();
  ASSERT_TRUE(picked.isReady());
  EXPECT_EQ(picked.result(), QStringLiteral("Anna"));
}

// Text that wraps: the narrower it is laid out, the taller it gets.
class WrappingContent : public QWidget {
 public:
  using QWidget::QWidget;
  int extra = 0;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return 100000 / std::max(1, width) + extra; }
  QSize sizeHint() const override { return QSize(1000, heightForWidth(1000)); }
};

TEST_F(SheetTest, ASheetSizedByItsContentMeasuresItAtItsWidthAndFollowsItWhenItGrows) {
  WrappingContent* content = nullptr;
  foundation::SharedFuture<std::optional<int>> picked(showHalvorenSheet<int>(
      &window_,
      [&](QWidget* sheet) {
        content = new WrappingContent(sheet);
        return content;
      },
      QStringLiteral("Pick")));
  foundation::testing::settleUi(clock_);
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->height(), 200) << "measured at the window's 500 px, not at the 1000 px of its size hint";

  content->extra = 50;
  content->updateGeometry();
  foundation::testing::settleUi(clock_);
  EXPECT_EQ(content->height(), 250) << "an error line or an opened panel gets its room";
  auto* panel = window_.findChild<QWidget*>(QStringLiteral("halvoren-sheet"));
  EXPECT_EQ(panel->geometry().bottom(), window_.height() - 1);
  closeHalvorenSheet(content, 1);
  clock_.flushMicrotasks();
}

}  // namespace
}  // namespace halvoren
