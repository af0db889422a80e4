// ctest-label: realtime (replies of the scripted server and the toasts arrive through the event loop)
// The acquaintance requests screen and the shared contact screen over a scripted server: what each view
// shows, the cards leaving and coming back with the toasts, the chat opened on a confirm, and the steps of
// an introduction with what each send carries.
#include "app/features/contacts/presentation/contact_intros_screen.h"
#include "app/features/contacts/presentation/shared_contact_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/current_user.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/features/contacts/application/contact_intro_providers.h"
#include "app/features/contacts/application/shared_contact_consent.h"
#include "app/features/membership/domain/cross_church_consent.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/reactive/stream.h"
#include "foundation/realtime/centrifugo_publication_testing.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <deque>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::findShownKey;
using foundation::testing::settleUi;
using foundation::testing::spinUntil;

Json introEnvelope(const Json& data) {
  return {{"success", true}, {"data", data}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
}

FakeReply introRefusal(int status, const char* code, const char* message = "refused") {
  return FakeReply::json(
      status, {{"success", false}, {"data", nullptr}, {"error", {{"code", code}, {"message", message}}}});
}

FakeReply introOffline() { return FakeReply::fail(foundation::HttpErrorKind::connectionError, u"offline"_s); }

Json introItem(qint64 id, const char* first, std::optional<const char*> initial = std::nullopt) {
  Json j = {{"introId", id},
            {"initiatorUserId", id * 10},
            {"firstName", first},
            {"createdAt", "2026-01-01T00:00:00Z"}};
  if (initial) j["lastNameInitial"] = *initial;
  return j;
}

FakeReply introInbound(const Json& items) { return FakeReply::json(200, introEnvelope({{"items", items}})); }

// The consent the screen shows in place of the workspace area's view: a plain box whose sentence names the
// church, so the test can recompute the hash.
QString fakeConsentText(const std::optional<QString>& church) {
  return u"I agree to "_s + church.value_or(u"the church"_s) + u'.';
}

class IntroScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      sent_.push_back(r);
      if (replies_.empty()) return introOffline();
      FakeReply next = replies_.front();
      replies_.pop_front();
      return next;
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    auto client = std::make_shared<foundation::HttpClient>(base, transport_);
    auto stream = channel_.stream();
    SharedContactConsent consent;
    consent.text = [](const QWidget*, const std::optional<QString>& church) {
      return fakeConsentText(church);
    };
    consent.build = [this](std::optional<QString> church, bool, bool, std::function<void(bool)> onChanged,
                           QWidget* parent) -> QWidget* {
      consentChurch_ = church;
      onConsentChanged_ = std::move(onChanged);
      auto* view = new QWidget(parent);
      view->setObjectName(u"fake-consent"_s);
      return view;
    };
    consent.update = [this](QWidget*, bool accepted, bool enabled) {
      consentShown_ = accepted;
      consentEnabled_ = enabled;
    };
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(client),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(101)),
        userChannelPublicationsProvider.overrideWith([stream](foundation::Ref&) { return stream; }),
        sharedContactConsentProvider.overrideWithValue(consent),
        contactIntroChatOpenerProvider.overrideWith([this](foundation::Ref&) {
          return ContactIntroChatOpener([this](const QWidget*, qint64 chatId, bool replace) -> QCoro::Task<> {
            opened_.append({chatId, replace});
            return []() -> QCoro::Task<> { co_return; }();
          });
        }),
    });
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 800);
  }
  void TearDown() override {
    window_.reset();
    container_.reset();
    clearApplicationTheme();
  }

  void openRequests() {
    auto* screen = new InboundIntrosScreen(*container_, window_.get());
    screen->resize(window_->size());
    window_->show();
    requests_ = screen;
  }
  void openShared(ContactSharedContent content) {
    auto* screen = new SharedContactScreen(*container_, std::move(content), window_.get());
    screen->resize(window_->size());
    window_->show();
    shared_ = screen;
    settleUi();
  }
  bool waitFor(const std::function<bool()>& ready) { return spinUntil(ready, 10s); }
  bool shown(const QString& key) const { return findShownKey(*window_, key) != nullptr; }
  void click(const QString& key) {
    QWidget* w = findShownKey(*window_, key);
    ASSERT_NE(w, nullptr) << key.toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
  }
  QStringList toasts() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList out;
    for (auto* toast : window_->findChildren<AppToast*>()) out << toast->message();
    return out;
  }
  QString labelOf(const QString& key) const {
    auto* label = findShownKey<KitLabel>(*window_, key);
    return label ? label->text() : QString();
  }
  QStringList cards() const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList out;
    for (QWidget* w : window_->findChildren<QWidget*>()) {
      const QString name = w->objectName();
      if (name.startsWith(u"intro-card-"_s) && name.count(u'-') == 2 && w->isVisibleTo(window_.get()))
        out << name;
    }
    return out;
  }
  Json lastBody() const {
    return sent_.empty() || !sent_.back().body ? Json() : foundation::parseJson(*sent_.back().body);
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  std::deque<FakeReply> replies_;
  std::vector<foundation::TransportRequest> sent_;
  foundation::StreamController<foundation::CentrifugoPublication> channel_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
  InboundIntrosScreen* requests_ = nullptr;
  SharedContactScreen* shared_ = nullptr;
  QList<std::pair<qint64, bool>> opened_;
  std::optional<QString> consentChurch_;
  std::function<void(bool)> onConsentChanged_;
  bool consentShown_ = false;
  bool consentEnabled_ = false;
};

