// The ask form: when "Ask the question" is offered (the length rules, the topic, a non-member's required
// documents), what is sent (the trimmed text, the effective topic, a non-member's ticked documents, none for a
// member), how every refusal is said and what it does to the form, and the detour of a signed-out user
// through sign-in with the text kept.
#include "app/features/questions/presentation/ask/ask_question_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/consent/document_consent.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/features/church/application/church_vitrine_providers.h"
#include "app/features/membership/application/join_documents_providers.h"
#include "app/features/questions/application/ask_question_draft.h"
#include "app/features/questions/application/question_providers.h"
#include "app/features/questions/presentation/ask/ask_question_rules.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

namespace halvoren {
namespace ask_question_screen_test {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

const QString kSlug = u"grace"_s;
const QString kText = u"How do I join a choir?"_s;

ShowcaseQuestionTopic topic(qint64 id) {
  return ShowcaseQuestionTopic{.id = id, .title = u"Topic %1"_s.arg(id)};
}

JoinDocument document(const char* kind, bool required) {
  return JoinDocument{.kind = QString::fromLatin1(kind),
                      .title = u"Document "_s + QString::fromLatin1(kind),
                      .required = required,
                      .textVersion = u"v-"_s + QString::fromLatin1(kind),
                      .textHash = u"h-"_s + QString::fromLatin1(kind),
                      .renderPath = u"/legal/"_s + QString::fromLatin1(kind)};
}

Json asked() {
  return {{"success", true},
          {"data", {{"questionId", 31}, {"membershipStatus", "EXISTING"}, {"status", "OPEN"}}},
          {"error", nullptr},
          {"meta", {{"requestId", "r"}}}};
}

FakeReply refusal(int status, const char* code, const char* message = nullptr, const char* kind = nullptr) {
  Json error = Json::object();
  if (code) error["code"] = code;
  if (message) error["message"] = message;
  if (kind) error["payload"] = {{"kind", kind}};
  return FakeReply::json(status, {{"success", false}, {"data", nullptr}, {"error", error}});
}

// What the church, the documents and the membership sources give, and how often each was read.
struct Sources {
  QList<ShowcaseQuestionTopic> topics;
  QList<JoinDocument> documents;
  bool member = false;
  int showcaseReads = 0;
  int documentReads = 0;
};
Sources* sources = nullptr;

QCoro::Task<ChurchShowcase> showcase(foundation::Ref, QString slug) {
  ++sources->showcaseReads;
  ChurchShowcase s;
  s.slug = slug;
  s.name = u"Grace"_s;
  s.questionTopics = sources->topics;
  co_return s;
}
QCoro::Task<QList<JoinDocument>> documents(foundation::Ref, QString) {
  ++sources->documentReads;
  co_return QList<JoinDocument>(sources->documents);
}
QCoro::Task<bool> member(foundation::Ref, QString) { co_return bool(sources->member); }

class AskQuestionScreenTest : public ::testing::Test {
 protected:
  AskQuestionScreenTest() {
    sources = &sources_;
    setApplicationTheme(HalvorenTheme::light());
    QLocale::setDefault(QLocale(QLocale::English));
  }
  ~AskQuestionScreenTest() override {
    delete window_;
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
    sources = nullptr;
  }

