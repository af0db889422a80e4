// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/auth/presentation/profile_setup/profile_setup_screen.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/profile_fields/birth_date_picker_sheet.h"
#include "app/core/ui/profile_fields/username_availability_link.h"
#include "app/features/auth/presentation/shared/sign_in_test_support.h"
#include "app/splash/auth_layout/adaptive_auth_layout.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

class ProfileSetupScreenTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    transport->setResponder([](const auto&) {
      return testing::envelopeReply({{"available", true}, {"reason", nullptr}});
    });
    setApplicationTheme(HalvorenTheme::light());
  }
  void TearDown() override {
    screen_.reset();
    container.reset();
    clearApplicationTheme();
  }
  void open(QSize size) {
    screen_ = std::make_unique<ProfileSetupScreen>(*container, ProfileSetupArgs{u"+79991234567"_s, u"reg"_s});
    screen_->resize(size);
    screen_->show();
    foundation::testing::settleUi();
  }
  QLineEdit* editor(const QString& key) {
    auto* field = screen_->findChild<HalvorenTextField*>(key);
    return field ? field->input()->lineEdit() : nullptr;
  }
  ProfileSetupState state() {
    return container->read(profileSetupControllerProvider(ProfileSetupKey{u"reg"_s, u"+79991234567"_s}));
  }

  std::unique_ptr<ProfileSetupScreen> screen_;
};

TEST_F(ProfileSetupScreenTest, TheUsernameFieldDropsDisallowedCharactersAndTheStateIsLowerCased) {
  open(QSize(420, 900));
  auto* username = editor(u"profile-setup-username"_s);
  ASSERT_TRUE(username);
  username->setFocus();
  QTest::keyClicks(username, u"Anna K!_1"_s);
  EXPECT_EQ(username->text(), u"AnnaK_1"_s);
  EXPECT_EQ(state().username, u"annak_1"_s);
  EXPECT_EQ(state().usernameStatus, UsernameStatus::checking);
  EXPECT_EQ(screen_->findChild<UsernameAvailabilityLink*>()->text(),
            u"5–30 characters: latin, digits, _. Starts with a letter"_s);

  auto* cta = screen_->findChild<PrimaryButton*>(u"profile-setup-continue"_s);
  EXPECT_FALSE(cta->hasOnTap()) << "names missing";
  QTest::keyClicks(editor(u"profile-setup-first-name"_s), u"anna"_s);
  EXPECT_EQ(editor(u"profile-setup-first-name"_s)->text(), u"Anna"_s) << "names are capitalised as typed";
  QTest::keyClicks(editor(u"profile-setup-last-name"_s), u"karenina"_s);
  EXPECT_TRUE(cta->hasOnTap());
}

TEST_F(ProfileSetupScreenTest, AWideWindowUsesTheSignInFrame) {
  open(QSize(1280, 800));
  EXPECT_TRUE(screen_->findChild<AdaptiveAuthLayout*>());
  screen_->resize(420, 800);
  foundation::testing::settleUi();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(screen_->findChild<AdaptiveAuthLayout*>());
  EXPECT_TRUE(editor(u"profile-setup-username"_s)) << "the form moves with the frame";
}

TEST_F(ProfileSetupScreenTest, TheBirthDatePickerLimits) {
  using Limits = BirthDatePickerSheet::Limits;
  EXPECT_EQ(BirthDatePickerSheet::limitsFor(QDate(2030, 6, 15), std::nullopt),
            (Limits{QDate(1900, 1, 1), QDate(2018, 6, 15), QDate(2005, 6, 15)}));
  EXPECT_EQ(BirthDatePickerSheet::limitsFor(QDate(2030, 6, 15), QDate(2020, 1, 1)).selected,
            QDate(2018, 6, 15));
  EXPECT_EQ(BirthDatePickerSheet::limitsFor(QDate(2030, 6, 15), std::nullopt, 0).maxDate, QDate(2030, 6, 15));
  EXPECT_EQ(usernameFieldStatus(UsernameStatus::checking), TextFieldStatus::loading);
  EXPECT_EQ(usernameFieldStatus(UsernameStatus::badStart), TextFieldStatus::invalid);
}

}  // namespace
}  // namespace halvoren
