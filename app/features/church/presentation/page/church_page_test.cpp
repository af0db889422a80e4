// The church's page: which blocks a showcase shows, the forms by event with their date lines and chips, the
// share sheet's link and QR code, the way in for a signed-out visitor, a guest and a member, the failures, and
// the church tab of the active workspace.
#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/deeplink/halvoren_link.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/deeplink/pending_church_join.h"
#include "app/core/navigation/app_router.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/qr/qr_code_matrix_testing.h"
#include "app/core/utils/external_links.h"
#include "app/features/church/application/church_vitrine_providers.h"
#include "app/features/church/presentation/page/church_page_slots.h"
#include "app/features/church/presentation/page/church_tab_banners.h"
#include "app/features/church/presentation/page/church_tab_view.h"
#include "app/features/church/presentation/page/church_vitrine_body.h"
#include "app/features/church/presentation/page/church_vitrine_screen.h"
#include "app/features/church/presentation/page/handle_resolver_screen.h"
#include "app/features/church/presentation/page/share_church_sheet.h"
#include "app/features/church/presentation/page/showcase_forms_block.h"
#include "app/features/church/presentation/page/showcase_forms_groups.h"
#include "app/features/church/presentation/page/video_greeting_card.h"
#include "app/features/church/presentation/rows/showcase_action_row.h"
#include "app/features/church/presentation/rows/vitrine_error_body.h"
#include "app/features/giving/application/billing_providers.h"
#include "app/l10n/app_localizations.h"

#include "app/core/api/api_providers.h"
#include "app/l10n/church_page_strings.h"

#include "foundation/async/clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/ports/fake_url_launcher.h"
#include "foundation/ports/share_sheet.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/widget_keys.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using Kind = ChurchVitrineSection::Kind;

foundation::DateTime at(const char* iso) { return *foundation::DateTime::tryParse(QString::fromLatin1(iso)); }

PublicFormCard form(qint64 id, std::optional<PublicFormEventBriefView> event = std::nullopt) {
  PublicFormCard f;
  f.id = id;
  f.title = u"Form "_s + QString::number(id);
  f.eventBrief = std::move(event);
  return f;
}

PublicFormEventBriefView event(QString title, std::optional<QString> poster = std::nullopt) {
  PublicFormEventBriefView e;
  e.title = std::move(title);
  e.posterSlug = std::move(poster);
  return e;
}

ChurchShowcase bareChurch() {
  ChurchShowcase s;
  s.id = 7;
  s.name = u"Grace Church"_s;
  s.slug = u"grace"_s;
  s.isChurch = true;
  s.askQuestionEnabled = false;
  s.hasPublicSmallGroups = false;
  s.hasDonationBlock = false;
  return s;
}

ChurchShowcase fullChurch() {
  ChurchShowcase s = bareChurch();
  s.description = u"A church in the city centre, open to everyone who comes."_s;
  s.video = ShowcaseVideo{u"https://youtu.be/dQw4w9WgXcQ"_s, u"Welcome to Grace"_s, std::nullopt};
  s.serviceSlots = {ServiceSlot{7, u"10:00"_s, u"12:00"_s, std::nullopt}};
  s.timezone = u"Europe/Moscow"_s;
  GuestCourse course;
  course.title = u"Alpha"_s;
  s.courses = {course};
  s.questionTopics = {ShowcaseQuestionTopic{3, u"Prayer"_s, std::nullopt, u"hands-praying"_s},
                      ShowcaseQuestionTopic{4, u"Baptism"_s, u"How to get baptised"_s, std::nullopt}};
  PublicFormEventBriefView easter = event(u"Easter"_s, u"easter"_s);
  easter.startsAt = at("2027-04-02T09:00:00Z");
  easter.endsAt = at("2027-04-04T18:00:00Z");
  easter.venue = u"Main hall"_s;
  s.forms = {form(11, easter), form(12)};
  s.hasPublicSmallGroups = true;
  s.legal = ShowcaseLegal{u"Grace Church"_s, std::nullopt, u"7701234567"_s};
  return s;
}

QList<Kind> kindsOf(const QList<ChurchVitrineSection>& sections) {
  QList<Kind> kinds;
  for (const ChurchVitrineSection& s : sections) kinds.append(s.kind);
  return kinds;
}

// ---- which blocks a showcase shows ----

