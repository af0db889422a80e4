// The workspace invite screen over a fake transport and a real router: a signed-out visitor is sent to sign
// in and brought back to the invite, the accept sends the accepted documents and ends on the outcome, a stale
// consent clears the ticks and reloads the documents, and an invite that can no longer be used says why.
#include "app/features/membership/presentation/workspace_invite_accept_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/deep_link_navigator.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/session/workspace_bootstrap_providers.h"
#include "app/core/session/workspace_bootstrap_service.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/consent/document_consent.h"
#include "app/features/membership/domain/registration_outcome_args.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "tests/support/consent_screen_testing.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;

FakeReply envelope(Json data) { return testing::apiEnvelope(std::move(data)); }
FakeReply refusal(int status, const char* code) { return testing::apiRefusal(status, code, "no"); }

Json doc(const char* kind, bool required, bool signedBefore, const char* version = "1") {
  return {{"kind", kind},
          {"title", std::string(kind) + " title"},
          {"required", required},
          {"textVersion", version},
          {"textHash", std::string("h-") + kind + version},
          {"renderPath", std::string("/legal/") + kind},
          {"alreadySigned", signedBefore}};
}

class WorkspaceInviteAcceptScreenTest : public testing::ConsentScreenTest {
 protected:
  void SetUp() override {
    startRouter({u"/home"_s, u"/market"_s, u"/auth/phone"_s, u"/invite/:token"_s, u"/registration/outcome"_s,
                 u"/onboarding/path"_s},
                u"/invite/tok"_s);
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = record(r);
      if (key == u"GET /api/v1/public/workspace-invites/tok"_s) return preview;
      if (key == u"GET /api/v1/workspaces/riverside/join-preview"_s) {
        Json list = Json::array();
        for (const Json& d : documents) list.push_back(d);
        return envelope({{"documents", list}});
      }
      if (key == u"POST /api/v1/workspace/invites/tok/accept"_s) {
        acceptBodies << foundation::parseJson(r.body.value_or(QByteArray()));
        return acceptReply;
      }
      return refusal(404, "ROUTE.NOT_FOUND");
    });
  }
  void TearDown() override {
    delete screen;
    pump();
  }
  void open(AuthState auth) {
    std::vector<foundation::Override> overrides = baseOverrides(auth);
    // Resolving the session's workspace again fails here: the flow must end on the outcome all the same.
    overrides.push_back(workspaceBootstrapServiceProvider.overrideWith(
        [](foundation::Ref&) -> std::shared_ptr<WorkspaceBootstrapService> {
          throw foundation::StateError(u"no session service in this test"_s);
        }));
    container = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    container->read(pendingAuthReturnProvider);  // start-up step "pendingAuthReturn"
    showScreen();
  }
  void showScreen() {
    delete screen;
    screen = new WorkspaceInviteAcceptScreen(*container, u"tok"_s, &window);
    screen->resize(window.size());
    window.show();
    pump();
  }
  void tickDocument(const QString& kind) { tick(u"ws-invite-consent-"_s + kind); }
  bool joinEnabled() {
    auto* button = find<PrimaryButton>(u"ws-invite-accept-button"_s);
    return button && button->isEnabled();
  }
  QStringList sentKinds(int index) { return consentKinds(acceptBodies.at(index)); }

  WorkspaceInviteAcceptScreen* screen = nullptr;
  FakeReply preview = envelope({{"status", "ACTIVE"},
                                {"workspaceName", "Riverside Fellowship"},
                                {"workspaceSlug", "riverside"},
                                {"alreadyMember", false}});
  std::vector<Json> documents{doc("pd", true, false), doc("rules", true, true), doc("photos", false, false)};
  FakeReply acceptReply =
      envelope({{"workspace", {{"id", 2}, {"name", "Riverside Fellowship"}, {"slug", "riverside"}}},
                {"role",
                 {{"id", 5},
                  {"name", "Member"},
                  {"system", true},
                  {"permissionCodes", Json::array()},
                  {"memberCount", 17},
                  {"createdAt", "2026-01-01T00:00:00.000Z"}}}});
  QList<Json> acceptBodies;
};

TEST_F(WorkspaceInviteAcceptScreenTest, ASignedOutVisitorSignsInAndComesBackToTheInvite) {
  open(AuthState::unauthenticated());
  ASSERT_NE(find(u"ws-invite-sign-in"_s), nullptr);
  EXPECT_EQ(find(u"ws-invite-accept-check"_s), nullptr);
  tapButton(u"ws-invite-sign-in"_s);
  EXPECT_EQ(container->read(pendingAuthReturnProvider), u"/invite/tok"_s);
  EXPECT_EQ(router->location(), u"/auth/phone"_s);

  container->read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"1"_s));
  pump();
  EXPECT_EQ(router->location(), u"/invite/tok"_s);
  EXPECT_EQ(container->read(pendingAuthReturnProvider), std::nullopt);
  // The screen open meanwhile turned its sign-in view into the documents.
  EXPECT_EQ(find(u"ws-invite-sign-in"_s), nullptr);
  EXPECT_NE(find(u"ws-invite-consent-pd"_s), nullptr);
}

