// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/auth/presentation/phone/phone_entry_screen.h"

#include "app/core/errors/error_providers.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/features/auth/application/phone_entry_controller.h"
#include "app/features/auth/presentation/shared/sign_in_page.h"
#include "app/features/auth/presentation/shared/sign_in_test_support.h"
#include "app/splash/auth_layout/adaptive_auth_layout.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::spinUntil;

class PhoneEntryScreenTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    std::vector<foundation::Route> routes;
    for (const QString& pattern : {u"/auth/phone"_s, u"/auth/otp"_s, u"/market"_s}) {
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/auth/phone"_s});
    container = makeContainer(
        {deviceIdentityServiceProvider.overrideWith(
             [d = device](foundation::Ref&) -> std::shared_ptr<DeviceIdentityService> { return d; }),
         appRouterProvider.overrideWithValue(router),
         clientReportDeviceProvider.overrideWithValue(
             ClientReportDevice{u"3.4.9+349"_s, u"Desk"_s, std::nullopt})});
    screen =
        std::make_unique<PhoneEntryScreen>(*container, [this](const QString& kind) { opened.append(kind); });
    screen->resize(390, 760);
    screen->show();
  }
  void TearDown() override {
    screen.reset();
    clearApplicationTheme();
  }
  bool submitEnabled() {
    const bool primary = screen->findChild<PrimaryButton*>(u"phone-entry-submit"_s)->isEnabled();
    EXPECT_EQ(screen->findChild<AuthTopBarCheckButton*>(u"phone-entry-check"_s)->isEnabled(), primary)
        << "both submit controls follow one rule";
    return primary;
  }

  std::shared_ptr<foundation::Router> router;
  std::unique_ptr<PhoneEntryScreen> screen;
  QStringList opened;
};

TEST_F(PhoneEntryScreenTest, SubmitFollowsTheNumberAndTheConsentsKeystrokeByKeystroke) {
  auto controller = container->read(phoneEntryControllerProvider.notifier());
  screen->phoneText().setText(u"999123456"_s);
  EXPECT_FALSE(submitEnabled());
  for (int i = 0; i < 3; ++i) controller->toggleConsent(i, true);
  EXPECT_FALSE(submitEnabled()) << "nine digits are too few";
  screen->phoneText().setText(u"9991234567"_s);
  EXPECT_TRUE(submitEnabled());
  screen->phoneText().setText(u"99912345678"_s);
  EXPECT_TRUE(submitEnabled()) << "extra digits are cut to the country's length";
  controller->toggleConsent(1, false);
  EXPECT_FALSE(submitEnabled());
}

// The consent note is a whole sentence: in a narrow column it wraps onto as many lines as it needs.
TEST_F(PhoneEntryScreenTest, TheConsentNoteShowsItsWholeSentence) {
  QCoreApplication::sendPostedEvents();
  auto* note = screen->findChild<KitLabel*>(u"phone-entry-note"_s);
  ASSERT_NE(note, nullptr);
  const QFont font = kitFont(note, TextStyles::footnote);
  const double line = textHeight(u"By"_s, font, 1000);
  ASSERT_GT(textWidth(note->text(), font), note->width()) << "the sentence is wider than the column";
  EXPECT_GE(note->height(), 2 * line - 1) << "more than one line";
  EXPECT_NEAR(note->height(), textHeight(note->text(), font, note->width(), {.maxLines = 0}), 1.0);
}

TEST_F(PhoneEntryScreenTest, TheAnswerReplacesThePhoneEntryByTheCodeStep) {
  auto controller = container->read(phoneEntryControllerProvider.notifier());
  for (int i = 0; i < 3; ++i) controller->toggleConsent(i, true);
  screen->phoneText().setText(u"8 (999) 123-45-67"_s);
  transport->enqueue(testing::envelopeReply({{"method", "PUSH"}}));
  auto* submit = screen->findChild<PrimaryButton*>(u"phone-entry-submit"_s);
  QTest::mouseClick(submit, Qt::LeftButton, {}, submit->rect().center());
  ASSERT_TRUE(spinUntil([&] { return router->location() == u"/auth/otp"_s; }, std::chrono::seconds(5)));
  EXPECT_EQ(router->pages().size(), 1) << "a go, not a push";
}

TEST_F(PhoneEntryScreenTest, AnUnexpectedRefusalOffersAReportWhoseOutcomeIsToasted) {
  auto controller = container->read(phoneEntryControllerProvider.notifier());
  for (int i = 0; i < 3; ++i) controller->toggleConsent(i, true);
  screen->phoneText().setText(u"8 (999) 123-45-67"_s);
  transport->enqueue(errorReply(500, "SYSTEM.BROKEN", "boom"));
  transport->enqueue(testing::envelopeReply(nullptr));
  auto* submit = screen->findChild<PrimaryButton*>(u"phone-entry-submit"_s);
  QTest::mouseClick(submit, Qt::LeftButton, {}, submit->rect().center());
  ASSERT_TRUE(spinUntil([&] { return screen->findChild<PrimaryButton*>(u"error-report-send"_s) != nullptr; },
                        std::chrono::seconds(5)));
  EXPECT_FALSE(controller->state().unexpectedError) << "the screen took the error before showing it";

  auto* send = screen->findChild<PrimaryButton*>(u"error-report-send"_s);
  QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
  const auto toastSays = [&](const QString& text) {
    for (auto* toast : screen->findChildren<AppToast*>()) {
      if (toast->message() == text) return true;
    }
    return false;
  };
  ASSERT_TRUE(spinUntil([&] { return toastSays(u"Report sent. Thank you!"_s); }, std::chrono::seconds(5)));
  ASSERT_EQ(transport->requests().size(), 2);
  EXPECT_EQ(requestPaths().at(1), u"POST /api/v1/client-reports"_s);
  EXPECT_EQ(requestBody(1)["route"], "/auth/phone");
  EXPECT_EQ(requestBody(1)["errorCode"], "SYSTEM.BROKEN");
}

TEST_F(PhoneEntryScreenTest, AWideWindowShowsTheAdaptiveSignInLayout) {
  EXPECT_FALSE(screen->findChild<SignInPage*>()->isAdaptive());
  EXPECT_FALSE(screen->findChild<AdaptiveAuthLayout*>());
  screen->resize(1000, 700);
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(screen->findChild<SignInPage*>()->isAdaptive());
  EXPECT_TRUE(screen->findChild<AdaptiveAuthLayout*>());
  EXPECT_TRUE(screen->findChild<PrimaryButton*>(u"phone-entry-submit"_s))
      << "the form moved into the wide frame";
  screen->resize(390, 760);
  EXPECT_FALSE(screen->findChild<SignInPage*>()->isAdaptive());
}

}  // namespace
}  // namespace halvoren