TEST(ChurchVitrineSectionsTest, TheBlocksFollowTheShowcaseAndTheWayIn) {
  ChurchShowcase asking = bareChurch();
  asking.askQuestionEnabled = true;
  ChurchShowcase topicsWithoutAsking = bareChurch();
  topicsWithoutAsking.questionTopics = {ShowcaseQuestionTopic{1, u"A"_s, {}, {}},
                                        ShowcaseQuestionTopic{2, u"B"_s, {}, {}}};
  ChurchShowcase topicsAndAsking = topicsWithoutAsking;
  topicsAndAsking.askQuestionEnabled = true;
  ChurchShowcase emptyLegal = bareChurch();
  emptyLegal.legal = ShowcaseLegal{};
  struct Case {
    const char* what;
    ChurchShowcase showcase;
    VitrineJoinAffordance way;
    QList<Kind> kinds;
  };
  const Case cases[] = {
      {"a bare church to a member", bareChurch(), VitrineJoinAffordance::none, {Kind::header, Kind::share}},
      {"a bare church to a guest",
       bareChurch(),
       VitrineJoinAffordance::joinAsGuest,
       {Kind::header, Kind::share, Kind::join}},
      {"a bare church to a signed-out visitor",
       bareChurch(),
       VitrineJoinAffordance::signInToJoin,
       {Kind::header, Kind::share, Kind::join}},
      {"asking without topics",
       asking,
       VitrineJoinAffordance::none,
       {Kind::header, Kind::share, Kind::askQuestion}},
      {"topics whatever the ask switch says",
       topicsWithoutAsking,
       VitrineJoinAffordance::none,
       {Kind::header, Kind::share, Kind::questionTopic, Kind::questionTopic}},
      {"topics replace the ask row",
       topicsAndAsking,
       VitrineJoinAffordance::none,
       {Kind::header, Kind::share, Kind::questionTopic, Kind::questionTopic}},
      {"an empty legal block shows no plate",
       emptyLegal,
       VitrineJoinAffordance::none,
       {Kind::header, Kind::share}},
      {"everything, in order",
       fullChurch(),
       VitrineJoinAffordance::joinAsGuest,
       {Kind::header, Kind::video, Kind::about, Kind::visit, Kind::courses, Kind::share, Kind::questionTopic,
        Kind::questionTopic, Kind::formsBlock, Kind::singleForm, Kind::smallGroups, Kind::join, Kind::legal}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kindsOf(churchVitrineSections(c.showcase, c.way)), c.kinds) << c.what;
  }
}

// ---- the forms by event ----

TEST(ShowcaseFormsGroupsTest, FormsGroupByEventPosterThenTitleWithTheFormsOfNoEventLast) {
  const PublicFormEventBriefView x = event(u"Conference"_s, u"conf"_s);
  const PublicFormEventBriefView xAgain = event(u"Conference, renamed"_s, u" conf "_s);
  const PublicFormEventBriefView y = event(u"Picnic"_s);
  const QList<ShowcaseFormsGroup> groups =
      groupShowcaseForms({form(1), form(2, x), form(3, y), form(4, xAgain)});
  ASSERT_EQ(groups.size(), 3);
  EXPECT_EQ(groups[0].event, x) << "the first event seen names the group";
  EXPECT_EQ(groups[0].forms, (QList<PublicFormCard>{form(2, x), form(4, xAgain)}));
  EXPECT_EQ(groups[1].event, y);
  EXPECT_EQ(groups[1].forms, QList<PublicFormCard>{form(3, y)});
  EXPECT_FALSE(groups[2].event);
  EXPECT_EQ(groups[2].forms, QList<PublicFormCard>{form(1)});
  EXPECT_EQ(showcaseFormsBlockKey(groups[0]), u"event:conf"_s);
  EXPECT_EQ(showcaseFormsBlockKey(groups[1]), u"title:Picnic"_s);
  EXPECT_EQ(showcaseFormsBlockKey(groups[2]), u"general"_s);

  const QList<ShowcaseFormsGroup> titles =
      groupShowcaseForms({form(5, event(u"Retreat"_s, u"  "_s)), form(6, event(u"  Retreat "_s))});
  ASSERT_EQ(titles.size(), 1) << "titles that differ only by spaces, and a blank poster, are one event";
  EXPECT_EQ(titles[0].forms.size(), 2);

  // A lone form of no event is a row; several share a block; an event's group is a block even with one form.
  const QList<ShowcaseFormsGroup> general = groupShowcaseForms({form(7), form(8)});
  ASSERT_EQ(general.size(), 1);
  ChurchShowcase s = bareChurch();
  s.forms = {form(7), form(8)};
  EXPECT_EQ(kindsOf(churchVitrineSections(s, VitrineJoinAffordance::none)),
            (QList<Kind>{Kind::header, Kind::share, Kind::formsBlock}));
  s.forms = {form(9, y)};
  EXPECT_EQ(kindsOf(churchVitrineSections(s, VitrineJoinAffordance::none)),
            (QList<Kind>{Kind::header, Kind::share, Kind::formsBlock}));
}

