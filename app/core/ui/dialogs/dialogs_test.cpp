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
#include "foundation/async/spawn.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/testing/settle_ui.h"
#include "foundation/testing/widget_keys.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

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

// The keyboard inside modals: a window with controls behind the modal, an opener reached by Tab.
class ModalKeyboardTest : public DialogTest {
 protected:
  ModalKeyboardTest() {
    QApplication::setActiveWindow(&window_);
    behind_ = new QLineEdit(&window_);
    opener_ = new KitTextButton(&window_);
    opener_->setText(QStringLiteral("Log out"));
    opener_->setGeometry(0, 40, 120, 44);
    opener_->setOnTap([this] { open(QStringLiteral("Log out?")); });
    behind_->show();
    opener_->show();
    behind_->setFocus();
    QTest::keyClick(behind_, Qt::Key_Tab);
  }

  void open(const QString& title) {
    HalvorenDialogOptions options{.secondaryLabel = QStringLiteral("Cancel")};
    dialogs_.emplace_back(showHalvorenDialog(&window_, Icons::warning, title, QStringLiteral("Sure?"),
                                             QStringLiteral("OK"), std::move(options)));
  }
  int openRoutes() {
    int n = 0;
    for (auto* route : window_.findChildren<ModalRoute*>()) n += route->isClosed() ? 0 : 1;
    return n;
  }
  ModalRoute* topRoute() { return ModalRoute::top(&window_); }
  QWidget* focused() { return QApplication::focusWidget(); }

  QLineEdit* behind_;
  KitTextButton* opener_;
  std::vector<foundation::SharedFuture<>> dialogs_;
};

TEST_F(ModalKeyboardTest, TabAndShiftTabGoRoundTheDialogsButtonsAndNeverBehindIt) {
  ASSERT_TRUE(opener_->hasFocus());
  QTest::keyClick(opener_, Qt::Key_Space);
  ASSERT_EQ(openRoutes(), 1);
  auto* primary = find<PrimaryButton>("halvoren-dialog-primary");
  auto* secondary = find<KitTextButton>("halvoren-dialog-secondary");
  EXPECT_EQ(focused(), primary) << "the default button has the focus on open";

  const struct {
    Qt::Key key;
    QWidget* then;
  } steps[] = {{Qt::Key_Tab, secondary},
               {Qt::Key_Tab, primary},
               {Qt::Key_Tab, secondary},
               {Qt::Key_Backtab, primary},
               {Qt::Key_Backtab, secondary}};
  for (const auto& step : steps) {
    QTest::keyClick(focused(), step.key, step.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(focused(), step.then) << "on "
                                    << (focused() ? focused()->objectName().toStdString() : "nothing")
                                    << " after key " << step.key;
  }
  QTest::keyClick(focused(), Qt::Key_Space);
  EXPECT_EQ(openRoutes(), 0) << "Space pressed the dialog's Cancel, not the opener behind it";
}

TEST_F(ModalKeyboardTest, EscapeClosesTheTopModalWhereverTheFocusIs) {
  QTest::keyClick(opener_, Qt::Key_Return);
  QWidget* lowerPrimary = focused();
  open(QStringLiteral("Really?"));
  ASSERT_EQ(openRoutes(), 2);
  ModalRoute* upper = topRoute();
  QTest::keyClick(focused(), Qt::Key_Escape);
  EXPECT_TRUE(upper->isClosed());
  EXPECT_EQ(openRoutes(), 1);
  EXPECT_EQ(focused(), lowerPrimary) << "the focus went back into the dialog below";
  // Focus that went astray, to a field behind the dialog that has Escape for itself, still closes it.
  behind_->setFocus();
  QTest::keyClick(behind_, Qt::Key_Escape);
  EXPECT_EQ(openRoutes(), 0);
}

TEST_F(ModalKeyboardTest, ReturnPressesTheDefaultButtonWhenTheFocusedControlLeavesIt) {
  auto* content = new QWidget;
  auto* field = new QLineEdit(content);
  auto* ok = new KitTextButton(content);
  int presses = 0;
  ok->setText(QStringLiteral("OK"));
  ok->setOnTap([&] { ++presses; });
  ok->setGeometry(0, 40, 80, 44);
  ModalRoute::markInitialFocus(field);
  auto* route = new ModalRoute(content, [](QWidget* c, QSize) { c->setGeometry(0, 0, 200, 100); });
  route->setDefaultButton(ok);
  route->open(AppOverlay::of(&window_));
  ASSERT_EQ(focused(), field) << "the marked field takes the focus on open";
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(presses, 1);
  route->close();
  EXPECT_EQ(focused(), opener_);
}

// A confirming button acts for its opener: the keyboard goes back to the opener once the opener has acted on
// the answer, never to an opener that the action took away (a confirmed "Log out" rebuilds the screen behind
// it and then leaves it): that one would be heard by a reader as it goes, nameless. The window then keeps the
// keyboard, and Tab starts from the window's first control.
TEST_F(ModalKeyboardTest, AConfirmedActionGivesTheKeyboardBackOnlyToAnOpenerThatIsStillThere) {
  for (const bool takesTheOpenerAway : {false, true}) {
    SCOPED_TRACE(takesTheOpenerAway ? "the action takes the opener away" : "the opener stays");
    QPointer<KitTextButton> opener = new KitTextButton(&window_);
    opener->setText(QStringLiteral("Log out"));
    opener->setGeometry(0, 100, 120, 44);
    opener->setOnTap([] {});
    opener->show();
    opener->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), opener.data());
    auto confirmed = std::make_shared<bool>(false);
    QCoro::Task<> asked = showHalvorenDialog(&window_, Icons::warning, QStringLiteral("Log out?"),
                                             QStringLiteral("Sure?"), QStringLiteral("Log out"),
                                             {.onPrimary =
                                                  [confirmed](QWidget* dialog) {
                                                    *confirmed = true;
                                                    closeModal(dialog);
                                                  },
                                              .secondaryLabel = QStringLiteral("Cancel")});
    foundation::spawn(
        [](QCoro::Task<> asked, std::shared_ptr<bool> confirmed, QPointer<KitTextButton> opener,
           bool away) -> QCoro::Task<> {
          co_await std::move(asked);
          // The screen behind acts on the answer: it rebuilds its rows, the row that opened the dialog among
          // them.
          if (*confirmed && away) delete opener.data();
        }(std::move(asked), confirmed, opener, takesTheOpenerAway),
        QStringLiteral("test"));
    QStringList focusedAfter;
    const QMetaObject::Connection heard =
        QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
          focusedAfter << (now ? now->objectName() + u'(' +
                                     QString::fromLatin1(now->metaObject()->className()) + u')'
                               : QStringLiteral("nothing"));
        });
    ASSERT_EQ(focused()->objectName(), QStringLiteral("halvoren-dialog-primary"));
    QTest::keyClick(focused(), Qt::Key_Return);
    foundation::testing::settleUi(clock_);
    QObject::disconnect(heard);
    EXPECT_EQ(openRoutes(), 0);
    if (takesTheOpenerAway) {
      EXPECT_TRUE(opener.isNull());
      EXPECT_EQ(focused(), &window_) << "the window keeps the keyboard";
      EXPECT_EQ(focusedAfter, QStringList{u"(QWidget)"_s}) << "nothing took the keyboard on the way";
    } else {
      EXPECT_EQ(focused(), opener.data());
      EXPECT_EQ(focusedAfter.size(), 1) << focusedAfter.join(u", "_s).toStdString();
      delete opener.data();
    }
  }
}

