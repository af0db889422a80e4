// ctest-label: realtime (the local database answers from its own thread)
// Joining a church as a guest from its join sheet, signed in (the join, the move into the church, the outcome;
// refusals worded by reason and the sheet kept) and signed out (the ticks held for after sign-in, no join
// sent).
#include "app/features/membership/presentation/church_join_sheet.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/deeplink/pending_church_join.h"
#include "app/core/navigation/app_router.h"
#include "app/core/session/session_test_support.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/consent/document_consent.h"
#include "app/features/membership/domain/registration_outcome_args.h"
#include "app/features/membership/presentation/registration_outcome_screen.h"

#include "foundation/router/router.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

FakeReply joinRefusal(int status, const char* code) {
  return FakeReply::json(status, {{"success", false},
                                  {"data", nullptr},
                                  {"error", {{"code", code}, {"message", "no"}}},
                                  {"meta", {{"requestId", "r"}}}});
}

Json joinDoc(const char* kind, bool required) {
  return {{"kind", kind},
          {"title", std::string(kind) + " title"},
          {"required", required},
          {"textVersion", "1"},
          {"textHash", std::string("h-") + kind},
          {"renderPath", std::string("/legal/") + kind}};
}

class ChurchJoinSheetTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    std::vector<foundation::Route> pages;
    for (const auto& p : {u"/home"_s, u"/market"_s, u"/auth/phone"_s, u"/c/:slug"_s, u"/c/:slug/join"_s,
                          u"/registration/outcome"_s}) {
      pages.push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(pages), .globalRedirect = {}, .initialLocation = u"/c/riverside"_s});
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      calls << key;
      if (key == u"GET /api/v1/public/workspaces/riverside/join-documents"_s) {
        if (documentsFail) return joinRefusal(500, "INTERNAL");
        Json list = Json::array();
        for (const Json& d : documents) list.push_back(d);
        return testing::envelopeReply({{"documents", list}});
      }
      if (key == u"GET /api/v1/public/workspaces/riverside"_s) return church;
      if (key == u"POST /api/v1/workspaces/riverside/join"_s) {
        joinBodies << foundation::parseJson(r.body.value_or(QByteArray()));
        return joinReply;
      }
      if (key == u"POST /api/v1/auth/workspace/switch"_s)
        return testing::tokensReply(testing::jwtWithPayload({{"sub", "1"}}));
      return joinRefusal(404, "ROUTE.NOT_FOUND");
    });
  }
  void TearDown() override {
    sheet.reset();
    container.reset();
    settleDatabase();
    clearApplicationTheme();
  }
  void open(AuthState auth) {
    sheet.reset();
    container.reset();
    settleDatabase();
    container = makeContainer(
        {initialAuthStateProvider.overrideWithValue(auth), appRouterProvider.overrideWithValue(router)});
    sheet = std::make_unique<ChurchJoinSheetView>(*container, u"Riverside Fellowship"_s, u"riverside"_s);
    sheet->resize(420, 600);
    sheet->show();
    ASSERT_TRUE(foundation::testing::spinUntil(
        [this] { return sheet->findChild<QWidget*>(u"church-join-loading"_s) == nullptr; }, 10s));
    foundation::testing::settleUi();
  }
  PrimaryButton* cta() const { return sheet->findChild<PrimaryButton*>(u"church-join-confirm"_s); }
  void tick(const QString& kind) {
    auto* line = sheet->findChild<QWidget*>(u"church-join-consent-"_s + kind);
    ASSERT_NE(line, nullptr) << kind.toStdString();
    auto* consent = qobject_cast<DocumentConsent*>(line) ? qobject_cast<DocumentConsent*>(line)
                                                         : line->findChild<DocumentConsent*>();
    ASSERT_NE(consent, nullptr);
    QTest::mouseClick(consent->checkboxTarget(), Qt::LeftButton);
    foundation::testing::settleUi();
  }
  void confirm() {
    ASSERT_TRUE(cta()->isEnabled());
    cta()->tap();
    ASSERT_TRUE(foundation::testing::spinUntil([this] { return !sheet->submitting(); }, 10s))
        << calls.join(u", "_s).toStdString();
    foundation::testing::settleUi();
  }
  // The session's workspace; empty unless signed in with one.
  QString activeWorkspace() const {
    const AuthState state = container->read(authStateControllerProvider);
    return state.kind() == AuthState::Kind::Authenticated ? state.workspaceId() : QString();
  }
  QStringList sentKinds(int index) const {
    QStringList kinds;
    for (const Json& c : joinBodies.at(index).at("consents")) kinds << foundation::jsonString(c.at("kind"));
    return kinds;
  }

  std::shared_ptr<foundation::Router> router;
  std::vector<Json> documents{joinDoc("pd", true), joinDoc("photos", false)};
  bool documentsFail = false;
  FakeReply church = testing::envelopeReply(
      {{"id", 2}, {"name", "Riverside Fellowship"}, {"slug", "riverside"}, {"type", "CHURCH"}});
  FakeReply joinReply = testing::envelopeReply({{"workspaceId", 2},
                                                {"slug", "riverside"},
                                                {"membershipStatus", "GUEST"},
                                                {"joinedAt", "2026-03-01T09:00:00Z"}});
  QList<Json> joinBodies;
  QStringList calls;
  std::unique_ptr<ChurchJoinSheetView> sheet;
};