TEST(ShowcaseFormsGroupsTest, TheDateLineNamesOneDayARangeWithinAMonthAndAcrossMonthsWithoutYears) {
  struct Case {
    const char* what;
    std::optional<const char*> start;
    std::optional<const char*> end;
    std::optional<QString> zone;
    std::optional<QString> en;
    std::optional<QString> ru;
  };
  const Case cases[] = {
      {"no start", std::nullopt, "2027-05-07T10:00:00Z", u"UTC"_s, std::nullopt, std::nullopt},
      {"no end", "2027-05-05T10:00:00Z", std::nullopt, u"UTC"_s, u"5 May"_s, u"5 мая"_s},
      {"one day", "2027-05-05T10:00:00Z", "2027-05-05T18:00:00Z", u"UTC"_s, u"5 May"_s, u"5 мая"_s},
      {"within a month", "2027-05-05T10:00:00Z", "2027-05-07T18:00:00Z", u"UTC"_s, u"5–7 May"_s,
       u"5–7 мая"_s},
      {"across months", "2027-05-30T10:00:00Z", "2027-06-02T18:00:00Z", u"UTC"_s, u"30 May – 2 June"_s,
       u"30 мая – 2 июня"_s},
      {"across a new year", "2027-12-30T10:00:00Z", "2028-01-02T18:00:00Z", u"UTC"_s,
       u"30 December – 2 January"_s, u"30 декабря – 2 января"_s},
      {"an end before the start", "2027-05-07T10:00:00Z", "2027-05-05T10:00:00Z", u"UTC"_s, u"7 May"_s,
       u"7 мая"_s},
      // 22:00 UTC is the next morning in Vladivostok (+10).
      {"the event's own zone", "2027-05-05T22:00:00Z", "2027-05-06T22:00:00Z", u"Asia/Vladivostok"_s,
       u"6–7 May"_s, u"6–7 мая"_s},
  };
  for (const Case& c : cases) {
    PublicFormEventBriefView e = event(u"E"_s);
    if (c.start) e.startsAt = at(*c.start);
    if (c.end) e.endsAt = at(*c.end);
    e.timezone = c.zone;
    EXPECT_EQ(showcaseFormsDateLine(e, QLocale(u"en"_s)), c.en) << c.what;
    EXPECT_EQ(showcaseFormsDateLine(e, QLocale(u"ru"_s)), c.ru) << c.what;
  }
}

class ChurchPageWidgetTest : public ::testing::Test {
 protected:
  ChurchPageWidgetTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~ChurchPageWidgetTest() override {
    foundation::testing::settleUi();
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  void start(AuthState session, const char* language = "en") {
    std::vector<foundation::Override> o;
    o.push_back(initialAuthStateProvider.overrideWithValue(session));
    auto* self = this;
    o.push_back(churchVitrineProvider.overrideWith(
        [self](foundation::Ref, QString slug) { return self->loadShowcase(slug); }));
    o.push_back(churchMembershipProvider.overrideWith(
        [self](foundation::Ref, QString slug) { return self->loadMembership(slug); }));
    o.push_back(resolveHandleProvider.overrideWith(
        [self](foundation::Ref, QString handle) { return self->loadHandle(handle); }));
    o.push_back(
        currentWorkspaceSlugProvider.overrideWith([self](foundation::Ref) { return self->loadSlug(); }));
    o.push_back(subscriptionBannerProvider.overrideWith([](foundation::Ref, QString) { return noBanner(); }));
    o.push_back(canOpenSubscriptionAdminProvider.overrideWithValue(false));
    // Posters are asked for and never found: nothing leaves the machine.
    transport_->setResponder([this](const foundation::TransportRequest&) {
      ++imageRequests_;
      return foundation::FakeReply::bytes(404, {});
    });
    o.push_back(httpTransportProvider.overrideWithValue(transport_));
    o.push_back(shareSheetProvider.overrideWithValue(share_));
    o.push_back(deepLinkExternalLinksProvider.overrideWithValue(
        std::make_shared<ExternalLinks>(launcher_, QUrl(u"https://halvoren.test"_s))));
    o.push_back(churchJoinSheetOpenerProvider.overrideWithValue(
        ChurchJoinSheetOpener([self](QWidget*, foundation::ProviderContainer&, QString name, QString slug) {
          self->joinSheets_.append(name + u"@"_s + slug);
        })));
    o.push_back(churchTabBrandBarBuilderProvider.overrideWithValue(ChurchTabBrandBarBuilder(
        [](foundation::ProviderContainer&, QWidget* parent) -> QWidget* { return new QWidget(parent); })));
    o.push_back(churchSubscriptionCardBuilderProvider.overrideWithValue(ChurchSubscriptionCardBuilder(
        [](const SubscriptionBanner&, std::function<void()>, std::function<void()>, std::function<void()>,
           QWidget* parent) -> QWidget* { return new QWidget(parent); })));
    std::vector<foundation::Route> routes;
    for (const char* pattern : {"/home", "/market", "/auth/phone", "/c/:slug", "/c/:slug/visit",
                                "/c/:slug/groups", "/c/:slug/questions", "/c/:slug/forms/:formId",
                                "/c/:slug/event/:eventSlug", "/h/:handle", "/u/:handle"}) {
      routes.push_back(foundation::Route::screen(QString::fromLatin1(pattern),
                                                 [](const foundation::RouteState&) { return new QWidget; }));
    }
    router_ = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/home"_s});
    o.push_back(appRouterProvider.overrideWithValue(router_));
    for (const foundation::Override& extra : extraOverrides_) o.push_back(extra);
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(o));
    window_ = std::make_unique<QWidget>();
    window_->setLocale(QLocale(QString::fromLatin1(language)));
    window_->resize(420, 1600);
    window_->show();
  }

