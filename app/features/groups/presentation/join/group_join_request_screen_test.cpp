// The join request screen: when Send is offered (the message rule, required documents), what is sent (the
// accepted documents only, the trimmed message), what each failure does to the form, the detour through
// sign-in with its draft, and where "Go to Chats" leads.
#include "app/features/groups/presentation/join/group_join_request_screen.h"
#include "app/features/groups/presentation/join/group_join_failure.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/navigation/app_router.h"
#include "app/core/session/workspace_bootstrap_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/consent/document_consent.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/features/groups/application/guests/group_join_draft.h"
#include "app/features/groups/domain/guest_groups_exception.h"
#include "app/features/groups/presentation/chats/group_chat_opener.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/membership/application/join_documents_providers.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/groups_join_strings.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

namespace halvoren {
namespace group_join_request_screen_test {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

constexpr qint64 kGroup = 12;
const QString kSlug = u"grace"_s;

api::GroupPublicCard wednesdayGroup() {
  api::GroupPublicCard card;
  card.id = kGroup;
  card.name = u"Wednesday group"_s;
  card.leaderFirstNames = {u"Anna"_s};
  return card;
}

JoinDocument document(const char* kind, bool required, bool signedAlready = false) {
  return JoinDocument{.kind = QString::fromLatin1(kind),
                      .title = u"Document "_s + QString::fromLatin1(kind),
                      .required = required,
                      .textVersion = u"v-"_s + QString::fromLatin1(kind),
                      .textHash = u"h-"_s + QString::fromLatin1(kind),
                      .renderPath = u"/legal/"_s + QString::fromLatin1(kind),
                      .alreadySigned = signedAlready};
}

Json joinReply(qint64 chatId) {
  return {{"success", true},
          {"data",
           {{"chatId", chatId},
            {"membershipStatus", "CREATED"},
            {"message",
             {{"id", 900},
              {"chatId", chatId},
              {"type", "TEXT"},
              {"content", "hi"},
              {"sentAt", "2026-12-27T10:00:00Z"}}}}},
          {"error", nullptr},
          {"meta", {{"requestId", "r"}}}};
}

Json refusal(const char* code, const char* message = "server says", const char* kind = nullptr) {
  Json error{{"message", message}};
  if (code) error["code"] = code;
  if (kind) error["payload"] = {{"kind", kind}};
  return {{"success", false}, {"data", nullptr}, {"error", error}, {"meta", {{"requestId", "r"}}}};
}

// The documents each list gives, and how often each was read.
struct DocumentsScript {
  QList<JoinDocument> publicList;
  QList<JoinDocument> preview;
  int publicReads = 0;
  int previewReads = 0;
};
DocumentsScript* script = nullptr;

QCoro::Task<QList<JoinDocument>> publicDocuments(foundation::Ref, QString) {
  ++script->publicReads;
  co_return QList<JoinDocument>(script->publicList);  // a copy: the script serves every read
}
QCoro::Task<QList<JoinDocument>> previewDocuments(foundation::Ref, QString) {
  ++script->previewReads;
  co_return QList<JoinDocument>(script->preview);
}
QCoro::Task<MyWorkspaceMembership> membership(foundation::Ref) { co_return MyWorkspaceMembership{}; }

class GroupJoinRequestScreenTest : public ::testing::Test {
 protected:
  GroupJoinRequestScreenTest() {
    script = &documents_;
    setApplicationTheme(HalvorenTheme::light());
    QLocale::setDefault(QLocale(QLocale::English));
  }
  ~GroupJoinRequestScreenTest() override {
    delete window_;
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
    script = nullptr;
  }

