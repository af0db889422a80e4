#include "app/core/ui/feedback/show_app_toast.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/feedback/halvoren_progress_bar.h"
#include "app/core/ui/feedback/toast_entry.h"
#include "app/core/ui/overlay/app_overlay.h"

#include "foundation/async/fake_clock.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

class ToastTest : public ::testing::Test {
 protected:
  ToastTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 700);
    window_.show();
  }
  ~ToastTest() override { clearApplicationTheme(); }

  // The toasts on screen, body by body.
  QList<AppToast*> shownToasts() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<AppToast*> shown;
    for (auto* toast : window_.findChildren<AppToast*>()) {
      if (toast->isVisibleTo(&window_) && toast->parentWidget()->isVisible()) shown.append(toast);
    }
    return shown;
  }

  foundation::FakeClock clock_;
  QWidget window_;
};

TEST_F(ToastTest, ASecondToastReplacesTheFirstAtOnce) {
  showAppToast(&window_, QStringLiteral("first"));
  clock_.advance(100ms);
  showAppToast(&window_, QStringLiteral("second"), {.kind = FeedbackKind::error});
  const auto shown = shownToasts();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown.front()->message(), QStringLiteral("second"));
  EXPECT_EQ(shown.front()->kind(), FeedbackKind::error);
}

TEST_F(ToastTest, DisplayTimeIs3sOr5sWithAnActionCountedFromFullyShown) {
  struct Case {
    const char* name;
    ToastOptions options;
    std::chrono::milliseconds display;
  };
  const Case cases[] = {
      {"plain", {}, 3000ms},
      {"label without callback", {.actionLabel = QStringLiteral("Undo")}, 3000ms},
      {"callback without label", {.onAction = [] {}}, 3000ms},
      {"label and callback", {.actionLabel = QStringLiteral("Undo"), .onAction = [] {}}, 5000ms},
  };
  for (const auto& c : cases) {
    showAppToast(&window_, QString::fromLatin1(c.name), c.options);
    ASSERT_EQ(shownToasts().size(), 1) << c.name;
    EXPECT_EQ(shownToasts().front()->hasAction(), c.display == 5000ms) << c.name;
    clock_.advance(240ms + c.display - 1ms);  // entry animation, then the display time
    EXPECT_FALSE(ToastEntry::current(&window_)->isRemoved()) << c.name << ": dismissed too early";
    clock_.advance(1ms);
    EXPECT_TRUE(ToastEntry::current(&window_)->isRemoved()) << c.name << ": not dismissed on time";
    clock_.advance(240ms);  // exit animation
    EXPECT_TRUE(shownToasts().isEmpty()) << c.name;
    EXPECT_EQ(ToastEntry::current(&window_), nullptr) << c.name;
  }
}

TEST_F(ToastTest, ActionClosesWithTheExitAnimationThenRunsOnce) {
  int runs = 0;
  showAppToast(&window_, QStringLiteral("Deleted"),
               {.actionLabel = QStringLiteral("Undo"),
                .onAction = [&] { ++runs; },
                .toastKey = QStringLiteral("undo-toast")});
  clock_.advance(240ms);
  auto* toast = window_.findChild<AppToast*>(QStringLiteral("undo-toast"));
  ASSERT_NE(toast, nullptr);
  auto* action = toast->findChild<KitTextButton*>(QStringLiteral("app-toast-action"));
  ASSERT_NE(action, nullptr);
  QTest::mouseClick(action, Qt::LeftButton);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(shownToasts().size(), 1) << "the exit animation runs first";
  clock_.advance(240ms);
  EXPECT_TRUE(shownToasts().isEmpty());
  clock_.advance(10s);
  EXPECT_EQ(runs, 1);
}

