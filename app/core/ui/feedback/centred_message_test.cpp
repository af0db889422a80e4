#include "app/core/ui/feedback/centred_message.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/widget_keys.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::clickKey;
using foundation::testing::findShownKey;

class CentredMessageTest : public ::testing::Test {
 protected:
  CentredMessageTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    window_.resize(800, 600);
    window_.show();
  }
  ~CentredMessageTest() override { clearApplicationTheme(); }

  CentredMessage* place(CentredMessageArgs args) {
    auto* message = new CentredMessage(std::move(args), &window_);
    window_.layout()->addWidget(message);
    message->show();
    QApplication::processEvents();
    return message;
  }
  QString textOf(const QString& key) {
    auto* label = findShownKey<KitLabel>(window_, key);
    return label ? label->text() : u"<none>"_s;
  }
  QRect geometryOf(const QString& key) {
    QWidget* w = findShownKey(window_, key);
    return w ? QRect(w->mapTo(&window_, QPoint(0, 0)), w->size()) : QRect();
  }

  foundation::FakeClock clock_;
  QWidget window_;
};

TEST_F(CentredMessageTest, TitleBodyAndActionBearTheKeyAndTheActionRunsOnClick) {
  int presses = 0;
  place({.key = u"set-sign-in"_s,
         .title = u"Sign in to open the set"_s,
         .body = u"The set belongs to a church"_s,
         .action = MessageAction{
             .label = u"Sign in"_s, .look = MessageAction::Look::primary, .onPressed = [&] { ++presses; }}});
  EXPECT_EQ(textOf(u"set-sign-in"_s), u"Sign in to open the set"_s);
  EXPECT_EQ(textOf(u"set-sign-in-body"_s), u"The set belongs to a church"_s);
  ASSERT_NE(findShownKey<PrimaryButton>(window_, u"set-sign-in-action"_s), nullptr);
  clickKey(window_, u"set-sign-in-action"_s);
  EXPECT_EQ(presses, 1);
  EXPECT_LT(geometryOf(u"set-sign-in"_s).bottom(), geometryOf(u"set-sign-in-body"_s).top());
  EXPECT_LT(geometryOf(u"set-sign-in-body"_s).bottom(), geometryOf(u"set-sign-in-action"_s).top());
}

TEST_F(CentredMessageTest, WithoutTitleTheBodyBearsTheKeyAndAnActionMayNameItself) {
  int retries = 0;
  place({.key = u"list-error"_s,
         .body = u"Could not load"_s,
         .action = MessageAction{.key = u"list-error-retry"_s,
                                 .label = u"Retry"_s,
                                 .look = MessageAction::Look::text,
                                 .onPressed = [&] { ++retries; }},
         .icon = U'\uE000'});
  EXPECT_EQ(textOf(u"list-error"_s), u"Could not load"_s);
  EXPECT_EQ(findShownKey(window_, u"list-error-action"_s), nullptr);
  auto* retry = findShownKey<KitTextButton>(window_, u"list-error-retry"_s);
  ASSERT_NE(retry, nullptr);
  EXPECT_LT(retry->width(), window_.width() / 2) << "a text action keeps its own width, centred";
  EXPECT_NEAR(geometryOf(u"list-error-retry"_s).center().x(), window_.width() / 2, 1);
  clickKey(window_, u"list-error-retry"_s);
  EXPECT_EQ(retries, 1);
}

TEST_F(CentredMessageTest, ACallersControlStandsUnderTheBodyCentredAtItsOwnWidth) {
  auto* more = new PrimaryButton(u"Show more"_s);
  more->setObjectName(u"nothing-yet-more"_s);
  more->setFixedWidth(240);
  int presses = 0;
  more->setOnPressed([&] { ++presses; });
  CentredMessage* message =
      place({.key = u"nothing-yet"_s, .body = u"Nothing through May"_s, .control = more});
  EXPECT_TRUE(message->isAncestorOf(more)) << "the message owns it";
  EXPECT_LT(geometryOf(u"nothing-yet"_s).bottom(), geometryOf(u"nothing-yet-more"_s).top());
  EXPECT_NEAR(geometryOf(u"nothing-yet-more"_s).center().x(), window_.width() / 2, 1);
  EXPECT_EQ(geometryOf(u"nothing-yet-more"_s).width(), 240);
  clickKey(window_, u"nothing-yet-more"_s);
  EXPECT_EQ(presses, 1);
}

TEST_F(CentredMessageTest, ALoadingMessageShowsItsTurningSpinnerAbove) {
  place({.key = u"form"_s, .loading = true, .fillsArea = true});
  auto* spinner = findShownKey<Spinner>(window_, u"form-loading"_s);
  ASSERT_NE(spinner, nullptr);
  EXPECT_FALSE(spinner->size().isEmpty());
  EXPECT_EQ(window_.findChildren<KitLabel*>().size(), 0) << "a spinner alone: no title, no body";

  place({.key = u"joining"_s, .title = u"Joining the church"_s, .loading = true});
  EXPECT_LT(geometryOf(u"joining-loading"_s).bottom(), geometryOf(u"joining"_s).top());
}

TEST_F(CentredMessageTest, AMessageThatFillsItsAreaStandsAThirdDownInANarrowColumn) {
  place({.key = u"gone"_s,
         .title = u"The church is gone"_s,
         .body = u"Its page was removed"_s,
         .action = MessageAction{.label = u"Back"_s, .onPressed = [] {}},
         .fillsArea = true});
  const QRect title = geometryOf(u"gone"_s);
  const QRect action = geometryOf(u"gone-action"_s);
  EXPECT_EQ(action.width(), 480) << "the column is at most 480 wide";
  EXPECT_NEAR(action.center().x(), window_.width() / 2, 1);
  const int above = title.top() - 24;
  const int below = window_.height() - 24 - action.bottom() - 1;
  EXPECT_NEAR(below, 2 * above, 2) << "one stretch above, two below";
}

}  // namespace
}  // namespace halvoren
