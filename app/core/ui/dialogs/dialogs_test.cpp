#include "app/core/ui/dialogs/error_report_dialog.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 800);
    window_.show();
  }
  ~DialogTest() override { clearApplicationTheme(); }

  template <typename T>
  T* find(const char* key) {
    return foundation::testing::findKey<T>(window_, QString::fromLatin1(key));
  }
  bool dialogOpen() {
    auto* route = find<ModalRoute>("modal-route");
    return route && !route->isClosed();
  }

  foundation::FakeClock clock_;
  QWidget window_;
};

// Closing gives the keyboard back to what had it, not to the window's first control.
TEST_F(DialogTest, ClosingGivesTheFocusBackToWhereItWas) {
  QApplication::setActiveWindow(&window_);
  auto* first = new QLineEdit(&window_);
  auto* typing = new QLineEdit(&window_);
  first->show();
  typing->show();
  typing->setFocus();
  ASSERT_TRUE(typing->hasFocus());
  foundation::SharedFuture<> closed(showHalvorenDialog(&window_, Icons::warning, QStringLiteral("Leave?"),
                                                       QStringLiteral("Changes are lost."),
                                                       QStringLiteral("Leave")));
  EXPECT_FALSE(typing->hasFocus());
  QTest::mouseClick(find<PrimaryButton>("halvoren-dialog-primary"), Qt::LeftButton);
  EXPECT_FALSE(dialogOpen());
  EXPECT_TRUE(typing->hasFocus());
}

TEST_F(DialogTest, WithoutSecondaryLabelOnlyThePrimaryButtonIsShownAndItCloses) {
  foundation::SharedFuture<> closed(showHalvorenDialog(&window_, Icons::warning, QStringLiteral("Leave?"),
                                                       QStringLiteral("Changes are lost."),
                                                       QStringLiteral("Leave")));
  ASSERT_NE(find<PrimaryButton>("halvoren-dialog-primary"), nullptr);
  EXPECT_EQ(find<KitTextButton>("halvoren-dialog-secondary"), nullptr);
  QTest::mouseClick(find<PrimaryButton>("halvoren-dialog-primary"), Qt::LeftButton);
  EXPECT_FALSE(dialogOpen());
  clock_.flushMicrotasks();
  EXPECT_TRUE(closed.isReady());
}

TEST_F(DialogTest, OnPrimaryKeepsTheDialogOpenUnlessItClosesIt) {
  int presses = 0;
  bool closeOnPress = false;
  foundation::SharedFuture<> closed(
      showHalvorenDialog(&window_, Icons::warning, QStringLiteral("Delete set?"),
                         QStringLiteral("It cannot be restored."), QStringLiteral("Delete"),
                         {.destructivePrimary = true,
                          .onPrimary =
                              [&](QWidget* dialog) {
                                ++presses;
                                if (closeOnPress) closeModal(dialog);
                              },
                          .secondaryLabel = QStringLiteral("Cancel")}));
  auto* primary = find<PrimaryButton>("halvoren-dialog-primary");
  ASSERT_NE(primary, nullptr);
  EXPECT_TRUE(primary->isDestructive());
  ASSERT_NE(find<KitTextButton>("halvoren-dialog-secondary"), nullptr);

  QTest::mouseClick(primary, Qt::LeftButton);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(dialogOpen());

  closeOnPress = true;
  QTest::mouseClick(primary, Qt::LeftButton);
  EXPECT_EQ(presses, 2);
  EXPECT_FALSE(dialogOpen());
}

// An opener whose callback owns what it captures (a shared answer) builds the options before it awaits the
// dialog: the callback is released exactly once, when the dialog goes. (Written inside the co_await
// expression, g++ 12 destroys the lambda temporary twice and the capture is released one time too many.)
TEST_F(DialogTest, AnOnPrimaryThatOwnsWhatItCapturesIsReleasedOnceTheDialogIsGone) {
  std::weak_ptr<int> seen;
  bool answered = false;
  const auto ask = [&]() -> QCoro::Task<> {
    auto answer = std::make_shared<int>(0);
    seen = answer;
    HalvorenDialogOptions options{.onPrimary =
                                      [answer](QWidget* dialog) {
                                        closeModal(dialog);
                                        *answer = 7;
                                      },
                                  .secondaryLabel = QStringLiteral("Cancel")};
    co_await showHalvorenDialog(&window_, Icons::warning, QStringLiteral("Delete?"), QStringLiteral("m"),
                                QStringLiteral("Delete"), std::move(options));
    answered = *answer == 7;
  };
  foundation::SharedFuture<> done(ask());
  QTest::mouseClick(find<PrimaryButton>("halvoren-dialog-primary"), Qt::LeftButton);
  clock_.flushMicrotasks();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  clock_.flushMicrotasks();
  EXPECT_TRUE(done.isReady());
  EXPECT_TRUE(answered);
  EXPECT_TRUE(seen.expired()) << "nothing keeps the callback's capture once the dialog is gone";
  EXPECT_EQ(seen.use_count(), 0) << "and it was released exactly as often as it was held";
}

TEST_F(DialogTest, SecondaryActionCloses) {
  foundation::SharedFuture<> closed(showHalvorenDialog(
      &window_, Icons::warning, QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("OK"),
      {.onPrimary = [](QWidget*) {}, .secondaryLabel = QStringLiteral("Cancel")}));
  QTest::mouseClick(find<KitTextButton>("halvoren-dialog-secondary"), Qt::LeftButton);
  EXPECT_FALSE(dialogOpen());
}

