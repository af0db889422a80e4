// ctest-label: realtime (the local database answers from its own thread)
// The accept-invite screen over the chat repository and a fake transport: which view an invite gets, the
// consent boxes gating Accept, what the acceptance request carries, and what a refusal leaves on screen.
#include "app/features/chat/presentation/accept_invite/accept_invite_screen.h"
#include "app/features/chat/presentation/accept_invite/invite_consent_text.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/chat/application/manage/manage_test_support.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"

#include "app/core/deeplink/pending_auth_return.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

const QString kInviteAcceptRoute = u"POST /api/v1/chats/invites/tok/accept"_s;
const QString kInvitePreviewRoute = u"GET /api/v1/public/chat-invites/tok"_s;

class AcceptInviteScreenTest : public testing::ManageTestBase {
 protected:
  void SetUp() override {
    ManageTestBase::SetUp();
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window, clock.get());
    window.resize(700, 900);
    std::vector<foundation::Route> pages;
    for (const auto& p : {u"/home"_s, u"/market"_s, u"/auth/phone"_s, u"/i/:token"_s, u"/chat/:chatId"_s}) {
      pages.push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(pages), .globalRedirect = {}, .initialLocation = u"/i/tok"_s});
  }
  void TearDown() override {
    delete screen;
    pump();
    ManageTestBase::TearDown();
    clearApplicationTheme();
  }
  void previewAnswers(foundation::Json data) {
    routes[kInvitePreviewRoute] = [data](auto&) { return ok(envelope(data)); };
  }
  static foundation::Json consentPreview() {
    return {{"status", "ACTIVE"},     {"chatName", "Choir"}, {"inviterWorkspaceName", "St. Anne"},
            {"consentVersion", "v3"}, {"consentHash", "h9"}, {"consentText", "<p>Terms</p>"}};
  }
  void open(AuthState auth = AuthState::authenticated(u"1"_s)) {
    std::vector<foundation::Override> all = overrides();
    all.push_back(appRouterProvider.overrideWithValue(router));
    all.push_back(initialAuthStateProvider.overrideWithValue(auth));
    container = std::make_unique<foundation::ProviderContainer>(std::move(all));
    screen = new AcceptInviteScreen(*container, u"tok"_s, &window);
    screen->resize(window.size());
    window.show();
    pump();
  }
  void pump() { settle(); }
  template <typename W = QWidget>
  W* find(const QString& key) {
    pump();
    return window.findChild<W*>(key);
  }
  bool acceptEnabled() {
    auto* button = find<PrimaryButton>(u"invite-accept-button"_s);
    EXPECT_NE(button, nullptr);
    return button && button->isEnabled();
  }

  QWidget window;
  std::shared_ptr<foundation::Router> router;
  AcceptInviteScreen* screen = nullptr;
};