  void start(AuthState session) {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    transport_ = std::make_shared<foundation::FakeHttpTransport>(*clock_);
    transport_->setResponder([this](const foundation::TransportRequest& request) {
      requests_.append(QString::fromLatin1(request.method) + u' ' + request.url.path());
      bodies_.append(Json::parse(request.body.value_or(QByteArray("null")).toStdString()));
      return reply_;
    });
    std::vector<foundation::Route> routes;
    for (const char* pattern :
         {"/home", "/auth/phone", "/c/:slug", "/c/:slug/questions", "/c/:slug/questions/ask"})
      routes.push_back(foundation::Route::screen(QString::fromLatin1(pattern),
                                                 [](const foundation::RouteState&) { return new QWidget; }));
    router_ = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/home"_s});
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
        initialAuthStateProvider.overrideWithValue(session),
        churchVitrineProvider.overrideWith(showcase),
        joinDocumentsProvider.overrideWith(documents),
        isWorkspaceMemberProvider.overrideWith(member),
        appRouterProvider.overrideWithValue(router_),
    });
    window_ = new QWidget;
    window_->resize(480, 1000);
    window_->show();
  }
  void open(std::optional<qint64> topicId = std::nullopt, QString slug = kSlug) {
    delete screen_;
    screen_ = new AskQuestionScreen(*container_, std::move(slug), topicId, window_);
    screen_->resize(window_->size());
    screen_->show();
    settle();
  }
  void settle() {
    foundation::testing::driveUntil(*clock_, [] { return false; });
    foundation::testing::settleUi();
  }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return foundation::testing::findShownKey<W>(*window_, key);
  }
  QPlainTextEdit* editor() const {
    return find<HalvorenTextField>(u"ask-question-message-field"_s)->input()->textEdit();
  }
  PrimaryButton* submit() const { return find<PrimaryButton>(u"ask-question-submit"_s); }
  bool offered() const { return submit() && submit()->hasOnTap(); }
  void type(const QString& text) {
    editor()->setFocus();
    editor()->selectAll();
    QTest::keyClicks(editor(), text);
    settle();
  }
  void tick(const char* kind) {
    auto* line = find<DocumentConsent>(u"ask-question-consent-checkbox-"_s + QString::fromLatin1(kind));
    ASSERT_TRUE(line) << kind;
    foundation::testing::clickCentre(line->checkboxTarget(), QString::fromLatin1(kind));
    settle();
  }
  void send() {
    ASSERT_TRUE(offered()) << "Ask is not offered";
    submit()->tap();
    settle();
  }
  QString location() const { return router_->location(); }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_;
  std::shared_ptr<foundation::Router> router_;
  FakeReply reply_ = FakeReply::json(200, asked());
  Sources sources_;
  QStringList requests_;
  QList<Json> bodies_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  QWidget* window_ = nullptr;
  AskQuestionScreen* screen_ = nullptr;
};