TEST_F(ChurchJoinSheetTest, SignedInTheTickedDocumentsJoinAndTheSessionMovesIntoTheChurch) {
  open(AuthState::authenticated(u"1"_s));
  ASSERT_NE(cta(), nullptr);
  EXPECT_FALSE(cta()->isEnabled()) << "the required document is not ticked";
  tick(u"pd"_s);
  confirm();

  ASSERT_EQ(joinBodies.size(), 1);
  EXPECT_EQ(sentKinds(0), QStringList{u"pd"_s}) << "an unticked optional document is not sent";
  EXPECT_EQ(activeWorkspace(), u"2"_s);
  EXPECT_EQ(router->location(), u"/registration/outcome"_s);
  const auto* args = router->pages().last().state.extraAs<std::shared_ptr<const RegistrationOutcomeArgs>>();
  ASSERT_TRUE(args && *args);
  EXPECT_EQ(**args, (RegistrationOutcomeArgs{RegistrationOutcomeKind::joined, u"Riverside Fellowship"_s,
                                             u"riverside"_s, false, std::nullopt}));
}

TEST_F(ChurchJoinSheetTest, ARefusalKeepsTheSheetAndItsTicksAndSaysWhy) {
  struct Case {
    FakeReply reply;
    QString text;
  };
  const std::vector<Case> cases = {
      {joinRefusal(403, "WORKSPACE.NOT_PUBLIC"), u"This church is closed to guests."_s},
      {joinRefusal(404, "WORKSPACE.NOT_FOUND"), u"Church not found."_s},
      {joinRefusal(409, "CONSENT.STALE_VERSION"), u"The documents were updated. Please try again."_s},
      {joinRefusal(409, "CONSENT.SET_INCOMPLETE"), u"Accept all required consents to become a guest."_s},
      {joinRefusal(429, "RATE.LIMITED"), u"Too many attempts. Please try again later."_s},
      {joinRefusal(500, "INTERNAL"), u"Couldn't become a guest. Please try again."_s},
  };
  for (const Case& c : cases) {
    joinReply = c.reply;
    open(AuthState::authenticated(u"1"_s));
    tick(u"pd"_s);
    tick(u"photos"_s);
    confirm();
    ASSERT_EQ(sheet->message(), std::optional<QString>(c.text)) << c.text.toStdString();
    auto* message = sheet->findChild<KitLabel*>(u"church-join-message"_s);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), c.text);
    EXPECT_EQ(sheet->acceptedKinds(), (QSet<QString>{u"pd"_s, u"photos"_s}));
    EXPECT_TRUE(cta()->isEnabled()) << "the user may try again";
    EXPECT_EQ(router->location(), u"/c/riverside"_s);
    EXPECT_EQ(activeWorkspace(), u"1"_s);

    tick(u"photos"_s);
    EXPECT_EQ(sheet->message(), std::nullopt) << "a change of the ticks clears the message";
  }
}

TEST_F(ChurchJoinSheetTest, SignedOutTheTicksWaitForSignInAndNothingIsSent) {
  open(AuthState::unauthenticated());
  tick(u"pd"_s);
  tick(u"photos"_s);
  cta()->tap();
  foundation::testing::settleUi();

  EXPECT_TRUE(joinBodies.isEmpty());
  const std::optional<PendingChurchJoinRequest> pending = container->read(pendingChurchJoinProvider);
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->name, u"Riverside Fellowship"_s);
  EXPECT_EQ(pending->slug, u"riverside"_s);
  ASSERT_TRUE(pending->consents);
  QStringList kinds;
  for (const auto& item : *pending->consents) kinds << item.kind;
  EXPECT_EQ(kinds, (QStringList{u"pd"_s, u"photos"_s}));
  EXPECT_EQ(container->read(pendingAuthReturnProvider), std::optional<QString>(u"/c/riverside"_s));
  EXPECT_EQ(router->location(), u"/auth/phone"_s);
}