TEST_F(ToastTest, SwipeUpRemovesAtOnceAndTheTimerDoesNothingLater) {
  showAppToast(&window_, QStringLiteral("swipe me"));
  clock_.advance(240ms);
  auto* toast = window_.findChild<ToastEntry*>(QStringLiteral("app-toast"));
  ASSERT_NE(toast, nullptr);
  QWidget* entry = toast->content();
  const QPoint start = entry->rect().center();
  QTest::mousePress(entry, Qt::LeftButton, {}, start);
  QMouseEvent move(QEvent::MouseMove, QPointF(start - QPoint(0, 60)),
                   entry->mapToGlobal(QPointF(start - QPoint(0, 60))), Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(entry, &move);
  QTest::mouseRelease(entry, Qt::LeftButton, {}, start - QPoint(0, 60));
  EXPECT_TRUE(shownToasts().isEmpty());
  EXPECT_EQ(ToastEntry::current(&window_), nullptr);
  clock_.advance(10s);
  EXPECT_TRUE(shownToasts().isEmpty());
}

// A toast is read by what it says, in the window's language: nothing of the toast itself is read beside it
// (its frame once carried an English description that a reader spoke in every language).
TEST_F(ToastTest, AToastIsReadByItsTextAlone) {
  showAppToast(&window_, QStringLiteral("Сохранено"));
  clock_.advance(240ms);
  auto* toast = window_.findChild<ToastEntry*>(QStringLiteral("app-toast"));
  ASSERT_NE(toast, nullptr);
  QList<QWidget*> parts = toast->findChildren<QWidget*>();
  parts << toast;
  for (QWidget* w : std::as_const(parts)) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
    if (!node) continue;
    EXPECT_TRUE(node->text(QAccessible::Description).isEmpty())
        << w->metaObject()->className() << " is described as \""
        << node->text(QAccessible::Description).toStdString() << "\"";
  }
}

// The toast's shadow reaches beyond it; what lies under the shadow still takes clicks.
TEST_F(ToastTest, OnlyTheToastItselfTakesThePointer) {
  QWidget beneath(&window_);
  beneath.setGeometry(0, 0, window_.width(), 200);
  beneath.lower();
  beneath.show();
  showAppToast(&window_, QStringLiteral("beside me"));
  clock_.advance(240ms);
  auto* toast = window_.findChild<ToastEntry*>(QStringLiteral("app-toast"));
  ASSERT_NE(toast, nullptr);
  const QRect body(toast->content()->mapTo(&window_, QPoint()), toast->content()->size());
  EXPECT_EQ(window_.childAt(QPoint(body.center().x(), body.bottom() + 10)), &beneath);
  QWidget* onBody = window_.childAt(body.center());
  EXPECT_TRUE(onBody == toast->content() || toast->content()->isAncestorOf(onBody));
}

TEST_F(ToastTest, EachWindowHasItsOwnSlot) {
  QWidget other;
  setWidgetClock(&other, &clock_);
  other.resize(400, 700);
  other.show();
  showAppToast(&window_, QStringLiteral("here"));
  showAppToast(&other, QStringLiteral("there"));
  ASSERT_NE(ToastEntry::current(&window_), nullptr);
  ASSERT_NE(ToastEntry::current(&other), nullptr);
  EXPECT_NE(ToastEntry::current(&window_), ToastEntry::current(&other));
  EXPECT_FALSE(ToastEntry::current(&window_)->isRemoved())
      << "a toast in another window leaves this one alone";
  EXPECT_EQ(shownToasts().size(), 1);
}

TEST_F(ToastTest, NoContextShowsNothing) {
  showAppToast(nullptr, QStringLiteral("nowhere"));
  showAppToastVia(nullptr, QStringLiteral("nowhere"));
  EXPECT_EQ(ToastEntry::current(&window_), nullptr);
  EXPECT_EQ(ToastEntry::current(nullptr), nullptr);
}

TEST_F(ToastTest, TopBannerStays4sAndItsDismissRunsTheExitAnimation) {
  std::function<void()> dismissBanner;
  showAppTopBannerVia(AppOverlay::of(&window_), [&](QWidget* parent, std::function<void()> dismiss) {
    dismissBanner = dismiss;
    auto* content = new QWidget(parent);
    content->setObjectName(QStringLiteral("banner-content"));
    return content;
  });
  clock_.advance(240ms + 3999ms);
  EXPECT_FALSE(ToastEntry::current(&window_)->isRemoved());
  clock_.advance(1ms);
  EXPECT_TRUE(ToastEntry::current(&window_)->isRemoved());

  // A toast replaces a banner at once.
  showAppTopBannerVia(AppOverlay::of(&window_), [&](QWidget* parent, std::function<void()> dismiss) {
    dismissBanner = dismiss;
    return new QWidget(parent);
  });
  showAppToast(&window_, QStringLiteral("replaces the banner"));
  EXPECT_EQ(shownToasts().size(), 1);
  dismissBanner();  // the replaced banner's dismiss is harmless
  EXPECT_EQ(shownToasts().size(), 1);
}

TEST(ProgressBarTest, ValueIsClampedAndAbsentMeansRunning) {
  HalvorenProgressBar bar;
  bar.setValue(1.7);
  EXPECT_EQ(bar.value(), 1.0);
  bar.setValue(-0.2);
  EXPECT_EQ(bar.value(), 0.0);
  bar.setValue(std::nullopt);
  EXPECT_EQ(bar.value(), std::nullopt);
}

}  // namespace
}  // namespace halvoren