TEST_F(DialogTest, ADialogWhoseWindowGoesEndsTheWaitOfItsOpener) {
  auto window = std::make_unique<QWidget>();
  setWidgetClock(window.get(), &clock_);
  window->resize(400, 800);
  window->show();
  foundation::SharedFuture<> closed(showHalvorenDialog(window.get(), Icons::warning, QStringLiteral("t"),
                                                       QStringLiteral("m"), QStringLiteral("OK")));
  ASSERT_NE(window->findChild<ModalRoute*>(QStringLiteral("modal-route")), nullptr);
  window.reset();
  clock_.flushMicrotasks();
  EXPECT_TRUE(closed.isReady()) << "the opener is not left waiting for a route that no longer exists";
}

TEST(ErrorReportTextTest, DetailsAndClipboardLines) {
  struct Case {
    ErrorReportDetails error;
    QString details;
    QString copied;
  };
  const Case cases[] = {
      {{QStringLiteral("CHAT.FORBIDDEN"), QStringLiteral("req-1"), QStringLiteral("No access")},
       QStringLiteral("CHAT.FORBIDDEN · req-1"),
       QStringLiteral("code: CHAT.FORBIDDEN\nrequestId: req-1\nmessage: No access")},
      {{std::nullopt, QStringLiteral("req-2"), std::nullopt},
       QStringLiteral("req-2"),
       QStringLiteral("requestId: req-2")},
      {{std::nullopt, QStringLiteral("req-3"), QStringLiteral("Boom")},
       QStringLiteral("req-3"),
       QStringLiteral("requestId: req-3\nmessage: Boom")},
      {{}, QString(), QString()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(errorTechnicalDetails(c.error), c.details);
    EXPECT_EQ(errorDetailsForClipboard(c.error), c.copied);
  }
}

TEST_F(DialogTest, CopyingGoesThroughTheClipboardPortAndConfirmsOnlyWhatItTook) {
  const auto copiedToast = [this] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto* toast : window_.findChildren<AppToast*>()) {
      if (toast->message() == QStringLiteral("Error details copied")) return true;
    }
    return false;
  };
  auto clipboard = std::make_shared<foundation::FakeClipboard>();
  clipboard->unavailable = true;
  foundation::SharedFuture<> closed(presentErrorReportDialog(
      &window_, {std::nullopt, QStringLiteral("req-9"), QStringLiteral("Server said no")},
      [] { return []() -> QCoro::Task<> { co_return; }(); }, clipboard));
  auto* chip = find<QWidget>("error-report-copy");
  ASSERT_NE(chip, nullptr);
  QTest::mouseClick(chip, Qt::LeftButton);
  clock_.flushMicrotasks();
  EXPECT_FALSE(clipboard->text.has_value());
  EXPECT_FALSE(copiedToast()) << "nothing was copied, so nothing is confirmed";

  clipboard->unavailable = false;
  QTest::mouseClick(chip, Qt::LeftButton);
  clock_.flushMicrotasks();
  EXPECT_EQ(clipboard->text, QStringLiteral("requestId: req-9\nmessage: Server said no"));
  EXPECT_TRUE(copiedToast());
}

TEST_F(DialogTest, WithoutCodeAndRequestIdThereIsNoDetailsChip) {
  foundation::SharedFuture<> closed(
      presentErrorReportDialog(&window_, {.message = QStringLiteral("x")}, {}, nullptr));
  EXPECT_EQ(find<QWidget>("error-report-copy"), nullptr);
}

TEST_F(DialogTest, WhileSendingBothButtonsDoNothingAndTheDialogClosesWhenDone) {
  foundation::Completer<> sent;
  int reports = 0;
  foundation::SharedFuture<> closed(presentErrorReportDialog(
      &window_, {.code = QStringLiteral("X")},
      [&] {
        ++reports;
        return [](foundation::SharedFuture<> done) -> QCoro::Task<> { co_await done; }(sent.future());
      },
      nullptr));
  auto* send = find<PrimaryButton>("error-report-send");
  auto* close = find<KitTextButton>("error-report-close");
  ASSERT_TRUE(send && close);
  QTest::mouseClick(send, Qt::LeftButton);
  EXPECT_TRUE(send->isLoading());

  QTest::mouseClick(send, Qt::LeftButton);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(dialogOpen()) << "Close must do nothing while sending";

  sent.complete();
  clock_.flushMicrotasks();
  EXPECT_FALSE(dialogOpen());
}

TEST_F(DialogTest, AFailedReportStillClosesAndReachesTheCaller) {
  auto* dialog = new ErrorReportDialog(
      {.code = QStringLiteral("X")},
      []() -> QCoro::Task<> {
        throw Error(QStringLiteral("offline"));
        co_return;
      },
      nullptr);
  auto* route = new ModalRoute(dialog, [](QWidget* content, QSize) { content->setGeometry(0, 0, 360, 400); });
  route->open(AppOverlay::of(&window_));
  foundation::SharedFuture<> reported(dialog->report());
  clock_.flushMicrotasks();
  ASSERT_TRUE(reported.isReady());
  EXPECT_THROW(reported.result(), Error);
  EXPECT_TRUE(route->isClosed());
}

}  // namespace
}  // namespace halvoren