  static QCoro::Task<std::optional<SubscriptionBanner>> noBanner() { co_return std::nullopt; }
  QCoro::Task<ChurchShowcase> loadShowcase(QString slug) {
    ++loads_;
    if (failure_) std::rethrow_exception(failure_);
    ChurchShowcase s = showcase_;
    s.slug = slug;
    co_return s;
  }
  QCoro::Task<bool> loadMembership(QString) {
    if (membershipFails_) throw Error(u"offline"_s);
    co_return member_;
  }
  QCoro::Task<HandleResolution> loadHandle(QString) {
    ++resolves_;
    if (resolveFails_) throw Error(u"offline"_s);
    co_return resolution_;
  }
  QCoro::Task<QString> loadSlug() {
    if (slugFails_) throw Error(u"No active workspace"_s);
    co_return u"grace"_s;
  }

  template <typename Screen>
  Screen* place(Screen* screen) {
    screen->setParent(window_.get());
    screen->resize(window_->size());
    screen->show();
    settle();
    return screen;
  }
  void settle() { foundation::testing::settleUi(); }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return foundation::testing::findShownKey<W>(*window_, key);
  }
  bool shown(const QString& key) const { return find(key) != nullptr; }
  void click(const QString& key) {
    foundation::testing::clickCentre(find(key), key);
    settle();
  }
  QString top() const { return router_->pages().last().state.location; }

  ChurchShowcase showcase_ = fullChurch();
  // Slots that a test fills for itself, after the fixture's own.
  std::vector<foundation::Override> extraOverrides_;
  std::exception_ptr failure_;
  bool member_ = false;
  bool membershipFails_ = false;
  bool slugFails_ = false;
  int loads_ = 0;
  int imageRequests_ = 0;
  HandleResolution resolution_ = HandleResolution::church;
  bool resolveFails_ = false;
  int resolves_ = 0;
  foundation::SystemClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  QStringList joinSheets_;
  std::shared_ptr<foundation::FakeShareSheet> share_ = std::make_shared<foundation::FakeShareSheet>();
  std::shared_ptr<foundation::FakeUrlLauncher> launcher_ = std::make_shared<foundation::FakeUrlLauncher>();
  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

// ---- the share sheet ----

TEST_F(ChurchPageWidgetTest, TheShareSheetEncodesTheFullLinkAtLevelHAndSharesTheInvitation) {
  start(AuthState::unauthenticated());
  auto* sheet = place(new ShareChurchSheetView(*container_, fullChurch()));
  const QString link = buildUserShareUrl(u"grace"_s);
  ASSERT_TRUE(link.startsWith(u"https://"_s));
  ChurchQrCode* code = sheet->card()->code();
  EXPECT_EQ(code->encodedText(), link);
  ASSERT_TRUE(code->matrix());
  EXPECT_EQ(qrFormatLevel(*code->matrix()), kQrLevelH);
  EXPECT_EQ(code->matrix()->dark, encodeQrCodeH(link)->dark) << "the code holds exactly the link";
  EXPECT_EQ(code->size(), QSize(220, 220));
  EXPECT_EQ(find<KitLabel>(u"church-qr-link"_s)->text(), link.mid(8)) << "the caption leaves out the scheme";
  EXPECT_EQ(find<KitLabel>(u"church-qr-name"_s)->text(), u"Grace Church"_s);

  click(u"church-share-button"_s);
  ASSERT_EQ(share_->requests.size(), 1);
  EXPECT_EQ(share_->requests[0].text,
            u"Join \u2068Grace Church\u2069! Service times, courses for guests and ministers' contacts: "_s +
                link + u" — come and see."_s);
}