TEST(AskQuestionRulesTest, TheLengthRulesCountUtf16UnitsTrimmedBelowAndAsTypedAbove) {
  struct Case {
    const char* what;
    QString text;
    bool ok;
  };
  const Case cases[] = {
      {"nine after trimming", u"   123456789   "_s, false},
      {"ten", u"1234567890"_s, true},
      {"2000", QString(2000, u'a'), true},
      {"2001", QString(2001, u'a'), false},
      {"ten visible padded to 2001", u"1234567890"_s + QString(1991, u' '), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(askCanSubmit({.consentsComplete = true, .message = c.text}), c.ok) << c.what;
  EXPECT_FALSE(askCanSubmit({.sending = true, .consentsComplete = true, .message = kText}));
  EXPECT_FALSE(askCanSubmit({.consentsComplete = false, .message = kText}));
  EXPECT_FALSE(askCanSubmit({.consentsComplete = true, .pickerShown = true, .message = kText}));
  EXPECT_TRUE(askCanSubmit({.consentsComplete = true, .pickerShown = true, .topic = 2, .message = kText}));
}

TEST(AskQuestionRulesTest, TheEffectiveTopic) {
  struct Case {
    const char* what;
    std::optional<qint64> route;
    QList<ShowcaseQuestionTopic> topics;
    std::optional<qint64> selected;
    bool picker;
    std::optional<qint64> effective;
  };
  const QList<ShowcaseQuestionTopic> two = {topic(1), topic(2)};
  const Case cases[] = {
      {"the route's topic hides the picker", 2, two, std::nullopt, false, 2},
      {"a route topic the church no longer lists is still sent", 9, two, std::nullopt, false, 9},
      {"one topic is used silently", std::nullopt, {topic(5)}, std::nullopt, false, 5},
      {"two topics ask to choose", std::nullopt, two, std::nullopt, true, std::nullopt},
      {"the chosen topic", std::nullopt, two, 1, true, 1},
      {"a chosen topic no longer listed", std::nullopt, two, 7, true, std::nullopt},
      {"no topics", std::nullopt, {}, std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(askTopicPickerShown(c.route, c.topics), c.picker) << c.what;
    EXPECT_EQ(askEffectiveTopic(c.route, c.topics, c.selected), c.effective) << c.what;
  }
}

TEST_F(AskQuestionScreenTest, ANonMemberSendsTheTickedDocumentsRequiredOrNot) {
  sources_.documents = {document("pd", true), document("news", false), document("rules", true)};
  start(AuthState::authenticated(u"7"_s));
  open(4);
  type(u"  "_s + kText + u"  "_s);
  EXPECT_FALSE(offered()) << "required documents are not ticked";
  tick("pd");
  tick("news");
  EXPECT_FALSE(offered());
  tick("rules");
  send();
  ASSERT_EQ(requests_, QStringList{u"POST /api/v1/workspaces/grace/questions"_s});
  const Json& body = bodies_.first();
  EXPECT_EQ(body["message"], kText.toStdString());
  EXPECT_EQ(body["topicId"], 4);
  ASSERT_EQ(body["consents"].size(), 3u);
  EXPECT_EQ(body["consents"][1],
            (Json{{"kind", "news"}, {"consentVersion", "v-news"}, {"consentHash", "h-news"}}));
  EXPECT_TRUE(find(u"ask-question-success-title"_s));
}

TEST_F(AskQuestionScreenTest, AMemberSendsNoConsentsAndNeedsNoDocuments) {
  sources_.documents = {document("pd", true)};
  sources_.member = true;
  start(AuthState::authenticated(u"7"_s));
  open();
  EXPECT_FALSE(find(u"ask-question-consent-checkbox-pd"_s));
  type(kText);
  send();
  ASSERT_EQ(bodies_.size(), 1);
  EXPECT_FALSE(bodies_.first().contains("consents"));
  EXPECT_FALSE(bodies_.first().contains("topicId"));
  find<PrimaryButton>(u"ask-question-success-to-list"_s)->tap();
  settle();
  EXPECT_EQ(location(), u"/c/grace/questions"_s);
}

// The question sent by keyboard: the keyboard leaves the form that hid for "To my questions", inside the
// success page, which a reader says as it enters it: "Question sent" and what follows.
TEST_F(AskQuestionScreenTest, AQuestionSentByKeyboardIsHeardAndLandsOnToMyQuestions) {
  sources_.member = true;
  start(AuthState::authenticated(u"7"_s));
  QApplication::setActiveWindow(window_);
  open();
  type(kText);
  ASSERT_TRUE(offered());
  submit()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(submit(), Qt::Key_Return);
  settle();
  ASSERT_TRUE(find(u"ask-question-success-title"_s)) << "the question was not sent";
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "the keyboard is nowhere";
  EXPECT_EQ(focus->objectName(), u"ask-question-success-to-list"_s)
      << "the keyboard stayed on " << focus->objectName().toStdString() << " ("
      << focus->metaObject()->className() << ", shown: " << focus->isVisible() << ")";
  QWidget* page = find(u"ask-question-success"_s);
  ASSERT_TRUE(page);
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(page);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->role(), QAccessible::AlertMessage)
      << "the success page is not said as the keyboard enters it";
  EXPECT_EQ(read->text(QAccessible::Name), u"Question sent"_s);
  EXPECT_TRUE(read->text(QAccessible::Description).startsWith(u"The ministers received your question"_s))
      << read->text(QAccessible::Description).toStdString();
}

TEST_F(AskQuestionScreenTest, TwoTopicsKeepAskingUntilOneIsChosen) {
  sources_.topics = {topic(1), topic(2)};
  sources_.member = true;
  start(AuthState::authenticated(u"7"_s));
  open();
  type(kText);
  EXPECT_FALSE(offered());
  ASSERT_TRUE(find(u"ask-question-topic-picker"_s));
  find<TapTarget>(u"ask-question-topic-2"_s)->tap();
  settle();
  send();
  EXPECT_EQ(bodies_.first()["topicId"], 2);
}

TEST_F(AskQuestionScreenTest, EachRefusalIsSaidInWordsAndKeepsTheText) {
  struct Case {
    const char* what;
    FakeReply reply;
    QString banner;
  };
  const Case cases[] = {
      {"not enabled", refusal(400, "QUESTIONS.NOT_ENABLED", "x"),
       u"This church is not accepting questions yet. Try again later."_s},
      {"not found with words", refusal(404, "QUESTIONS.NOT_FOUND", "Gone away"), u"Gone away"_s},
      {"unknown without words", refusal(500, "INTERNAL"), u"Could not send the question. Try again later."_s},
      {"topic required", refusal(400, "QUESTIONS.TOPIC_REQUIRED"),
       u"This organization has several question topics — pick who the question is for."_s},
      {"topic not found", refusal(400, "QUESTIONS.TOPIC_NOT_FOUND"),
       u"This topic no longer accepts questions. Go back to the church page and pick another one."_s},
      {"workspace limit", refusal(429, "QUESTIONS.RATE_LIMIT", nullptr, "workspace"),
       u"You have already asked this church several questions today. Try again tomorrow."_s},
      {"caller limit", refusal(429, "QUESTIONS.RATE_LIMIT", nullptr, "caller"),
       u"Too many questions today. Try again tomorrow."_s},
      {"ip limit", refusal(429, "X", nullptr, "ip"), u"Too many requests. Try again later."_s},
      {"any limit", refusal(400, "QUESTIONS.RATE_LIMIT"), u"Too many requests. Try again later."_s},
      {"signed out on the server", refusal(401, "AUTH"), u"Sign in to ask a question."_s},
  };
  sources_.member = true;
  start(AuthState::authenticated(u"7"_s));
  open(3);
  type(kText);
  for (const Case& c : cases) {
    reply_ = c.reply;
    send();
    EXPECT_EQ(screen_->errorText(), c.banner) << c.what;
    EXPECT_TRUE(find(u"ask-question-error-banner"_s)) << c.what;
    EXPECT_EQ(editor()->toPlainText(), kText) << c.what;
  }
  EXPECT_TRUE(find(u"ask-question-sign-in"_s)) << "the last refusal offers sign-in";
}

TEST_F(AskQuestionScreenTest, StaleDocumentsAreReadAgainAndUntickedWhileATopicRefusalKeepsTheTicks) {
  sources_.documents = {document("pd", true)};
  start(AuthState::authenticated(u"7"_s));
  open(3);
  type(kText);
  tick("pd");
  reply_ = refusal(409, "QUESTIONS.TOPIC_NOT_FOUND");
  const int showcaseReads = sources_.showcaseReads;
  send();
  EXPECT_GT(sources_.showcaseReads, showcaseReads) << "the church is read again";
  EXPECT_TRUE(offered()) << "the tick stays";
  reply_ = refusal(409, "CONSENT.STALE_VERSION");
  const int documentReads = sources_.documentReads;
  send();
  EXPECT_GT(sources_.documentReads, documentReads);
  EXPECT_EQ(screen_->errorText(), u"The organization's documents changed. Review and accept them again."_s);
  EXPECT_FALSE(offered()) << "every document is unticked";
}

TEST_F(AskQuestionScreenTest, AChurchThatIsNotPublicLeavesForItsPage) {
  sources_.member = true;
  start(AuthState::authenticated(u"7"_s));
  open();
  type(kText);
  reply_ = refusal(403, "WORKSPACE.NOT_PUBLIC");
  send();
  EXPECT_EQ(location(), u"/c/grace"_s);
  EXPECT_EQ(screen_->errorText(), std::nullopt);
}

TEST_F(AskQuestionScreenTest, ASignedOutUserSignsInAndComesBackToTheSameText) {
  sources_.member = true;
  start(AuthState::unauthenticated());
  open(4);
  type(kText);
  EXPECT_FALSE(find(u"ask-question-sign-in"_s));
  send();
  EXPECT_TRUE(requests_.isEmpty()) << "nothing is sent signed out";
  EXPECT_EQ(screen_->errorText(), u"Sign in to ask a question."_s);
  auto* signIn = find<PrimaryButton>(u"ask-question-sign-in"_s);
  ASSERT_TRUE(signIn);
  signIn->tap();
  settle();
  EXPECT_EQ(location(), u"/auth/phone"_s);
  EXPECT_EQ(container_->read(pendingAuthReturnProvider), u"/c/grace/questions/ask?topic=4"_s);
  EXPECT_EQ(container_->read(askQuestionDraftProvider), (AskQuestionDraftData{kSlug, kText}));

  open(std::nullopt, u"other"_s);
  EXPECT_EQ(editor()->toPlainText(), QString()) << "another church's form starts empty";
  EXPECT_TRUE(container_->read(askQuestionDraftProvider)) << "and leaves the draft";
  open(4);
  EXPECT_EQ(editor()->toPlainText(), kText);
  EXPECT_EQ(container_->read(askQuestionDraftProvider), std::nullopt) << "the draft is taken";
}

TEST_F(AskQuestionScreenTest, TheReturnRouteCarriesNoTopicWhenNoneIsEffective) {
  sources_.member = true;
  start(AuthState::unauthenticated());
  open();
  type(kText);
  send();
  find<PrimaryButton>(u"ask-question-sign-in"_s)->tap();
  settle();
  EXPECT_EQ(container_->read(pendingAuthReturnProvider), u"/c/grace/questions/ask"_s);
}

}  // namespace ask_question_screen_test
}  // namespace halvoren
