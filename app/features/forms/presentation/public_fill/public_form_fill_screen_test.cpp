// The public form screen's stages over a scripted server: the registration gate comes before the sign-in
// stage (so a closed registration is told to everybody), a signed-out visitor gets the sign-in introduction
// whose button keeps the way back here, a form that is not public is for members only, and a failed read
// offers a retry.

#include "app/features/forms/presentation/public_fill/public_form_fill_screen.h"

#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/forms/presentation/hub/forms_screen_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

const QString kPublicForm = u"GET /api/v1/public/workspaces/grace/forms/22"_s;

foundation::Json publicFormJson(const char* state, bool seatsLow = false) {
  foundation::Json j = {{"id", 22},
                        {"publicKey", "retreat"},
                        {"title", "Winter retreat"},
                        {"description", "Three days at Pine Lodge."},
                        {"isSensitive", false},
                        {"fields", foundation::Json::array()}};
  if (state) j["registration"] = {{"state", state}, {"seatsLow", seatsLow}};
  return j;
}

class PublicFormFillScreenTest : public testing::FormsScreenFixture {
 protected:
  PublicFormFillScreen* open(foundation::FakeReply view, AuthState auth) {
    answer(kPublicForm, std::move(view));
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    o.push_back(initialAuthStateProvider.overrideWithValue(auth));
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(appEnvironmentProvider.overrideWithValue(AppEnvironment::fromString(u"staging"_s)));
    o.push_back(routerOverride({"/c/:slug/forms/:formId", "/c/:slug", "/auth/phone"}));
    start(std::move(o));
    return place(new PublicFormFillScreen(*container_, u"grace"_s, 22));
  }
};

TEST_F(PublicFormFillScreenTest, AClosedRegistrationIsToldBeforeSigningIn) {
  struct Case {
    const char* state;
    QString title;
  };
  const std::vector<Case> cases = {{"CLOSED", u"Registration is closed"_s},
                                   {"FULL", u"No seats left"_s},
                                   {"NOT_YET_OPEN", u"Registration has not opened yet"_s}};
  for (const Case& c : cases) {
    auto* screen = open(ok(publicFormJson(c.state)), AuthState::unauthenticated());
    EXPECT_EQ(screen->stage(), std::optional(PublicFormFillScreen::Stage::gate)) << c.state;
    ASSERT_TRUE(find<KitLabel>(u"public-form-state-title"_s)) << c.state;
    EXPECT_EQ(find<KitLabel>(u"public-form-state-title"_s)->text(), c.title);
    EXPECT_FALSE(shown(u"public-form-auth-cta"_s));
  }
}

TEST_F(PublicFormFillScreenTest, ASignedOutVisitorSignsInAndComesBackHere) {
  auto* screen = open(ok(publicFormJson("OPEN", /*seatsLow=*/true)), AuthState::unauthenticated());
  EXPECT_EQ(screen->stage(), std::optional(PublicFormFillScreen::Stage::authIntro));
  EXPECT_TRUE(shown(u"public-form-seats-low"_s));
  EXPECT_TRUE(shown(u"public-form-description"_s));
  click(u"public-form-auth-cta"_s);
  EXPECT_EQ(topLocation(), u"/auth/phone"_s);
  EXPECT_EQ(container_->read(pendingAuthReturnProvider), std::optional(u"/c/grace/forms/22"_s));
}

TEST_F(PublicFormFillScreenTest, AFormThatIsNotPublicSkipsTheGateAndTheIntroExtras) {
  auto* screen = open(refusal(404, "FORMS.FORM_NOT_FOUND"), AuthState::unauthenticated());
  EXPECT_EQ(screen->stage(), std::optional(PublicFormFillScreen::Stage::authIntro));
  EXPECT_FALSE(shown(u"public-form-description"_s));
  EXPECT_FALSE(shown(u"public-form-event-brief"_s));
}

TEST_F(PublicFormFillScreenTest, AFailedReadOffersARetryAndAGonePageTheWayBack) {
  auto* screen = open(refusal(500, "INTERNAL"), AuthState::unauthenticated());
  EXPECT_EQ(screen->stage(), std::optional(PublicFormFillScreen::Stage::loadError));
  ASSERT_TRUE(shown(u"public-form-error-retry"_s));
  answer(kPublicForm, ok(publicFormJson("CLOSED")));
  click(u"public-form-error-retry"_s);
  EXPECT_EQ(screen->stage(), std::optional(PublicFormFillScreen::Stage::gate));
  stop();
  open(refusal(403, "WORKSPACE.NOT_PUBLIC"), AuthState::unauthenticated());
  EXPECT_TRUE(shown(u"public-form-error-to-showcase"_s));
}

}  // namespace
}  // namespace halvoren