TEST_F(IntroScreensTest, RequestsShowTheirNamesWithTheFallbackForABlankOne) {
  replies_ = {introInbound({introItem(1, "Anna", "P"), introItem(2, "", std::nullopt)})};
  openRequests();
  ASSERT_TRUE(waitFor([&] { return cards().size() == 2; }));
  EXPECT_EQ(labelOf(u"intro-card-1-name"_s), u"Anna P."_s);
  EXPECT_EQ(labelOf(u"intro-card-2-name"_s), u"Contact"_s);
}

TEST_F(IntroScreensTest, ConfirmTakesTheCardOffTellsAndOpensTheChat) {
  replies_ = {introInbound({introItem(1, "Anna"), introItem(2, "Boris")}),
              FakeReply::json(200, introEnvelope({{"chatId", 77}, {"membershipStatus", "CREATED"}}))};
  openRequests();
  ASSERT_TRUE(waitFor([&] { return cards().size() == 2; }));
  click(u"intro-card-1-confirm"_s);
  ASSERT_TRUE(waitFor([&] { return !opened_.isEmpty(); }));
  EXPECT_EQ(opened_, (QList<std::pair<qint64, bool>>{{77, false}}));
  EXPECT_TRUE(waitFor([&] { return cards() == QStringList{u"intro-card-2"_s}; }))
      << cards().join(u' ').toStdString();
  EXPECT_EQ(toasts(), QStringList{u"Acquaintance confirmed"_s});
  EXPECT_TRUE(requests_->busy().isEmpty());
}