TEST(ChurchShareTextTest, TheInvitationIsWordedInTheInterfaceLanguage) {
  QWidget ru;
  ru.setLocale(QLocale(u"ru"_s));
  EXPECT_EQ(
      churchInviteText(ChurchPageStrings::of(&ru), fullChurch()),
      u"Приглашаю в \u2068Grace Church\u2069! Расписание богослужений, курсы для гостей и контакты служителей: "_s +
          buildUserShareUrl(u"grace"_s) + u" — заходите."_s);
  EXPECT_EQ(churchLinkCaption(u"https://halvoren.app/grace"_s), u"halvoren.app/grace"_s);
  EXPECT_EQ(churchLinkCaption(u"http://halvoren.app/grace"_s), u"http://halvoren.app/grace"_s);
}

// ---- the forms block's rows ----

TEST_F(ChurchPageWidgetTest, FormRowsCarryTheirChipsAndOpenTheirPages) {
  showcase_ = bareChurch();
  PublicFormEventBriefView conf = event(u"Conference"_s, u"conf"_s);
  PublicFormCard full = form(21, conf);
  full.registration = PublicFormRegistration{u"FULL"_s, std::nullopt, false};
  PublicFormCard open = form(22, conf);
  open.registration = PublicFormRegistration{u"OPEN"_s, std::nullopt, false};
  open.mySubmission = PublicFormMySubmission{at("2027-01-01T00:00:00Z")};
  open.kind = u"INTAKE"_s;
  PublicFormCard lone = form(23);
  showcase_.forms = {full, open, lone};
  start(AuthState::authenticated(u"1"_s));
  place(new ChurchVitrineScreen(*container_, u"grace"_s, false));

  auto* block = find<ShowcaseFormsBlock>(u"showcase-forms-block-event:conf"_s);
  ASSERT_TRUE(block);
  ASSERT_TRUE(block->eventHeader());
  EXPECT_EQ(block->eventHeader()->objectName(), u"showcase-forms-event-event:conf"_s);
  ASSERT_EQ(block->formRows().size(), 2);
  const auto chipOf = [](QWidget* row) { return row->findChild<QWidget*>(u"form-seats-badge"_s); };
  EXPECT_TRUE(chipOf(block->formRows()[0])) << "FULL has its chip";
  EXPECT_FALSE(chipOf(block->formRows()[1])) << "OPEN without seatsLow has none";
  EXPECT_TRUE(block->formRows()[1]->findChild<QWidget*>(u"form-registered-badge"_s));

  auto* single = find<ShowcaseActionRow>(u"showcase-form-23"_s);
  ASSERT_TRUE(single);
  EXPECT_EQ(single->subtitle(), u"Fill in online"_s);

  click(u"showcase-forms-event-event:conf"_s);
  EXPECT_EQ(top(), u"/c/grace/event/conf"_s);
  foundation::testing::clickCentre(block->formRows()[0], u"form 21"_s);
  settle();
  EXPECT_EQ(top(), u"/c/grace/forms/21"_s);
}

TEST(FormSeatsLabelTest, TheChipSaysWhyRegistrationIsNotSimplyOpen) {
  QWidget en;
  en.setLocale(QLocale(u"en"_s));
  const ChurchPageStrings t = ChurchPageStrings::of(&en);
  struct Case {
    std::optional<PublicFormRegistration> registration;
    std::optional<QString> chip;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {PublicFormRegistration{u"OPEN"_s, {}, false}, std::nullopt},
      {PublicFormRegistration{u"OPEN"_s, {}, true}, u"Only a few seats left"_s},
      {PublicFormRegistration{u"FULL"_s, {}, false}, u"No seats left"_s},
      {PublicFormRegistration{u"CLOSED"_s, {}, false}, u"Registration is closed"_s},
      {PublicFormRegistration{u"NOT_YET_OPEN"_s, {}, false}, u"Registration has not opened yet"_s},
      {PublicFormRegistration{u"open"_s, {}, false}, u"Unavailable"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formSeatsLabel(t, c.registration), c.chip)
        << (c.registration ? c.registration->state.toStdString() : "none");
  }
}