  void start(AuthState session, std::vector<foundation::Override> more = {}) {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    transport_ = std::make_shared<foundation::FakeHttpTransport>(*clock_);
    transport_->setResponder([this](const foundation::TransportRequest& request) {
      requests_.append(QString::fromLatin1(request.method) + u' ' + request.url.path());
      bodies_.append(Json::parse(request.body.value_or(QByteArray()).toStdString()));
      return reply_;
    });
    std::vector<foundation::Route> routes;
    for (const char* pattern : {"/home", "/auth/phone", "/c/:slug/groups", "/c/:slug/groups/:groupId/join"})
      routes.push_back(foundation::Route::screen(QString::fromLatin1(pattern),
                                                 [](const foundation::RouteState&) { return new QWidget; }));
    router_ = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/home"_s});
    std::vector<foundation::Override> overrides{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)),
        initialAuthStateProvider.overrideWithValue(session),
        joinDocumentsProvider.overrideWith(publicDocuments),
        joinDocumentsPreviewProvider.overrideWith(previewDocuments),
        myWorkspaceMembershipProvider.overrideWith(membership),
        appRouterProvider.overrideWithValue(router_),
        groupChatOpenerProvider.overrideWithValue(
            GroupChatOpener([this](const QWidget*, GroupChatOpenRequest request) -> QCoro::Task<> {
              opened_.append(request);
              return done();
            })),
    };
    for (auto& o : more) overrides.push_back(std::move(o));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = new QWidget;
    window_->resize(480, 900);
    window_->show();
  }
  static QCoro::Task<> done() { co_return; }