TEST_F(IntroScreensTest, ARefusedAnswerTellsWhyAndTheCardFollowsTheController) {
  struct Case {
    const char* name;
    const char* button;
    FakeReply reply;
    QString toast;
    QStringList cardsAfter;
  };
  const std::vector<Case> cases = {
      {"answered on another device",
       "confirm",
       introRefusal(404, "INTRO.NOT_FOUND"),
       u"This request is no longer available."_s,
       {u"intro-card-2"_s}},
      {"decline offline", "decline", introOffline(), QString(), {u"intro-card-1"_s, u"intro-card-2"_s}},
      {"decline refused with a message",
       "decline",
       introRefusal(500, "SERVER.ERROR", "Server is tired"),
       u"Server is tired"_s,
       {u"intro-card-1"_s, u"intro-card-2"_s}},
      {"decline refused for a rate limit",
       "decline",
       introRefusal(429, "INTRO.RATE_LIMIT", "Slow down"),
       u"Something went wrong. Please try again."_s,
       {u"intro-card-1"_s, u"intro-card-2"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    replies_ = {introInbound({introItem(1, "Anna"), introItem(2, "Boris")}), c.reply};
    openRequests();
    ASSERT_TRUE(waitFor([&] { return cards().size() == 2; }));
    click(u"intro-card-1-"_s + QLatin1String(c.button));
    ASSERT_TRUE(waitFor([&] { return !toasts().isEmpty(); }));
    if (!c.toast.isEmpty()) {
      EXPECT_EQ(toasts(), QStringList{c.toast});
    } else {
      ASSERT_EQ(toasts().size(), 1);
      EXPECT_FALSE(toasts().front().isEmpty()) << "the failure's own description";
    }
    EXPECT_TRUE(waitFor([&] { return cards() == c.cardsAfter; })) << cards().join(u' ').toStdString();
    EXPECT_TRUE(opened_.isEmpty());
  }
}

TEST_F(IntroScreensTest, TheEmptyAndErrorViewsRefreshAndAPendingNoticeBringsANewCard) {
  replies_ = {introOffline(), introInbound(Json::array()), introInbound(Json::array({introItem(3, "Vera")}))};
  openRequests();
  ASSERT_TRUE(waitFor([&] { return shown(u"intro-requests-error"_s); }));
  click(u"intro-requests-retry"_s);
  ASSERT_TRUE(waitFor([&] { return shown(u"intro-requests-empty"_s); }));
  channel_.add(foundation::publicationOfText(R"({"event": "contact_intro.pending", "introId": 3})"));
  ASSERT_TRUE(waitFor([&] { return cards() == QStringList{u"intro-card-3"_s}; }));
}

TEST_F(IntroScreensTest, TheCardStepShowsThePersonAndItsFirstSendCarriesOnlyTheTarget) {
  replies_ = {FakeReply::json(200, introEnvelope({{"status", "ALREADY_CONNECTED"}, {"chatId", 9}}))};
  openShared(ContactSharedContent{.userId = 42, .firstName = u"  "_s, .username = u"anna"_s});
  EXPECT_EQ(labelOf(u"shared-contact-name"_s), u"Contact"_s) << "a blank first name";
  auto* send = findShownKey<PrimaryButton>(*window_, u"shared-contact-send"_s);
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(send->label(), u"Message"_s);
  click(u"shared-contact-send"_s);
  ASSERT_TRUE(waitFor([&] { return !opened_.isEmpty(); }));
  EXPECT_EQ(lastBody(), (Json{{"targetUserId", 42}}));
  EXPECT_EQ(opened_, (QList<std::pair<qint64, bool>>{{9, true}})) << "the chat replaces this screen";
}

// A wide window shows the shared contact in the sign-in layout's card; narrowing it keeps the step and its
// message, now under the top bar.
TEST_F(IntroScreensTest, TheSharedContactFollowsTheWindowBetweenTheSignInLayoutAndTheTopBar) {
  replies_ = {FakeReply::json(200, introEnvelope({{"status", "CONSENT_REQUIRED"},
                                                  {"connectWorkspaceId", 3},
                                                  {"connectWorkspaceName", "Hope"}}))};
  window_->resize(1280, 800);
  openShared(ContactSharedContent{.userId = 42, .firstName = u"Anna"_s, .lastNameInitial = u"P"_s});
  auto* card = findShownKey(*window_, u"auth-form-card"_s);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isAncestorOf(findShownKey(*window_, u"shared-contact-name"_s)));
  click(u"shared-contact-send"_s);
  ASSERT_TRUE(waitFor([&] { return shown(u"shared-contact-consent-step"_s); }));

  window_->resize(420, 800);
  shared_->resize(window_->size());
  settleUi();
  EXPECT_EQ(findShownKey(*window_, u"auth-form-card"_s), nullptr);
  EXPECT_NE(findShownKey(*window_, u"app-bar-phone-frame"_s), nullptr);
  EXPECT_TRUE(shown(u"shared-contact-consent-step"_s)) << "the same step";
}

TEST_F(IntroScreensTest, TheConsentStepSendsTheHashOfWhatItShowedAndAStaleOneUnticksIt) {
  struct Case {
    const char* name;
    Json consentReply;
    std::optional<QString> church;
  };
  const std::vector<Case> cases = {
      {"named church",
       {{"status", "CONSENT_REQUIRED"}, {"connectWorkspaceId", 3}, {"connectWorkspaceName", "Hope Chapel"}},
       u"Hope Chapel"_s},
      {"no name", {{"status", "CONSENT_REQUIRED"}, {"connectWorkspaceId", 3}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    replies_ = {FakeReply::json(200, introEnvelope(c.consentReply)),
                introRefusal(409, "CONSENT.STALE_VERSION"),
                FakeReply::json(200, introEnvelope({{"status", "PENDING"}, {"introId", 5}}))};
    openShared(ContactSharedContent{.userId = 42, .firstName = u"Anna"_s, .lastNameInitial = u"P"_s});
    click(u"shared-contact-send"_s);
    ASSERT_TRUE(waitFor([&] { return shared_->step() == SharedContactScreen::Step::consent; }));
    EXPECT_EQ(consentChurch_, c.church);
    ASSERT_TRUE(waitFor([&] { return shown(u"shared-contact-send-request"_s); }));
    auto* request = findShownKey<PrimaryButton>(*window_, u"shared-contact-send-request"_s);
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(request->isEnabled()) << "nothing to send before the consent is ticked";

    onConsentChanged_(true);
    EXPECT_TRUE(consentShown_);
    EXPECT_TRUE(request->isEnabled());
    click(u"shared-contact-send-request"_s);
    ASSERT_TRUE(waitFor([&] { return shared_->errorText().has_value(); }));
    EXPECT_EQ(*shared_->errorText(), u"The consent document changed. Please review it and try again."_s);
    EXPECT_TRUE(shown(u"shared-contact-error-banner"_s));
    EXPECT_FALSE(shared_->consentAccepted());
    EXPECT_FALSE(consentShown_);
    EXPECT_FALSE(request->isEnabled());
    const CrossChurchConsent expected = buildCrossChurchConsent(fakeConsentText(c.church));
    EXPECT_EQ(lastBody(), (Json{{"targetUserId", 42},
                                {"consentVersion", "1.0.0"},
                                {"consentHash", expected.textHash.toStdString()}}))
        << "a message field left empty sends no message";

    onConsentChanged_(true);
    auto* field = findShownKey<HalvorenTextField>(*window_, u"shared-contact-message-field"_s);
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field->input()->editor(), u"   "_s);
    click(u"shared-contact-send-request"_s);
    ASSERT_TRUE(waitFor([&] { return shown(u"shared-contact-pending-text"_s); }));
    EXPECT_EQ(shared_->step(), SharedContactScreen::Step::pending);
    EXPECT_FALSE(lastBody().contains("draftMessage")) << "blanks only are no message";
    EXPECT_EQ(labelOf(u"shared-contact-pending-text"_s),
              u"When \u2068Anna P.\u2069 accepts your request, the chat will open."_s);
  }
}

TEST_F(IntroScreensTest, EachRefusalOfTheCardStepShowsItsText) {
  struct Case {
    FakeReply reply;
    QString text;
  };
  const std::vector<Case> cases = {
      {introRefusal(400, "INTRO.SELF"), u"You can’t message yourself."_s},
      {introRefusal(404, "PEER.NOT_FOUND"), u"This person can’t be reached right now."_s},
      {introRefusal(403, "USER.NO_WORKSPACE"), u"Join a church to use this."_s},
      {FakeReply::json(
           429,
           {{"success", false},
            {"error", {{"code", "INTRO.RATE_LIMIT"}, {"message", "x"}, {"payload", {{"kind", "target"}}}}}}),
       u"This person has too many pending requests. Try again later."_s},
      {introRefusal(429, "INTRO.RATE_LIMIT"), u"Too many attempts. Please try again later."_s},
      {introRefusal(500, "SERVER.ERROR", "Server is tired"), u"Server is tired"_s},
      {introRefusal(500, "SERVER.ERROR", ""), u"Couldn’t send the request. Please try again."_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    TearDown();
    SetUp();
    replies_ = {c.reply};
    openShared(ContactSharedContent{.userId = 42, .firstName = u"Anna"_s});
    click(u"shared-contact-send"_s);
    ASSERT_TRUE(waitFor([&] { return shared_->errorText().has_value(); }));
    EXPECT_EQ(*shared_->errorText(), c.text);
    EXPECT_EQ(shared_->step(), SharedContactScreen::Step::card);
    EXPECT_FALSE(shared_->busy());
  }
}

}  // namespace
}  // namespace halvoren