TEST_F(WorkspaceInviteAcceptScreenTest, JoinSendsTheAcceptedDocumentsAndEndsOnTheOutcome) {
  open(AuthState::authenticated(u"1"_s));
  EXPECT_FALSE(joinEnabled()) << "the required, unsigned document is not ticked";
  ASSERT_NE(find(u"ws-invite-accept-check"_s), nullptr);
  tickDocument(u"pd"_s);
  ASSERT_TRUE(joinEnabled());
  tapButton(u"ws-invite-accept-button"_s);

  ASSERT_EQ(acceptBodies.size(), 1);
  EXPECT_EQ(sentKinds(0), QStringList({u"pd"_s, u"rules"_s})) << "the optional, unticked one is not sent";
  EXPECT_FALSE(acceptBodies[0].contains("consentVersion"));
  EXPECT_FALSE(acceptBodies[0].contains("consentHash"));
  EXPECT_EQ(router->location(), u"/registration/outcome"_s);
  const auto* args = router->pages().last().state.extraAs<std::shared_ptr<const RegistrationOutcomeArgs>>();
  ASSERT_TRUE(args && *args);
  EXPECT_EQ(**args, (RegistrationOutcomeArgs{RegistrationOutcomeKind::joined, u"Riverside Fellowship"_s,
                                             u"riverside"_s, false, std::nullopt}));
}

TEST_F(WorkspaceInviteAcceptScreenTest, AStaleConsentClearsTheTicksReloadsTheDocumentsAndSaysSo) {
  acceptReply = refusal(409, "CONSENT.STALE_VERSION");
  open(AuthState::authenticated(u"1"_s));
  tickDocument(u"pd"_s);
  tickDocument(u"photos"_s);
  documents[0] = doc("pd", true, false, "2");
  tapButton(u"ws-invite-accept-button"_s);

  EXPECT_EQ(calls.count(u"GET /api/v1/workspaces/riverside/join-preview"_s), 2);
  EXPECT_TRUE(screen->acceptedKinds().isEmpty());
  EXPECT_EQ(screen->acceptError(), WorkspaceInviteErrorReason::consentStale);
  auto* banner = find(u"ws-invite-error-banner"_s);
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->isVisible());
  auto* text = banner->findChild<KitLabel*>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(),
            u"The consent text has been updated. We've loaded the new version — please confirm again."_s);
  EXPECT_FALSE(joinEnabled());
  EXPECT_EQ(router->location(), u"/invite/tok"_s);
}

TEST_F(WorkspaceInviteAcceptScreenTest, AnInviteThatCanNoLongerBeUsedSaysWhyEvenToAVisitor) {
  struct Case {
    FakeReply reply;
    QString text;
  };
  const std::vector<Case> cases = {
      {envelope({{"status", "EXPIRED"}}),
       u"This invitation has expired. Ask the person who invited you for a new link."_s},
      {envelope({{"status", "SOMETHING_NEW"}}),
       u"This invitation has expired. Ask the person who invited you for a new link."_s},
      {envelope({{"status", "EXHAUSTED"}}),
       u"This invitation has already been used the maximum number of times. Ask for a new link."_s},
      {envelope({{"status", "REVOKED"}}), u"This invitation has been revoked. Ask for a new link."_s},
      {refusal(404, "WORKSPACE.INVITE_NOT_FOUND"),
       u"The invitation is invalid or out of date. Check the link or ask for a new one."_s},
  };
  for (const Case& c : cases) {
    preview = c.reply;
    open(AuthState::unauthenticated());
    QWidget* terminal = find(u"ws-invite-terminal"_s);
    ASSERT_NE(terminal, nullptr) << c.text.toStdString();
    EXPECT_EQ(terminal->findChild<KitLabel*>()->text(), c.text);
    EXPECT_EQ(find(u"ws-invite-sign-in"_s), nullptr);
    tapButton(u"ws-invite-terminal-exit"_s);
    EXPECT_EQ(router->location(), u"/market"_s) << "nothing below the invite: a visitor goes to the start";
    router->go(u"/invite/tok"_s);
  }
}

}  // namespace
}  // namespace halvoren