  void open(std::optional<api::GroupPublicCard> card = wednesdayGroup(), QString slug = kSlug,
            qint64 groupId = kGroup) {
    delete screen_;
    screen_ = new GroupJoinRequestScreen(*container_, std::move(slug), groupId, std::move(card), window_);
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
    return find<HalvorenTextField>(u"group-join-message-field"_s)->input()->textEdit();
  }
  PrimaryButton* submit() const { return find<PrimaryButton>(u"group-join-submit"_s); }
  void type(const QString& text) {
    editor()->setFocus();
    editor()->selectAll();
    QTest::keyClicks(editor(), text);
    settle();
  }
  void tick(const char* kind) {
    auto* line = find<DocumentConsent>(u"group-join-consent-checkbox-"_s + QString::fromLatin1(kind));
    ASSERT_TRUE(line) << kind;
    foundation::testing::clickCentre(line->checkboxTarget(), QString::fromLatin1(kind));
    settle();
  }
  void send() {
    ASSERT_TRUE(submit()->hasOnTap()) << "Send is not offered";
    submit()->tap();
    settle();
  }
  QString shownToast() {
    for (auto* toast : window_->findChildren<AppToast*>()) {
      if (toast->isVisibleTo(window_)) return toast->message();
    }
    return {};
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_;
  std::shared_ptr<foundation::Router> router_;
  FakeReply reply_ = FakeReply::json(200, joinReply(55));
  DocumentsScript documents_;
  QStringList requests_;
  QList<Json> bodies_;
  QList<GroupChatOpenRequest> opened_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  QWidget* window_ = nullptr;
  GroupJoinRequestScreen* screen_ = nullptr;
};

TEST_F(GroupJoinRequestScreenTest, SendNeedsTenTrimmedUnitsAtMostTwoThousandAndEveryRequiredDocument) {
  documents_.preview = {document("pd", true), document("news", false)};
  start(AuthState::authenticated(u"7"_s));
  open();
  struct Case {
    const char* what;
    QString text;
    bool offered;
  };
  const Case cases[] = {
      {"nine characters in spaces", u"   123456789   "_s, false},
      {"ten characters", u"1234567890"_s, false},  // the required document is not ticked yet
  };
  for (const Case& c : cases) {
    type(c.text);
    EXPECT_EQ(submit()->hasOnTap(), c.offered) << c.what;
  }
  tick("pd");
  const Case ticked[] = {
      {"nine characters in spaces", u"   123456789   "_s, false},
      {"ten characters with every required document", u"1234567890"_s, true},
  };
  for (const Case& c : ticked) {
    type(c.text);
    EXPECT_EQ(submit()->hasOnTap(), c.offered) << c.what;
  }
  // A text longer than the limit can only come from a draft; whatever the field keeps, no more than 2000
  // units ever leave the client.
  container_->read(groupJoinDraftProvider.notifier())
      ->setState(GroupJoinDraftData{kSlug, kGroup, wednesdayGroup(), QString(2001, u'a')});
  open();
  tick("pd");
  if (submit()->hasOnTap()) {
    send();
    ASSERT_EQ(bodies_.size(), 1);
    EXPECT_LE(bodies_.first().value("message", std::string()).size(), 2000u);
  }
  EXPECT_TRUE(find(u"group-join-body"_s)) << "the form";
  EXPECT_FALSE(find(u"group-join-sign-in"_s));
}

TEST_F(GroupJoinRequestScreenTest, ASignedRequiredDocumentAndAnUntickedOptionalOneSendOneConsent) {
  documents_.preview = {document("pd", true, true), document("news", false)};
  start(AuthState::authenticated(u"7"_s));
  open();
  EXPECT_EQ(documents_.previewReads, 1);
  EXPECT_EQ(documents_.publicReads, 0) << "a signed-in user sees the preview";
  type(u"  Hello, may I join?  "_s);
  send();
  ASSERT_EQ(requests_, QStringList{u"POST /api/v1/public/workspaces/grace/groups/12/join-request"_s});
  EXPECT_EQ(bodies_.first(), Json::parse(R"({"message":"Hello, may I join?",
      "consents":[{"kind":"pd","consentVersion":"v-pd","consentHash":"h-pd"}]})"))
      << bodies_.first().dump();
  EXPECT_EQ(screen_->panel(), std::optional(GroupJoinPanel::success));
  EXPECT_EQ(find<QWidget>(u"group-join-result-title"_s) != nullptr, true);
}

TEST_F(GroupJoinRequestScreenTest, DocumentsAllSignedShowNoBlockAndNoneShowAnEmptyCard) {
  documents_.preview = {document("pd", true, true)};
  start(AuthState::authenticated(u"7"_s));
  open();
  EXPECT_FALSE(find(u"group-join-consent-card"_s)) << "everything signed: no document block";
  documents_.preview = {};
  container_->invalidate(joinDocumentsPreviewProvider(kSlug));
  settle();
  EXPECT_TRUE(find(u"group-join-consent-card"_s)) << "no documents: the caption and an empty card";
  type(u"1234567890"_s);
  EXPECT_TRUE(submit()->hasOnTap()) << "sending depends on the message only";
}

TEST_F(GroupJoinRequestScreenTest, ASignedOutSendAsksToSignInAndSendsNothing) {
  documents_.publicList = {document("pd", true)};
  start(AuthState::unauthenticated());
  open();
  EXPECT_EQ(documents_.publicReads, 1) << "signed out: the church's public documents";
  EXPECT_EQ(documents_.previewReads, 0);
  tick("pd");
  type(u"Hello, may I join?"_s);
  send();
  EXPECT_TRUE(requests_.isEmpty()) << "no request leaves the client";
  EXPECT_EQ(screen_->errorText(), std::optional<QString>(u"Sign in to send the request."_s));
  EXPECT_TRUE(find(u"group-join-error-banner"_s));
  EXPECT_EQ(shownToast(), QString()) << "no toast";
  ASSERT_TRUE(find(u"group-join-sign-in"_s));

  foundation::testing::clickCentre(find(u"group-join-sign-in"_s), u"sign in"_s);
  settle();
  EXPECT_EQ(router_->location(), u"/auth/phone"_s);
  EXPECT_EQ(container_->read(pendingAuthReturnProvider),
            std::optional<QString>(u"/c/grace/groups/12/join"_s));
  const std::optional<GroupJoinDraftData> draft = container_->read(groupJoinDraftProvider);
  ASSERT_TRUE(draft);
  EXPECT_EQ(*draft, (GroupJoinDraftData{kSlug, kGroup, wednesdayGroup(), u"Hello, may I join?"_s}));
}

TEST_F(GroupJoinRequestScreenTest, TheDraftComesBackOnlyToItsOwnGroupAndOnlyOnce) {
  start(AuthState::authenticated(u"7"_s));
  const GroupJoinDraftData draft{kSlug, kGroup, wednesdayGroup(), u"Typed before signing in"_s};
  container_->read(groupJoinDraftProvider.notifier())->setState(draft);

  open(std::nullopt, kSlug, 6);
  EXPECT_TRUE(find(u"group-join-unavailable"_s)) << "another group uses nothing of it";
  open(std::nullopt, u"riverside"_s, kGroup);
  EXPECT_TRUE(find(u"group-join-unavailable"_s)) << "the same id of another church neither";
  EXPECT_EQ(container_->read(groupJoinDraftProvider), std::optional(draft)) << "and leaves it in place";

  open(std::nullopt);
  ASSERT_TRUE(find(u"group-join-body"_s)) << "the draft's card stands in for the route's";
  EXPECT_EQ(editor()->toPlainText(), u"Typed before signing in"_s);
  EXPECT_EQ(container_->read(groupJoinDraftProvider), std::nullopt) << "taken";
  open();
  EXPECT_EQ(editor()->toPlainText(), QString()) << "opening the form again starts empty";
}

TEST_F(GroupJoinRequestScreenTest, EachRefusalChangesTheFormAsItsReasonSays) {
  documents_.preview = {document("pd", true), document("news", false)};
  start(AuthState::authenticated(u"7"_s));
  struct Case {
    const char* what;
    FakeReply reply;
    std::optional<QString> error;
    bool alreadySent;
    bool reloadsAndUnticks;
    bool signIn;
  };
  const Case cases[] = {
      {"pair", FakeReply::json(429, refusal(nullptr, "dup", "pair")), std::nullopt, true, false, false},
      {"caller", FakeReply::json(429, refusal(nullptr, "x", "caller")),
       u"Too many requests. Try again later."_s, false, false, false},
      {"stale", FakeReply::json(409, refusal("CONSENT.STALE_VERSION")),
       u"The documents were updated — please review and accept them again."_s, false, true, false},
      {"expired session", FakeReply::json(401, refusal("AUTH.EXPIRED")), u"Sign in to send the request."_s,
       false, false, true},
      {"unknown with a message", FakeReply::json(500, refusal(nullptr, "Server is tired")),
       u"Server is tired"_s, false, false, false},
      {"unknown without a message", FakeReply::json(500, {{"success", false}}),
       u"Couldn't send the request. Please try again."_s, false, false, false},
  };
  for (const Case& c : cases) {
    open();
    tick("pd");
    tick("news");
    type(u"Hello, may I join?"_s);
    const int previewReads = documents_.previewReads;
    reply_ = c.reply;
    send();
    EXPECT_EQ(screen_->panel().has_value(), c.alreadySent) << c.what;
    if (c.alreadySent) {
      EXPECT_EQ(screen_->panel(), std::optional(GroupJoinPanel::alreadySent)) << c.what;
      EXPECT_EQ(shownToast(), QString()) << c.what << ": no toast";
      continue;
    }
    EXPECT_EQ(screen_->errorText(), c.error) << c.what;
    EXPECT_EQ(shownToast(), c.error.value_or(QString())) << c.what << ": the same text as a toast";
    EXPECT_EQ(editor()->toPlainText(), u"Hello, may I join?"_s) << c.what << ": the text stays";
    EXPECT_EQ(documents_.previewReads > previewReads, c.reloadsAndUnticks) << c.what;
    auto* optional = find<DocumentConsent>(u"group-join-consent-checkbox-news"_s);
    ASSERT_TRUE(optional) << c.what;
    EXPECT_EQ(optional->isConsented(), !c.reloadsAndUnticks) << c.what;
    EXPECT_EQ(find(u"group-join-sign-in"_s) != nullptr, c.signIn) << c.what;
  }
}

TEST(GroupJoinFailureTest, TheRateLimitsSayTheirOwnWordsInRussian) {
  const GroupsJoinStrings ru = lookupAppLocalizations(u"ru"_s);
  const GroupsJoinStrings en = lookupAppLocalizations(u"en"_s);
  struct Case {
    GuestGroupsErrorReason reason;
    QString russian;
  };
  const Case cases[] = {
      {GuestGroupsErrorReason::rateLimitedCaller, u"Слишком много заявок. Попробуйте позже."_s},
      {GuestGroupsErrorReason::rateLimitedIp, u"Слишком много запросов. Попробуйте позже."_s},
      {GuestGroupsErrorReason::rateLimited, u"Слишком много запросов. Попробуйте позже."_s},
  };
  for (const Case& c : cases) {
    const auto failure = std::make_exception_ptr(GuestGroupsException(c.reason, u"x"_s));
    EXPECT_EQ(groupJoinFailureEffect(ru, failure).text, std::optional(c.russian))
        << toString(c.reason).toStdString();
    EXPECT_EQ(groupJoinFailureEffect(en, failure).text,
              std::optional(u"Too many requests. Try again later."_s));
  }
  const Case other[] = {
      {GuestGroupsErrorReason::notPublic, u"Эта группа больше недоступна."_s},
      {GuestGroupsErrorReason::groupNotFound, u"Эта группа больше недоступна."_s},
      {GuestGroupsErrorReason::noLeader, u"У группы пока нет лидера, который примет заявку."_s},
      {GuestGroupsErrorReason::selfLeader, u"Вы лидер этой группы — отправить заявку самому себе нельзя."_s},
      {GuestGroupsErrorReason::setIncomplete, u"Примите все обязательные документы."_s},
  };
  for (const Case& c : other) {
    const auto failure = std::make_exception_ptr(GuestGroupsException(c.reason, u"server"_s));
    EXPECT_EQ(groupJoinFailureEffect(ru, failure).text, std::optional(c.russian))
        << toString(c.reason).toStdString();
  }
  EXPECT_TRUE(groupJoinFailureEffect(
                  en, std::make_exception_ptr(GuestGroupsException(GuestGroupsErrorReason::setIncomplete)))
                  .reloadDocuments);
  EXPECT_EQ(groupJoinFailureEffect(
                en, std::make_exception_ptr(GuestGroupsException(GuestGroupsErrorReason::unknown)))
                .text,
            std::optional(u"Couldn't send the request. Please try again."_s));
  EXPECT_EQ(groupJoinFailureEffect(en, std::make_exception_ptr(std::runtime_error("boom"))).text,
            std::optional(u"Couldn't send the request. Please try again."_s));
}

TEST_F(GroupJoinRequestScreenTest, GoToChatsOpensTheChatOnlyWhenTheSessionIsReady) {
  struct Case {
    const char* what;
    AuthState session;
    FakeReply reply;
    bool opensChat;
  };
  const Case cases[] = {
      {"a success in a ready session", AuthState::authenticated(u"7"_s), FakeReply::json(200, joinReply(55)),
       true},
      {"a session that cannot be made ready", AuthState::authenticatedNoWorkspace(),
       FakeReply::json(200, joinReply(55)), false},
      {"already sent: no chat id is known", AuthState::authenticated(u"7"_s),
       FakeReply::json(400, refusal("GROUP_JOIN_REQUEST.RATE_LIMIT", "dup", "pair")), false},
  };
  for (const Case& c : cases) {
    delete window_;
    window_ = nullptr;
    screen_ = nullptr;
    opened_.clear();
    start(c.session, {workspaceBootstrapServiceProvider.overrideWith(
                         [](foundation::Ref&) -> std::shared_ptr<WorkspaceBootstrapService> {
                           throw foundation::StateError(u"no workspace to resolve"_s);
                         })});
    router_->go(u"/c/grace/groups/12/join"_s);
    open();
    type(u"Hello, may I join?"_s);
    reply_ = c.reply;
    send();
    ASSERT_TRUE(find(u"group-join-result-to-chats"_s)) << c.what;
    foundation::testing::clickCentre(find(u"group-join-result-to-chats"_s), u"to chats"_s);
    settle();
    if (c.opensChat) {
      EXPECT_EQ(opened_, (QList<GroupChatOpenRequest>{{.chatId = 55, .replace = true}})) << c.what;
    } else {
      EXPECT_TRUE(opened_.isEmpty()) << c.what;
      EXPECT_EQ(router_->location(), u"/home"_s) << c.what;
    }
  }
}

TEST_F(GroupJoinRequestScreenTest, WithoutACardTheGroupIsUnavailableAndItsButtonGoesToTheChurchsGroups) {
  start(AuthState::unauthenticated());
  open(std::nullopt);
  ASSERT_TRUE(find(u"group-join-unavailable"_s));
  EXPECT_FALSE(find(u"group-join-submit"_s));
  foundation::testing::clickCentre(find(u"group-join-unavailable-back"_s), u"back"_s);
  settle();
  EXPECT_EQ(router_->location(), u"/c/grace/groups"_s);
}

}  // namespace group_join_request_screen_test
}  // namespace halvoren