TEST(InviteConsentTextTest, TheDocumentBecomesPlainTextInTheGivenOrder) {
  struct Case {
    std::optional<QString> html;
    QString text;
  };
  const std::vector<Case> cases = {
      {std::nullopt, u""_s},
      {u"<p>One</p><p>Two</p><br><BR/><br />Three"_s, u"One\nTwo\n\nThree"_s},
      {u"<h2>Title</h2><ul><li>a</li><li>b</li></ul>"_s, u"Title\na\nb"_s},
      {u"Tom &amp; Jerry&nbsp;&quot;x&quot; &#39;y&#39; &gt;"_s, u"Tom & Jerry \"x\" 'y' >"_s},
      {u"  \n<b>bold</b>\n  "_s, u"bold"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(inviteConsentPlainText(c.html), c.text) << c.html.value_or(u"<none>"_s).toStdString();
  }
  // "&amp;" goes first: an escaped ampersand before "lt;" ends as a less-than sign.
  EXPECT_EQ(inviteConsentPlainText(u"a &amp;lt; b"_s), u"a < b"_s);
}

TEST_F(AcceptInviteScreenTest, AMissingConsentAnswerAsksForBothBoxesBeforeAccept) {
  previewAnswers(consentPreview());  // no consentRequired at all
  routes[kInviteAcceptRoute] = [](auto&) {
    return ok(envelope({{"chat", chatObject(12, "GROUP")}, {"role", "MEMBER"}}));
  };
  open();
  ASSERT_NE(find(u"invite-consent-document"_s), nullptr);
  EXPECT_EQ(find<PrimaryButton>(u"invite-accept-button"_s)->label(), u"Agree and join"_s);
  EXPECT_FALSE(acceptEnabled());
  screen->setConsent(true, false);
  EXPECT_FALSE(acceptEnabled());
  screen->setConsent(false, true);
  EXPECT_FALSE(acceptEnabled());
  screen->setConsent(true, true);
  EXPECT_TRUE(acceptEnabled());
  screen->setConsent(true, false);
  EXPECT_FALSE(acceptEnabled());

  foundation::spawn(screen->accept(), u"[Test]"_s);  // refused while a box is clear
  pump();
  EXPECT_EQ(count(kInviteAcceptRoute), 0);
  screen->setConsent(true, true);
  find<PrimaryButton>(u"invite-accept-button"_s)->tap();
  pump();
  EXPECT_EQ(count(kInviteAcceptRoute), 1);
  EXPECT_EQ(lastBody(kInviteAcceptRoute),
            foundation::Json({{"consentVersion", "v3"}, {"consentHash", "h9"}}));
  EXPECT_EQ(router->location(), u"/chat/12"_s);
  const auto args = chatArgsOfExtra(router->pages().constLast().state.extra);
  ASSERT_TRUE(args);
  EXPECT_EQ(args->title, std::optional<QString>(u"Choir"_s));
  EXPECT_EQ(args->avatarSeedId, std::optional<qint64>(12));
  EXPECT_FALSE(args->isChannel);
  EXPECT_EQ(router->pages().size(), 1);  // gone to, not pushed
}

TEST_F(AcceptInviteScreenTest, AnInviteWithoutConsentJoinsWithNeitherVersionNorDigest) {
  foundation::Json preview = consentPreview();
  preview["consentRequired"] = false;
  previewAnswers(preview);
  routes[kInviteAcceptRoute] = [](auto&) {
    return ok(envelope({{"chat", chatObject(14, "CHANNEL")}, {"role", "MEMBER"}}));
  };
  open();
  EXPECT_EQ(find(u"invite-consent-document"_s), nullptr);
  EXPECT_EQ(find(u"invite-consent-ordinary"_s), nullptr);
  EXPECT_EQ(find<PrimaryButton>(u"invite-accept-button"_s)->label(), u"Join the group"_s);
  ASSERT_TRUE(acceptEnabled());
  find<PrimaryButton>(u"invite-accept-button"_s)->tap();
  pump();
  EXPECT_EQ(lastBody(kInviteAcceptRoute), foundation::Json::object());
  const auto args = chatArgsOfExtra(router->pages().constLast().state.extra);
  ASSERT_TRUE(args);
  EXPECT_TRUE(args->isChannel);
}

TEST_F(AcceptInviteScreenTest, AnUpdatedAgreementReloadsTheDocumentAndClearsBothBoxes) {
  previewAnswers(consentPreview());
  routes[kInviteAcceptRoute] = [](auto&) { return refusal(400, "MESSENGER.CONSENT_INVALID"); };
  open();
  screen->setConsent(true, true);
  const int previewsBefore = count(kInvitePreviewRoute);
  foundation::spawn(screen->accept(), u"[Test]"_s);
  pump();
  EXPECT_EQ(screen->acceptError(), std::optional<ChatErrorReason>(ChatErrorReason::consentInvalid));
  EXPECT_EQ(count(kInvitePreviewRoute), previewsBefore + 1);
  EXPECT_FALSE(screen->ordinaryConsent());
  EXPECT_FALSE(screen->specialConsent());
  EXPECT_FALSE(acceptEnabled());
  auto* banner = find(u"invite-error-banner"_s);
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->isVisibleTo(screen));
  EXPECT_EQ(banner->findChild<KitLabel*>()->text(),
            u"The agreement was updated. Please review it and agree again."_s);

  routes[kInviteAcceptRoute] = [](auto&) { return refusal(410, "MESSENGER.INVITE_EXPIRED"); };
  screen->setConsent(true, true);
  foundation::spawn(screen->accept(), u"[Test]"_s);
  pump();
  EXPECT_EQ(screen->acceptError(), std::optional<ChatErrorReason>(ChatErrorReason::inviteExpired));
  EXPECT_TRUE(screen->ordinaryConsent());  // only an updated agreement clears the boxes
}

TEST_F(AcceptInviteScreenTest, TheViewFollowsThePreviewAndTheSession) {
  struct Case {
    std::function<foundation::FakeReply()> reply;
    AuthState auth;
    QString key;
    QString text;
  };
  const auto active = [] { return ok(envelope(consentPreview())); };
  const auto withStatus = [](const char* status) {
    return [status] { return ok(envelope({{"status", status}})); };
  };
  const std::vector<Case> cases = {
      {[] { return refusal(404, "MESSENGER.INVITE_NOT_FOUND"); }, AuthState::authenticated(u"1"_s),
       u"invite-terminal"_s, u"This invite link is invalid."_s},
      {[] { return refusal(500, "INTERNAL"); }, AuthState::authenticated(u"1"_s), u"invite-retry"_s, {}},
      {withStatus("EXPIRED"), AuthState::authenticated(u"1"_s), u"invite-terminal"_s,
       u"This invite link has expired."_s},
      {withStatus("REVOKED"), AuthState::authenticated(u"1"_s), u"invite-terminal"_s,
       u"This invite link has been revoked."_s},
      {active, AuthState::unauthenticated(), u"invite-sign-in"_s, {}},
      // Consent asked but the document incomplete: not loadable.
      {withStatus("ACTIVE"), AuthState::authenticated(u"1"_s), u"invite-retry"_s, {}},
  };
  for (const Case& c : cases) {
    routes[kInvitePreviewRoute] = [reply = c.reply](auto&) { return reply(); };
    open(c.auth);
    auto* view = find(c.key);
    EXPECT_NE(view, nullptr) << c.key.toStdString();
    if (view && !c.text.isEmpty()) {
      EXPECT_EQ(static_cast<KitLabel*>(view)->text(), c.text);
    }
    EXPECT_EQ(find(u"invite-accept-button"_s), nullptr) << c.key.toStdString();
    delete screen;
    screen = nullptr;
    watches.clear();
    container.reset();
  }
}

TEST_F(AcceptInviteScreenTest, SigningInRemembersTheInviteAndBackOfADeepLinkLeavesForTheMarket) {
  previewAnswers(consentPreview());
  open(AuthState::unauthenticated());
  find<PrimaryButton>(u"invite-sign-in"_s)->tap();
  pump();
  EXPECT_EQ(router->location(), u"/auth/phone"_s);
  EXPECT_EQ(container->read(pendingAuthReturnProvider), std::optional<QString>(u"/i/tok"_s));
  router->go(u"/i/tok"_s);
  pump();
  foundation::spawn(screen->back(), u"[Test]"_s);
  pump();
  EXPECT_EQ(router->location(), u"/market"_s);
}

}  // namespace
}  // namespace halvoren
