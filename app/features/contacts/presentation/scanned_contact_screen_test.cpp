// The scanned-contact screen over a scripted server and a real router: connecting a guest of the user's church
// sends the consent the card showed, every chat road pops back to the scanner with the chat id, a join sends
// the required and the ticked documents, a changed document set clears the ticks and loads the documents
// again, a signed-out visitor is sent to sign in, and each refusal shows its reason's text.
#include "app/features/contacts/presentation/scanned_contact_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/deep_link_navigator.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/error_banner_box.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/consent/document_consent.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/contacts/application/scan_flow_providers.h"
#include "tests/support/consent_screen_testing.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/router/router.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <deque>

namespace halvoren {
namespace scanned_contact_screen_test {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;

using testing::apiRefusal;

FakeReply envelope(Json data) { return testing::apiEnvelope(std::move(data)); }
FakeReply refusal(int status, const char* code) { return apiRefusal(status, code); }

Json person(bool shared, bool guest, std::optional<qint64> workspace) {
  Json r{{"userId", 142},
         {"contactId", nullptr},
         {"username", "olga"},
         {"firstName", "Olga"},
         {"lastNameInitial", "S"},
         {"sharedWorkspace", shared},
         {"guestOfCallerWorkspace", guest}};
  if (workspace) {
    r["connectWorkspaceId"] = *workspace;
    r["connectWorkspaceName"] = "Grace Church";
  }
  return r;
}

Json doc(const char* kind, bool required, bool signedBefore) {
  return {{"kind", kind},
          {"title", std::string(kind) + " title"},
          {"version", "1"},
          {"hash", std::string("h-") + kind},
          {"renderPath", nullptr},
          {"required", required},
          {"alreadySigned", signedBefore}};
}

QCoro::Task<std::optional<qint64>> answer(std::optional<qint64> chatId) { co_return chatId; }

class ScannedContactScreenTest : public testing::ConsentScreenTest {
 protected:
  void SetUp() override {
    startRouter({u"/home"_s, u"/auth/phone"_s, u"/contacts/scan"_s, u"/contacts/scan-join/:token"_s},
                u"/contacts/scan"_s);
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = record(r);
      const Json body = r.body ? foundation::parseJson(*r.body) : Json();
      if (key == u"POST /api/v1/scan-tokens/resolve"_s) return resolveReply;
      if (key == u"GET /api/v1/scan-tokens/join-preview"_s) {
        Json list = Json::array();
        for (const Json& d : documents) list.push_back(d);
        return envelope({{"workspaceId", 1},
                         {"workspaceName", "Grace Church"},
                         {"religious", true},
                         {"alreadyMember", false},
                         {"documents", list}});
      }
      if (key == u"POST /api/v1/scan-tokens/join"_s) {
        joinBodies << body;
        if (!joinReplies.empty()) {
          FakeReply next = joinReplies.front();
          joinReplies.pop_front();
          return next;
        }
        return envelope({{"chatId", 77}, {"membershipStatus", "GUEST"}, {"message", nullptr}});
      }
      if (key == u"POST /api/v1/scan-tokens/connect"_s) {
        connectBodies << body;
        return connectReply;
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
    // No address book here: the sync a connect starts must not stop the flow.
    overrides.push_back(
        contactsRepositoryProvider.overrideWith([](foundation::Ref&) -> std::shared_ptr<ContactsRepository> {
          throw foundation::StateError(u"no address book in this test"_s);
        }));
    overrides.push_back(
        scanPersonalChatOpenerProvider.overrideWithValue(ScanPersonalChatOpener([this](qint64 userId) {
          personalChatsAskedFor << userId;
          return answer(personalChat);
        })));
    container = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    container->read(pendingAuthReturnProvider);
    // The scanner pushed this screen and waits for its result.
    pushed.emplace(router->push(u"/contacts/scan-join/tok"_s));
    screen = new ScannedContactScreen(*container, u"tok"_s, &window);
    screen->resize(window.size());
    window.show();
    pump();
  }
  QString text(const QString& key) {
    auto* label = find<KitLabel>(key);
    return label ? label->text() : QString();
  }
  void tap(const QString& key) { tapButton(key); }
  void tickDocument(const QString& kind) { tick(u"scan-join-consent-"_s + kind); }
  QStringList sentKinds(int index) { return consentKinds(joinBodies.at(index)); }
  std::optional<qint64> poppedChat() {
    if (!pushed || !pushed->isReady()) return std::nullopt;
    const std::any result = pushed->result();
    const qint64* id = std::any_cast<qint64>(&result);
    return id ? std::optional<qint64>(*id) : std::nullopt;
  }

  std::optional<foundation::SharedFuture<std::any>> pushed;
  ScannedContactScreen* screen = nullptr;
  FakeReply resolveReply = envelope(person(false, false, 1));
  FakeReply connectReply = envelope({{"chatId", 55}, {"membershipStatus", "CREATED"}, {"message", nullptr}});
  std::deque<FakeReply> joinReplies;
  std::vector<Json> documents{doc("data", true, true), doc("rules", true, false), doc("photo", false, false)};
  QList<Json> joinBodies;
  QList<Json> connectBodies;
  QList<qint64> personalChatsAskedFor;
  std::optional<qint64> personalChat = 31;
};

TEST_F(ScannedContactScreenTest, ConnectingAGuestSendsTheConsentTheCardShowed) {
  resolveReply = envelope(person(false, true, 1));
  open(AuthState::authenticated(u"101"_s));
  EXPECT_EQ(text(u"scan-contact-name"_s), u"Olga S."_s);
  EXPECT_EQ(text(u"scan-contact-guest-line"_s), u"A guest of your organization — \u2068Grace Church\u2069"_s);
  const QString shown = text(u"scan-contact-connect-consent"_s);
  EXPECT_EQ(shown, u"I agree to the processing of my data by Grace Church."_s);
  EXPECT_EQ(find(u"scan-join-cta-hint"_s), nullptr) << "a guest is connected, not joined";
  EXPECT_EQ(find<PrimaryButton>(u"scan-contact-primary"_s)->label(), u"Message"_s);

  tap(u"scan-contact-primary"_s);
  ASSERT_EQ(connectBodies.size(), 1);
  const Json& body = connectBodies[0];
  EXPECT_EQ(body["targetUserId"], 142);
  EXPECT_EQ(body["workspaceId"], 1);
  EXPECT_EQ(body["consentVersion"], "1.0.0");
  EXPECT_EQ(body["consentHash"],
            QCryptographicHash::hash(shown.toUtf8(), QCryptographicHash::Sha256).toHex().toStdString())
      << "the SHA-256 of exactly the text on the card";
  EXPECT_NE(body["consentHash"], "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_FALSE(body.contains("message"));
  EXPECT_EQ(poppedChat(), 55) << "the scanner gets the chat to open";
  EXPECT_FALSE(calls.contains(u"GET /api/v1/scan-tokens/join-preview"_s)) << "no consent step for a guest";
}

TEST_F(ScannedContactScreenTest, APersonSharingAWorkspaceIsMessagedThroughThePersonalChat) {
  resolveReply = envelope(person(true, false, std::nullopt));
  open(AuthState::authenticated(u"101"_s));
  EXPECT_EQ(find(u"scan-contact-connect-consent"_s), nullptr);
  tap(u"scan-contact-primary"_s);
  EXPECT_EQ(personalChatsAskedFor, QList<qint64>{142});
  EXPECT_EQ(poppedChat(), 31);
}

TEST_F(ScannedContactScreenTest, AChatRefusalShowsTheBannerAndKeepsTheScreen) {
  resolveReply = envelope(person(true, false, std::nullopt));
  personalChat = std::nullopt;
  open(AuthState::authenticated(u"101"_s));
  tap(u"scan-contact-primary"_s);
  auto* banner = find<ErrorBannerBox>(u"scan-contact-error-banner"_s);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->label()->text(), u"Couldn’t send the request. Please try again."_s);
  EXPECT_FALSE(pushed->isReady());
  EXPECT_TRUE(enabled(u"scan-contact-primary"_s)) << "the user may try again";
}

TEST_F(ScannedContactScreenTest, APersonWithoutAChurchCannotBeMessaged) {
  resolveReply = envelope(person(false, false, std::nullopt));
  open(AuthState::authenticated(u"101"_s));
  EXPECT_EQ(find<PrimaryButton>(u"scan-contact-primary"_s)->label(), u"Message"_s);
  EXPECT_FALSE(enabled(u"scan-contact-primary"_s));
  EXPECT_NE(find(u"scan-contact-no-church"_s), nullptr);
}

TEST_F(ScannedContactScreenTest, JoinSendsTheRequiredAndTheTickedDocuments) {
  open(AuthState::authenticated(u"101"_s));
  EXPECT_EQ(text(u"scan-join-cta-hint"_s), u"Join \u2068Grace Church\u2069 to message this member."_s);
  EXPECT_EQ(find<PrimaryButton>(u"scan-contact-primary"_s)->label(), u"Join"_s);
  tap(u"scan-contact-primary"_s);
  EXPECT_EQ(screen->step(), ScannedContactScreen::Step::consent);
  EXPECT_FALSE(enabled(u"scan-join-submit"_s)) << "the unsigned required document is not ticked";
  tickDocument(u"rules"_s);
  ASSERT_TRUE(enabled(u"scan-join-submit"_s));
  // A message of blanks only is no message.
  auto* field = find<HalvorenTextField>(u"scan-contact-message-field"_s);
  ASSERT_NE(field, nullptr);
  field->controller()->setText(u"   "_s);
  tap(u"scan-join-submit"_s);
  ASSERT_EQ(joinBodies.size(), 1);
  EXPECT_EQ(sentKinds(0), (QStringList{u"data"_s, u"rules"_s})) << "the optional one only when ticked";
  EXPECT_FALSE(joinBodies[0].contains("message"));
  EXPECT_EQ(screen->step(), ScannedContactScreen::Step::joined);
  tap(u"scan-join-open-chat"_s);
  EXPECT_EQ(poppedChat(), 77);
}

TEST_F(ScannedContactScreenTest, AChangedDocumentSetClearsTheTicksAndLoadsTheDocumentsAgain) {
  joinReplies.push_back(refusal(409, "CONSENT.SET_INCOMPLETE"));
  open(AuthState::authenticated(u"101"_s));
  tap(u"scan-contact-primary"_s);
  tickDocument(u"rules"_s);
  tickDocument(u"photo"_s);
  tap(u"scan-join-submit"_s);
  EXPECT_EQ(sentKinds(0), (QStringList{u"data"_s, u"rules"_s, u"photo"_s}));
  EXPECT_EQ(calls.count(u"GET /api/v1/scan-tokens/join-preview"_s), 2) << "the documents load afresh";
  EXPECT_TRUE(screen->tickedKinds().isEmpty());
  EXPECT_EQ(screen->errorText(), u"The church's document set changed. Please review it and try again."_s);
  EXPECT_FALSE(enabled(u"scan-join-submit"_s)) << "the required document must be ticked again";
  EXPECT_EQ(screen->step(), ScannedContactScreen::Step::consent);
}

// The window decides the frame and may change it at any time: the step and what it shows stay.
TEST_F(ScannedContactScreenTest, AWideWindowShowsTheStepInTheSignInLayoutAndANarrowOneUnderTheTopBar) {
  resolveReply = envelope(person(false, true, 1));
  open(AuthState::authenticated(u"101"_s));
  auto* card = find(u"auth-form-card"_s);
  ASSERT_NE(card, nullptr) << "a window 700 wide shows the sign-in layout";
  ASSERT_NE(find(u"scan-contact-name"_s), nullptr);
  EXPECT_TRUE(card->isAncestorOf(find(u"scan-contact-name"_s)));

  window.resize(420, 800);
  screen->resize(window.size());
  EXPECT_EQ(find(u"auth-form-card"_s), nullptr) << "a narrow window has the top bar instead";
  ASSERT_NE(find(u"app-bar-phone-frame"_s), nullptr);
  EXPECT_EQ(text(u"scan-contact-name"_s), u"Olga S."_s) << "the same card";
  EXPECT_EQ(calls.count(u"POST /api/v1/scan-tokens/resolve"_s), 1) << "a new frame asks the server nothing";

  window.resize(1280, 800);
  screen->resize(window.size());
  ASSERT_NE(find(u"auth-layout-back"_s), nullptr);
  QTest::mouseClick(find(u"auth-layout-back"_s), Qt::LeftButton);
  pump();
  EXPECT_TRUE(pushed->isReady()) << "the card's back arrow leaves the screen";
}

TEST_F(ScannedContactScreenTest, ASignedOutVisitorIsSentToSignInAndNothingIsResolved) {
  open(AuthState::unauthenticated());
  EXPECT_TRUE(calls.isEmpty());
  tap(u"scan-join-sign-in"_s);
  EXPECT_EQ(container->read(pendingAuthReturnProvider), u"/contacts/scan-join/tok"_s);
  EXPECT_EQ(router->location(), u"/auth/phone"_s);
}

TEST_F(ScannedContactScreenTest, RefusalsShowTheirReasonsText) {
  const struct {
    const char* code;
    int status;
    QString text;
  } cases[] = {
      {"SCAN.TOKEN_EXPIRED", 410, u"This QR code expired. Ask them to show a fresh one."_s},
      {"SCAN.TOKEN_INVALID", 400, u"This QR code isn’t valid."_s},
      {"SCAN.SELF", 400, u"You can’t message yourself."_s},
      {"PEER.NOT_FOUND", 404, u"This person can’t be reached right now."_s},
      {"QR_PEER.RATE_LIMIT", 400, u"Too many attempts. Please try again later."_s},
      {"SOMETHING.ELSE", 500, u"Couldn’t send the request. Please try again."_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    resolveReply = refusal(c.status, c.code);
    delete screen;
    screen = nullptr;
    open(AuthState::authenticated(u"101"_s));
    EXPECT_EQ(text(u"scan-contact-resolve-error"_s), c.text);
    EXPECT_NE(find(u"scan-contact-scan-again"_s), nullptr);
  }
}

}  // namespace scanned_contact_screen_test
}  // namespace halvoren