// ---- what other features place on the page ----

TEST_F(ChurchPageWidgetTest, TheCovenantSectionSitsAfterTheQuestionRowsAndTakesNoRoomWhileHidden) {
  const auto formTop = [this](bool covenantShows) {
    QStringList asked;
    extraOverrides_ = {churchCovenantSectionBuilderProvider.overrideWithValue(ChurchCovenantSectionBuilder(
        [&asked, covenantShows](foundation::ProviderContainer&, QString slug, QWidget* parent) -> QWidget* {
          asked.append(slug);
          auto* section = new QWidget(parent);
          auto* layout = new QVBoxLayout(section);
          layout->setContentsMargins(0, 0, 0, 0);
          auto* row =
              new ShowcaseActionRow(0xE582, u"Church covenant"_s, u"1 of 5 · Continue"_s, {}, section);
          row->setObjectName(u"showcase-covenant-row"_s);
          layout->addWidget(row);
          section->setVisible(covenantShows);
          return section;
        }))};
    start(AuthState::authenticated(u"1"_s));
    place(new ChurchVitrineScreen(*container_, u"grace"_s, false));
    EXPECT_EQ(asked, QStringList{u"grace"_s});
    const auto top = [this](const char* key) {
      QWidget* w = find(QString::fromLatin1(key));
      return w ? w->mapTo(window_.get(), QPoint(0, 0)).y() : -1;
    };
    if (covenantShows) {
      EXPECT_LT(top("showcase-question-topic-4"), top("showcase-covenant-row"));
      EXPECT_LT(top("showcase-covenant-row"), top("showcase-form-12"));
    } else {
      EXPECT_FALSE(shown(u"showcase-covenant-row"_s));
    }
    const int form = top("showcase-form-12");
    window_.reset();
    container_.reset();
    settle();
    return form;
  };
  const int withRow = formTop(true);
  const int hidden = formTop(false);
  extraOverrides_.clear();
  start(AuthState::authenticated(u"1"_s));
  place(new ChurchVitrineScreen(*container_, u"grace"_s, false));
  const QWidget* form = find(u"showcase-form-12"_s);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(hidden, form->mapTo(window_.get(), QPoint(0, 0)).y()) << "a hidden section leaves no gap";
  EXPECT_GT(withRow, hidden);
}

// ---- the public page's way in ----

TEST_F(ChurchPageWidgetTest,
       ASignedOutVisitorGetsSignInAndTheJoinBlockWithThePastorLinkWithoutAMembershipCheck) {
  start(AuthState::unauthenticated());
  auto* screen = place(new ChurchVitrineScreen(*container_, u"grace"_s, false));
  EXPECT_EQ(screen->affordance(), VitrineJoinAffordance::signInToJoin);
  EXPECT_TRUE(shown(u"church-vitrine-sign-in"_s));
  EXPECT_TRUE(shown(u"showcase-join-button"_s));
  EXPECT_TRUE(shown(u"showcase-pastor-link"_s));
  for (const char* key :
       {"showcase-header", "showcase-video-card", "showcase-about", "showcase-visit-card", "showcase-courses",
        "showcase-share-row", "showcase-question-topic-3", "showcase-question-topic-4", "showcase-form-12",
        "showcase-groups-row", "showcase-legal"}) {
    EXPECT_TRUE(shown(QString::fromLatin1(key))) << key;
  }
  EXPECT_FALSE(shown(u"showcase-question-row"_s)) << "topics replace the ask row";

  click(u"church-vitrine-sign-in"_s);
  EXPECT_EQ(top(), u"/auth/phone"_s);
  EXPECT_EQ(container_->read(pendingAuthReturnProvider), std::optional<QString>(u"/c/grace"_s));
  const std::optional<PendingChurchJoinRequest> join = container_->read(pendingChurchJoinProvider);
  ASSERT_TRUE(join);
  EXPECT_EQ(join->name, u"Grace Church"_s);
  EXPECT_EQ(join->slug, u"grace"_s);
  EXPECT_FALSE(join->consents);
}