// A row of a sheet that closes the sheet and opens a dialog: when the dialog goes, its opener has gone with
// the sheet, so the keyboard returns to what opened the sheet.
TEST_F(ModalKeyboardTest, AControlThatWentWithItsRouteHandsTheFocusBackToThatRoutesOpener) {
  auto* content = new QWidget;
  auto* row = new KitTextButton(content);
  row->setText(QStringLiteral("Delete"));
  row->setGeometry(0, 0, 80, 44);
  auto* sheet = new ModalRoute(content, [](QWidget* c, QSize) { c->setGeometry(0, 0, 200, 100); });
  row->setOnTap([&] {
    open(QStringLiteral("Delete?"));
    sheet->close();
  });
  sheet->open(AppOverlay::of(&window_));
  ASSERT_EQ(focused(), row) << (focused() ? focused()->objectName().toStdString() : "nothing");
  QTest::keyClick(row, Qt::Key_Return);
  ASSERT_EQ(openRoutes(), 1);
  QTest::keyClick(focused(), Qt::Key_Escape);
  EXPECT_EQ(openRoutes(), 0);
  EXPECT_EQ(focused(), opener_);
}

// A sheet that opens as another window lets the keyboard go (a file picker just closed, its window not yet
// handed back): what it gives back to is still the control that had the keyboard in its own window, whether
// it closes for its action (Send) or is dismissed.
TEST_F(ModalKeyboardTest, ASheetOpenedWhileAnotherWindowHasTheKeyboardGivesItBackToItsOpener) {
  for (const bool forAction : {true, false}) {
    SCOPED_TRACE(forAction ? "closed for its action" : "dismissed");
    ASSERT_EQ(focused(), opener_);
    QWidget picker;
    auto* pickerField = new QLineEdit(&picker);
    picker.show();
    QApplication::setActiveWindow(&picker);
    pickerField->setFocus();
    ASSERT_EQ(focused(), pickerField);

    auto* content = new QWidget;
    auto* send = new KitTextButton(content);
    send->setText(QStringLiteral("Send"));
    send->setOnTap([] {});
    send->setGeometry(0, 0, 80, 44);
    auto* sheet = new ModalRoute(content, [](QWidget* c, QSize) { c->setGeometry(0, 0, 200, 100); });
    sheet->open(AppOverlay::of(&window_));
    picker.hide();
    foundation::testing::settleUi(clock_);  // the system's word that the picker's window went
    QApplication::setActiveWindow(&window_);
    send->setFocus();
    ASSERT_EQ(focused(), send);
    if (forAction) {
      sheet->closeForAction();
    } else {
      sheet->close();
    }
    foundation::testing::settleUi(clock_);
    EXPECT_EQ(focused(), opener_) << "the keyboard is on "
                                  << (focused() ? focused()->objectName().toStdString() + " (" +
                                                      focused()->metaObject()->className() + ")"
                                                : std::string("nothing"));
    opener_->setFocus();
  }
}

}  // namespace
}  // namespace halvoren