TEST_F(ChurchJoinSheetTest, WithoutRequiredDocumentsTheJoinIsOpenAtOnceAndSendsNoConsent) {
  documents = {joinDoc("photos", false)};
  open(AuthState::authenticated(u"1"_s));
  confirm();
  ASSERT_EQ(joinBodies.size(), 1);
  EXPECT_TRUE(joinBodies[0].at("consents").is_array());
  EXPECT_TRUE(joinBodies[0].at("consents").empty());
}

TEST_F(ChurchJoinSheetTest, DocumentsThatFailToLoadOfferARetryAndNoJoin) {
  documentsFail = true;
  open(AuthState::authenticated(u"1"_s));
  ASSERT_NE(sheet->findChild<QWidget*>(u"church-join-docs-error"_s), nullptr);
  EXPECT_FALSE(cta()->isEnabled());
  documentsFail = false;
  auto* retry = sheet->findChild<KitTextButton*>(u"church-join-retry"_s);
  ASSERT_NE(retry, nullptr);
  retry->tap();
  ASSERT_TRUE(foundation::testing::spinUntil(
      [this] { return sheet->findChild<QWidget*>(u"church-join-consent-pd"_s) != nullptr; }, 10s));
  EXPECT_EQ(calls.count(u"GET /api/v1/public/workspaces/riverside/join-documents"_s), 2);
}

// The registration outcome stands in the sign-in layout on a wide window and in its own page on a narrow one,
// switching as the window is resized; its back arrow proceeds like its button.
TEST_F(ChurchJoinSheetTest, TheOutcomeFollowsTheWindowsSize) {
  container = makeContainer({initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"1"_s)),
                             appRouterProvider.overrideWithValue(router)});
  struct Case {
    const char* what;
    std::function<QWidget*()> make;
    QString content;
    QString phoneFrame;
  };
  const Case cases[] = {
      {"the outcome",
       [&] {
         return new RegistrationOutcomeScreen(
             *container,
             RegistrationOutcomeArgs{RegistrationOutcomeKind::joinPending, u"Riverside Fellowship"_s,
                                     u"riverside"_s, true, std::nullopt});
       },
       u"reg-outcome-primary"_s, u"centred-column-frame"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QWidget> shown(c.make());
    shown->resize(1280, 800);
    shown->show();
    ASSERT_TRUE(foundation::testing::spinUntil(
        [&] { return shown->findChild<QWidget*>(c.content) != nullptr; }, 10s));
    foundation::testing::settleUi();
    auto* card = shown->findChild<QWidget*>(u"auth-form-card"_s);
    ASSERT_NE(card, nullptr) << "a wide window: the sign-in layout";
    EXPECT_TRUE(card->isAncestorOf(shown->findChild<QWidget*>(c.content)));

    shown->resize(480, 800);
    foundation::testing::settleUi();
    EXPECT_EQ(shown->findChild<QWidget*>(u"auth-form-card"_s), nullptr);
    ASSERT_NE(shown->findChild<QWidget*>(c.phoneFrame), nullptr) << "a narrow window: the screen's own page";
    EXPECT_TRUE(
        shown->findChild<QWidget*>(c.phoneFrame)->isAncestorOf(shown->findChild<QWidget*>(c.content)));
    shown.reset();
    foundation::testing::settleUi();
  }

  auto outcome = std::make_unique<RegistrationOutcomeScreen>(
      *container, RegistrationOutcomeArgs{RegistrationOutcomeKind::joinFailed, u"Riverside Fellowship"_s,
                                          u"riverside"_s, true, std::nullopt});
  outcome->resize(1280, 800);
  outcome->show();
  foundation::testing::settleUi();
  auto* back = outcome->findChild<QWidget*>(u"auth-layout-back"_s);
  ASSERT_NE(back, nullptr);
  QTest::mouseClick(back, Qt::LeftButton);
  foundation::testing::settleUi();
  EXPECT_EQ(router->location(), u"/c/riverside?join=1"_s) << "the back arrow tries again, as the button does";
}

}  // namespace
}  // namespace halvoren