TEST_F(ChurchPageWidgetTest, TheWayInFollowsMembership) {
  struct Case {
    const char* what;
    bool member;
    bool fails;
    VitrineJoinAffordance way;
  };
  const Case cases[] = {
      {"a member", true, false, VitrineJoinAffordance::none},
      {"a guest", false, false, VitrineJoinAffordance::joinAsGuest},
      {"a failed check is a guest", false, true, VitrineJoinAffordance::joinAsGuest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    member_ = c.member;
    membershipFails_ = c.fails;
    start(AuthState::authenticated(u"1"_s));
    auto* screen = place(new ChurchVitrineScreen(*container_, u"grace"_s, /*autoOpenJoin=*/true));
    EXPECT_EQ(screen->affordance(), c.way);
    EXPECT_FALSE(shown(u"church-vitrine-sign-in"_s));
    EXPECT_EQ(shown(u"showcase-join-button"_s), c.way != VitrineJoinAffordance::none);
    EXPECT_FALSE(shown(u"showcase-pastor-link"_s));
    // "?join=1" opens the sheet once for a guest, never for a member.
    EXPECT_EQ(joinSheets_.size(), c.way == VitrineJoinAffordance::none ? 0 : 1);
    container_->invalidate(churchVitrineProvider(u"grace"_s));
    settle();
    EXPECT_EQ(joinSheets_.size(), c.way == VitrineJoinAffordance::none ? 0 : 1) << "not again after a reload";
    delete screen;
    joinSheets_.clear();
    window_.reset();
    container_.reset();
  }
}

TEST_F(ChurchPageWidgetTest, BackFromADeepLinkGoesToTheMarketSignedOutAndHomeSignedIn) {
  for (const auto& [session, expected] : {std::pair{AuthState::unauthenticated(), u"/market"_s},
                                          std::pair{AuthState::authenticated(u"1"_s), u"/home"_s}}) {
    start(session);
    auto* screen = place(new ChurchVitrineScreen(*container_, u"grace"_s, false));
    screen->back();
    settle();
    EXPECT_EQ(top(), expected);
    delete screen;
    window_.reset();
    container_.reset();
  }
}

TEST_F(ChurchPageWidgetTest, AMissingChurchOffersNoRetryAndAnyOtherFailureDoes) {
  struct Case {
    const char* what;
    std::exception_ptr error;
    bool retry;
  };
  const Case cases[] = {
      {"not found",
       std::make_exception_ptr(ChurchVitrineException(ChurchVitrineErrorReason::notFound, std::nullopt)),
       false},
      {"unknown",
       std::make_exception_ptr(ChurchVitrineException(ChurchVitrineErrorReason::unknown, u"boom"_s)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    failure_ = c.error;
    loads_ = 0;
    start(AuthState::unauthenticated());
    auto* screen = place(new ChurchVitrineScreen(*container_, u"grace"_s, /*autoOpenJoin=*/true));
    auto* error = find<VitrineErrorBody>(u"church-vitrine-error"_s);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->retryButton() != nullptr, c.retry);
    EXPECT_FALSE(shown(u"showcase-header"_s));
    EXPECT_TRUE(joinSheets_.isEmpty()) << "no sheet for a church that did not load";
    if (c.retry) {
      failure_ = nullptr;
      foundation::testing::clickCentre(error->retryButton(), u"retry"_s);
      settle();
      EXPECT_EQ(loads_, 2);
      EXPECT_TRUE(shown(u"showcase-header"_s));
    }
    delete screen;
    window_.reset();
    container_.reset();
  }
}

// ---- the church tab ----

TEST_F(ChurchPageWidgetTest, TheChurchTabShowsTheActiveChurchWithoutAWayInAndRetriesWhatFailed) {
  member_ = true;
  start(AuthState::authenticated(u"1"_s));
  auto* tab = place(new ChurchTabView(*container_));
  EXPECT_EQ(tab->slug(), std::optional<QString>(u"grace"_s));
  EXPECT_TRUE(shown(u"church-tab-body"_s));
  EXPECT_TRUE(shown(u"showcase-visit-card"_s));
  EXPECT_TRUE(shown(u"showcase-forms-block-event:easter"_s));
  EXPECT_FALSE(shown(u"showcase-join-cta"_s));
  EXPECT_FALSE(shown(u"church-vitrine-sign-in"_s));
  EXPECT_FALSE(shown(u"church-tab-banners"_s)) << "no banner, no header";
  delete tab;
  window_.reset();
  container_.reset();

  failure_ =
      std::make_exception_ptr(ChurchVitrineException(ChurchVitrineErrorReason::notFound, std::nullopt));
  loads_ = 0;
  start(AuthState::authenticated(u"1"_s));
  place(new ChurchTabView(*container_));
  EXPECT_TRUE(shown(u"church-tab-error"_s));
  EXPECT_TRUE(shown(u"church-tab-retry"_s)) << "the tab always offers a retry";
  failure_ = nullptr;
  click(u"church-tab-retry"_s);
  EXPECT_EQ(loads_, 2);
  EXPECT_TRUE(shown(u"church-tab-body"_s));
}

TEST(SubscriptionBannerRuleTest, TheAudienceAndTheDismissalDecide) {
  SubscriptionBanner banner;
  struct Case {
    SubscriptionBannerAudience audience;
    bool admin;
    bool dismissed;
    bool shown;
  };
  const Case cases[] = {
      {SubscriptionBannerAudience::all, false, false, true},
      {SubscriptionBannerAudience::all, false, true, false},
      {SubscriptionBannerAudience::admins, false, false, false},
      {SubscriptionBannerAudience::admins, true, false, true},
      {SubscriptionBannerAudience::none, true, false, false},
  };
  for (const Case& c : cases) {
    banner.audience = c.audience;
    EXPECT_EQ(showsSubscriptionBanner(banner, c.admin, c.dismissed), c.shown)
        << subscriptionBannerAudienceName(c.audience).toStdString() << c.admin << c.dismissed;
  }
}

// ---- a public handle ----

TEST_F(ChurchPageWidgetTest, AHandleBecomesTheChurchOrTheProfileInPlaceAndAFailureOffersRetry) {
  for (const auto& [answer, expected] :
       {std::pair{HandleResolution::church, u"/c/anna"_s}, std::pair{HandleResolution::user, u"/u/anna"_s}}) {
    resolution_ = answer;
    start(AuthState::unauthenticated());
    router_->go(u"/h/anna"_s);
    settle();
    const int depth = int(router_->pages().size());
    place(new HandleResolverScreen(*container_, u"anna"_s));
    EXPECT_EQ(top(), expected);
    EXPECT_EQ(int(router_->pages().size()), depth) << "replaced, so back does not return to the resolver";
    window_.reset();
    container_.reset();
  }

  resolveFails_ = true;
  resolves_ = 0;
  start(AuthState::unauthenticated());
  place(new HandleResolverScreen(*container_, u"anna"_s));
  ASSERT_TRUE(shown(u"handle-resolver-error"_s)) << "a failure is no person";
  resolveFails_ = false;
  resolution_ = HandleResolution::user;
  router_->go(u"/h/anna"_s);
  settle();
  click(u"handle-resolver-retry"_s);
  EXPECT_EQ(resolves_, 2);
  EXPECT_EQ(top(), u"/u/anna"_s);
}

// ---- the greeting video ----

// The card shows a picture and at most a title; a reader hears it as a button that says it is the video.
TEST_F(ChurchPageWidgetTest, TheVideoCardIsReadAsTheWelcomeVideoWithItsTitle) {
  start(AuthState::unauthenticated());
  const std::pair<std::optional<QString>, QString> cases[] = {
      {std::nullopt, u"Welcome video"_s},
      {u"  "_s, u"Welcome video"_s},
      {u" Sunday with us "_s, u"Welcome video: \u2068Sunday with us\u2069"_s},
  };
  for (const auto& [title, name] : cases) {
    auto* card = place(
        new VideoGreetingCard(*container_, ShowcaseVideo{u"https://vimeo.com/1234"_s, title, std::nullopt}));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(card);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_EQ(node->text(QAccessible::Name), name);
    delete card;
  }
}

TEST_F(ChurchPageWidgetTest, TheVideoCardOpensOnlyWebLinksOutsideTheApp) {
  start(AuthState::unauthenticated());
  struct Case {
    QString url;
    std::optional<QString> poster;
    bool opens;
  };
  const Case cases[] = {
      {u"https://youtu.be/dQw4w9WgXcQ"_s, u"https://i.ytimg.com/vi/dQw4w9WgXcQ/hqdefault.jpg"_s, true},
      {u"https://vimeo.com/1234"_s, std::nullopt, true},
      {u"javascript:alert(1)"_s, std::nullopt, false},
      {u"file:///etc/passwd"_s, std::nullopt, false},
  };
  for (const Case& c : cases) {
    launcher_->opened.clear();
    auto* card = place(new VideoGreetingCard(*container_, ShowcaseVideo{c.url, u"  "_s, std::nullopt}));
    EXPECT_EQ(card->posterUrl(), c.poster) << c.url.toStdString();
    EXPECT_TRUE(card->caption().isEmpty()) << "a blank title shows no caption";
    EXPECT_FALSE(card->showsPoster()) << "a poster that cannot be loaded leaves the gradient";
    foundation::testing::clickCentre(card, c.url);
    settle();
    EXPECT_EQ(launcher_->opened.size(), c.opens ? 1 : 0) << c.url.toStdString();
    delete card;
  }
}

}  // namespace
}  // namespace halvoren
