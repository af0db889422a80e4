#include "app/core/auth/auth_state_controller.h"
#include "app/core/config/maps_config.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/utils/external_links.h"
#include "app/features/church/application/church_vitrine_providers.h"
#include "app/features/church/presentation/rows/vitrine_error_body.h"
#include "app/features/church/presentation/visit/church_visit_screens.h"
#include "app/features/church/presentation/visit/course_detail_screen.h"
#include "app/features/church/presentation/visit/guest_courses_section.h"
#include "app/features/church/presentation/visit/visit_card.h"
#include "app/features/church/presentation/visit/visit_cards.h"
#include "app/features/church/presentation/visit/visit_church_screen.h"
#include "app/features/church/presentation/visit/visit_pill_wrap.h"
#include "app/features/church/presentation/visit/visit_two_line_title.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/ports/fake_url_launcher.h"
#include "foundation/router/router.h"
#include "foundation/testing/settle_ui.h"
#include "foundation/testing/widget_keys.h"
#include "foundation/time/time_testing.h"

#include <gtest/gtest.h>

#include <QtWidgets/QVBoxLayout>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

ServiceSlot visitSlot(int weekday, const QString& start, const QString& end = u"12:00"_s,
                      std::optional<QString> note = std::nullopt) {
  return ServiceSlot{.weekday = weekday, .start = start, .end = end, .note = std::move(note)};
}

ChurchShowcase church() {
  ChurchShowcase s;
  s.id = 1;
  s.name = u"Grace Church"_s;
  s.slug = u"grace"_s;
  s.timezone = u"Europe/Moscow"_s;
  s.serviceSlots = {visitSlot(7, u"10:00"_s), visitSlot(7, u"18:00"_s, u"19:30"_s, u"  Youth  "_s),
                    visitSlot(3, u"19:00"_s)};
  s.address = u"Tverskaya 1"_s;
  s.hallName = u"Main hall"_s;
  s.addressNote = u"Entrance from the yard"_s;
  s.latitude = 55.75;
  s.longitude = 37.0;
  s.visitInfo = VisitInfo{.steps = {VisitStep{u"coffee"_s, u"Coffee"_s, u"From 9:30"_s}},
                          .amenities = {u"Parking"_s, u"Kids room"_s},
                          .faq = {VisitFaqItem{u"What to wear?"_s, u"Anything"_s}}};
  return s;
}

// What the showcase provider answers: a value, a failure, or nothing yet.
struct ShowcaseScript {
  enum class Mode { value, failure, pending } mode = Mode::value;
  ChurchShowcase showcase = church();
  foundation::Completer<ChurchShowcase> pending;
  int loads = 0;
};

QCoro::Task<ChurchShowcase> scriptedShowcase(std::shared_ptr<ShowcaseScript> script) {
  ++script->loads;
  switch (script->mode) {
    case ShowcaseScript::Mode::value:
      co_return script->showcase;
    case ShowcaseScript::Mode::failure:
      throw ChurchVitrineException(ChurchVitrineErrorReason::unknown, u"boom"_s);
    case ShowcaseScript::Mode::pending:
      break;
  }
  co_return co_await script->pending.future();
}

class VisitScreensTest : public ::testing::Test {
 protected:
  VisitScreensTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~VisitScreensTest() override {
    if (!script_->pending.isCompleted()) script_->pending.complete(church());
    settle();
    window_.reset();
    container_.reset();
    settle();
    clearApplicationTheme();
  }

  // Sunday 27 December 2026, 11:30 in Moscow (the device's zone and the church's).
  void start(AuthState session = AuthState::unauthenticated(), const char* language = "en") {
    // A table's next row starts afresh: the screens go before the container they watch.
    window_.reset();
    settle();
    container_.reset();
    std::vector<foundation::Override> o;
    o.push_back(
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock_)));
    o.push_back(initialAuthStateProvider.overrideWithValue(session));
    const auto script = script_;
    o.push_back(churchVitrineProvider.overrideWith(
        [script](foundation::Ref, QString) { return scriptedShowcase(script); }));
    o.push_back(deepLinkExternalLinksProvider.overrideWithValue(
        std::make_shared<ExternalLinks>(launcher_, QUrl(u"https://halvoren.test"_s))));
    o.push_back(yandexMapsOriginProvider.overrideWithValue(QUrl(u"https://yandex.ru"_s)));
    std::vector<foundation::Route> routes;
    for (const char* pattern : {"/home", "/c/:slug", "/c/:slug/visit", "/c/:slug/course", "/auth/phone"}) {
      routes.push_back(foundation::Route::screen(QString::fromLatin1(pattern),
                                                 [](const foundation::RouteState&) { return new QWidget; }));
    }
    router_ = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/home"_s});
    o.push_back(appRouterProvider.overrideWithValue(router_));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(o));
    window_ = std::make_unique<QWidget>();
    window_->setLocale(QLocale(QString::fromLatin1(language)));
    window_->resize(420, 1400);
    window_->show();
  }

  // Widgets are made with the window as parent, so that they read its language, as they do in the app.
  QWidget* parent() const { return window_.get(); }
  // Shows `widget` as a page shows its sections: in a layout whose owner is shown, so that a section that
  // hid itself stays hidden.
  template <typename W>
  W* inColumn(W* widget) {
    auto* column = new QWidget(window_.get());
    auto* layout = new QVBoxLayout(column);
    layout->addWidget(widget);
    column->resize(window_->size());
    column->show();
    settle();
    return widget;
  }
  template <typename W>
  W* place(W* widget) {
    widget->resize(window_->size());
    widget->show();
    settle();
    return widget;
  }
  void settle() { foundation::testing::settleUi(*clock_); }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return foundation::testing::findShownKey<W>(*window_, key);
  }
  bool shown(const QString& key) const { return find(key) != nullptr; }
  void click(const QString& key) {
    foundation::testing::clickCentre(find(key), key);
    settle();
  }

  foundation::ScopedTimeZone moscow_{"Europe/Moscow"};
  std::shared_ptr<foundation::FakeClock> clock_ =
      std::make_shared<foundation::FakeClock>(DateTime::utc(2026, 12, 27, 8, 30));
  std::shared_ptr<ShowcaseScript> script_ = std::make_shared<ShowcaseScript>();
  std::shared_ptr<foundation::FakeUrlLauncher> launcher_ = std::make_shared<foundation::FakeUrlLauncher>();
  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

QString subtitleOf(HalvorenFormRow* row) {
  auto* title = row ? qobject_cast<VisitTwoLineTitle*>(row->titleWidget()) : nullptr;
  return title && title->subtitle() ? title->subtitle()->text() : QString();
}

TEST_F(VisitScreensTest, TheVisitCardTellsTheNextServiceOnTheChurchesClockOrShowsNothing) {
  struct Case {
    const char* name;
    const char* language;
    QList<ServiceSlot> serviceSlots;
    std::optional<QString> zone;
    QString next;  // empty: no card
  };
  const Case cases[] = {
      {"later today", "en", church().serviceSlots, u"Europe/Moscow"_s, u"Sunday, 18:00 · today"_s},
      {"later today in Russian", "ru", church().serviceSlots, u"Europe/Moscow"_s,
       u"Воскресенье, 18:00 · сегодня"_s},
      // 18:30 in Vladivostok: the evening service is still ahead there too; Wednesday's is 3 days away.
      {"the church's own zone",
       "ru",
       {visitSlot(3, u"19:00"_s)},
       u"Asia/Vladivostok"_s,
       u"Среда, 19:00 · через 3 дн."_s},
      {"no readable start",
       "en",
       {visitSlot(7, u"24:00"_s), visitSlot(1, u"10:00:00"_s)},
       u"Europe/Moscow"_s,
       QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(AuthState::unauthenticated(), c.language);
    int taps = 0;
    auto* card = inColumn(new VisitCard(
        *container_, c.serviceSlots, c.zone, [&taps] { ++taps; }, parent()));
    if (c.next.isEmpty()) {
      EXPECT_FALSE(card->isVisibleTo(window_.get()));
      EXPECT_EQ(card->nextServiceRow(), nullptr);
      EXPECT_EQ(card->firstTimeRow(), nullptr);
      continue;
    }
    ASSERT_TRUE(card->isVisibleTo(window_.get()));
    EXPECT_EQ(subtitleOf(card->nextServiceRow()), c.next);
    click(u"visit-card-next-service"_s);
    click(u"visit-card-first-time"_s);
    EXPECT_EQ(taps, 2) << "both rows open the visit page";
  }
}

TEST_F(VisitScreensTest, TheVisitPageShowsOnlyTheSectionsItHasContentFor) {
  const QStringList all = {u"visit-schedule"_s,   u"visit-how-it-goes"_s, u"visit-address"_s,
                           u"visit-directions"_s, u"visit-amenities"_s,   u"visit-faq"_s,
                           u"visit-sign-in"_s};
  ChurchShowcase noInfo = church();
  noInfo.visitInfo.reset();
  ChurchShowcase noCoordinates = church();
  noCoordinates.longitude.reset();
  ChurchShowcase noAddress = church();
  noAddress.address.reset();
  ChurchShowcase noSlots = church();
  noSlots.serviceSlots.clear();
  ChurchShowcase onlyFaq = church();
  onlyFaq.visitInfo = VisitInfo{.faq = {VisitFaqItem{u"Q"_s, u"A"_s}}};
  struct Case {
    const char* name;
    ChurchShowcase showcase;
    AuthState session;
    QStringList shown;
  };
  const Case cases[] = {
      {"everything, signed out", church(), AuthState::unauthenticated(), all},
      {"no visit information",
       noInfo,
       AuthState::unauthenticated(),
       {u"visit-schedule"_s, u"visit-address"_s, u"visit-directions"_s, u"visit-sign-in"_s}},
      {"signed in: no sign-in button",
       noInfo,
       AuthState::authenticated(u"7"_s),
       {u"visit-schedule"_s, u"visit-address"_s, u"visit-directions"_s}},
      {"a session still being resolved is not signed out",
       noInfo,
       AuthState::sessionResolving(),
       {u"visit-schedule"_s, u"visit-address"_s, u"visit-directions"_s}},
      {"an address without coordinates",
       noCoordinates,
       AuthState::authenticated(u"7"_s),
       {u"visit-schedule"_s, u"visit-how-it-goes"_s, u"visit-address"_s, u"visit-amenities"_s,
        u"visit-faq"_s}},
      {"no address",
       noAddress,
       AuthState::authenticatedNoWorkspace(),
       {u"visit-schedule"_s, u"visit-how-it-goes"_s, u"visit-amenities"_s, u"visit-faq"_s}},
      {"no service serviceSlots",
       noSlots,
       AuthState::authenticated(u"7"_s),
       {u"visit-how-it-goes"_s, u"visit-address"_s, u"visit-directions"_s, u"visit-amenities"_s,
        u"visit-faq"_s}},
      {"questions only",
       onlyFaq,
       AuthState::authenticated(u"7"_s),
       {u"visit-schedule"_s, u"visit-address"_s, u"visit-directions"_s, u"visit-faq"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script_->showcase = c.showcase;
    start(c.session);
    place(new VisitChurchScreen(*container_, u"grace"_s, parent()));
    ASSERT_TRUE(shown(u"visit-body"_s));
    for (const QString& key : all) EXPECT_EQ(shown(key), c.shown.contains(key)) << key.toStdString();
  }
}

TEST_F(VisitScreensTest, TheScheduleMarksTheNextServicesRowAndOnlyThatOne) {
  struct Case {
    const char* name;
    QList<ServiceSlot> serviceSlots;
    std::optional<qsizetype> marked;
  };
  const Case cases[] = {
      {"later today", church().serviceSlots, 1},
      {"of two equal serviceSlots the first", {visitSlot(5, u"19:00"_s), visitSlot(5, u"19:00"_s)}, 0},
      {"unreadable starts are listed, not marked",
       {visitSlot(7, u"24:00"_s), visitSlot(7, u"ab:cd"_s)},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    auto* card = place(new VisitScheduleCard(*container_, c.serviceSlots, u"Europe/Moscow"_s, parent()));
    for (qsizetype i = 0; i < c.serviceSlots.size(); ++i) {
      auto* row = card->findChild<QWidget*>(u"visit-schedule-row-"_s + QString::number(i));
      ASSERT_NE(row, nullptr) << "every slot is listed";
      auto* title = row->findChild<VisitTwoLineTitle*>();
      ASSERT_NE(title, nullptr);
      const bool semibold = title->style().title.weight == QFont::DemiBold;
      EXPECT_EQ(semibold, c.marked == i) << "row " << i;
    }
  }
}

TEST_F(VisitScreensTest, AScheduleRowShowsTheWeekdayTheTrimmedNoteAndTheTimesAsStored) {
  start(AuthState::unauthenticated(), "ru");
  auto* card = place(new VisitScheduleCard(
      *container_,
      {visitSlot(7, u"18:00"_s, u"19:30"_s, u"  Youth  "_s), visitSlot(2, u"9:5"_s, u"10"_s, u"   "_s)},
      u"Europe/Moscow"_s, parent()));
  const auto texts = [card](int index) {
    QStringList out;
    for (auto* label : card->findChild<QWidget*>(u"visit-schedule-row-"_s + QString::number(index))
                           ->findChildren<KitLabel*>()) {
      out.append(label->text());
    }
    return out;
  };
  EXPECT_EQ(texts(0), (QStringList{u"Воскресенье"_s, u"Youth"_s, u"18:00–19:30"_s}));
  EXPECT_EQ(texts(1), (QStringList{u"Вторник"_s, u"9:5–10"_s}));
}

TEST_F(VisitScreensTest, SignInReturnsToTheVisitPage) {
  script_->showcase.slug = u"grace"_s;
  start(AuthState::unauthenticated());
  place(new VisitChurchScreen(*container_, u"grace"_s, parent()));
  click(u"visit-sign-in"_s);
  EXPECT_EQ(container_->read(pendingAuthReturnProvider), std::optional<QString>(u"/c/grace/visit"_s));
  EXPECT_EQ(router_->location(), u"/auth/phone"_s);
  EXPECT_EQ(router_->pages().size(), 2) << "pushed over the page";
}

TEST_F(VisitScreensTest, SigningInWhileThePageIsShownTakesTheButtonAway) {
  start(AuthState::unauthenticated());
  place(new VisitChurchScreen(*container_, u"grace"_s, parent()));
  ASSERT_TRUE(shown(u"visit-sign-in"_s));
  container_->read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"7"_s));
  settle();
  EXPECT_FALSE(shown(u"visit-sign-in"_s));
  EXPECT_TRUE(shown(u"visit-schedule"_s));
}

TEST_F(VisitScreensTest, GetDirectionsOpensTheRouteFromTheVisitorsPosition) {
  start(AuthState::authenticated(u"7"_s));
  place(new VisitChurchScreen(*container_, u"grace"_s, parent()));
  click(u"visit-directions"_s);
  ASSERT_EQ(launcher_->opened.size(), 1);
  EXPECT_EQ(launcher_->opened.first().toString(QUrl::FullyEncoded),
            u"https://yandex.ru/maps/?rtext=~55.75,37.0"_s);
}

TEST_F(VisitScreensTest, WhileLoadingASpinnerAndOnFailureTheErrorBodyWithRetry) {
  script_->mode = ShowcaseScript::Mode::pending;
  start();
  place(new VisitChurchScreen(*container_, u"grace"_s, parent()));
  EXPECT_TRUE(shown(u"visit-loading"_s));
  EXPECT_FALSE(shown(u"visit-body"_s));

  script_->mode = ShowcaseScript::Mode::failure;
  script_->pending.completeError(
      std::make_exception_ptr(ChurchVitrineException(ChurchVitrineErrorReason::unknown, u"boom"_s)));
  settle();
  EXPECT_FALSE(shown(u"visit-loading"_s));
  ASSERT_NE(window_->findChild<VitrineErrorBody*>(), nullptr);
  ASSERT_TRUE(shown(u"vitrine-error-retry"_s));

  script_->mode = ShowcaseScript::Mode::value;
  const int before = script_->loads;
  click(u"vitrine-error-retry"_s);
  EXPECT_EQ(script_->loads, before + 1);
  EXPECT_TRUE(shown(u"visit-body"_s));
}

TEST_F(VisitScreensTest, BackFromAVisitPageOpenedByLinkGoesToTheChurch) {
  start();
  router_->go(u"/c/grace/visit"_s);
  settle();
  auto* screen = place(new VisitChurchScreen(*container_, u"grace"_s, parent()));
  foundation::testing::clickCentre(screen->findChild<QWidget*>(u"top-bar-back"_s), u"top-bar-back"_s);
  settle();
  EXPECT_EQ(router_->location(), u"/c/grace"_s);
}

GuestCourse course(const QString& title) {
  GuestCourse c;
  c.title = title;
  return c;
}

TEST_F(VisitScreensTest, ACourseWithOnlyATitleShowsOnlyItsHeader) {
  start();
  place(new CourseDetailScreen(*container_, CourseDetailArgs{u"grace"_s, course(u"Alpha"_s)}, parent()));
  EXPECT_EQ(find<KitLabel>(u"course-detail-title"_s)->text(), u"Alpha"_s);
  EXPECT_FALSE(shown(u"course-detail-tags"_s));
  EXPECT_FALSE(shown(u"course-detail-about"_s));
  EXPECT_FALSE(shown(u"course-detail-how-it-works"_s));
}

TEST_F(VisitScreensTest, ACoursePageShowsTagsAboutAndItsFacts) {
  GuestCourse c = course(u"Alpha"_s);
  c.tags = {u"Beginners"_s, u"Bible"_s};
  c.description = u"   "_s;
  c.shortDescription = u"Short"_s;
  c.isFree = true;
  c.priceNote = u"500 ₽"_s;
  c.meetingsCount = 0;
  start(AuthState::unauthenticated(), "ru");
  place(new CourseDetailScreen(*container_, CourseDetailArgs{u"grace"_s, c}, parent()));
  ASSERT_TRUE(shown(u"course-detail-tags"_s));
  EXPECT_EQ(find<VisitPillWrap>(u"course-detail-tags"_s)->texts(), c.tags);
  EXPECT_FALSE(shown(u"course-detail-about"_s)) << "a blank description hides the short one";
  ASSERT_TRUE(shown(u"course-detail-how-it-works"_s));
  EXPECT_TRUE(shown(u"course-fact-price"_s));
  EXPECT_FALSE(shown(u"course-fact-meetings"_s));
  QStringList price;
  for (auto* label : find(u"course-fact-price"_s)->findChildren<KitLabel*>()) price.append(label->text());
  EXPECT_EQ(price, (QStringList{u"Стоимость"_s, u"Бесплатно"_s}));
}

TEST_F(VisitScreensTest, TheCourseStripOpensTheTappedCourseAndKeepsTheCardsEquallyTall) {
  GuestCourse tall = course(u"A course with a long title that takes two lines"_s);
  tall.shortDescription =
      u"Three lines of description that go on and on about what the course is and who "
      u"it is for, and then some more"_s;
  tall.meetingsCount = 5;
  tall.format = u"ONLINE"_s;
  GuestCourse bare = course(u"Bare"_s);
  start(AuthState::unauthenticated(), "ru");
  QList<GuestCourse> opened;
  auto* section = place(new GuestCoursesSection(
      {tall, bare}, [&opened](const GuestCourse& c) { opened.append(c); }, parent()));
  ASSERT_EQ(section->cards().size(), 2);
  EXPECT_EQ(section->cards()[0]->height(), section->cards()[1]->height());
  EXPECT_EQ(section->cards()[0]->width(), 310);
  auto* chips = section->cards()[0]->findChild<VisitPillWrap*>(u"course-card-chips"_s);
  ASSERT_NE(chips, nullptr);
  EXPECT_EQ(chips->texts(), (QStringList{u"5 встреч"_s, u"Онлайн"_s})) << "in the page's language";
  EXPECT_EQ(section->cards()[1]->findChild<VisitPillWrap*>(u"course-card-chips"_s), nullptr);
  click(u"course-card-1"_s);
  EXPECT_EQ(opened, QList<GuestCourse>{bare});
}

TEST_F(VisitScreensTest, AnEmptyCourseStripShowsNothing) {
  start();
  auto* section = inColumn(new GuestCoursesSection(
      {}, [](const GuestCourse&) {}, parent()));
  EXPECT_FALSE(section->isVisibleTo(window_.get()));
  EXPECT_TRUE(section->cards().isEmpty());
}

TEST_F(VisitScreensTest, TheCoursePageIsBuiltOnlyFromItsArguments) {
  start();
  AppScreenRegistry registry;
  registerChurchVisitScreens(registry);
  const auto args =
      std::make_shared<const CourseDetailArgs>(CourseDetailArgs{u"grace"_s, course(u"Alpha"_s)});
  const QString type = QString::fromLatin1(RouteExtraTypes::kCourseDetailArgs);
  EXPECT_TRUE(registry.extraIs(type, std::any(args)));
  EXPECT_FALSE(registry.extraIs(type, std::any(u"Alpha"_s)));
  EXPECT_FALSE(registry.extraIs(type, std::any()));

  const AppScreenBuilder* builder = registry.builder(u"/c/:slug/course"_s);
  ASSERT_NE(builder, nullptr);
  foundation::RouteState state;
  state.pathParameters.insert(u"slug"_s, u"grace"_s);
  EXPECT_EQ((*builder)(*container_, state), nullptr) << "no course, no page";
  state.extra = args;
  std::unique_ptr<QWidget> page((*builder)(*container_, state));
  auto* screen = qobject_cast<CourseDetailScreen*>(page.get());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->args(), *args);

  ASSERT_NE(registry.builder(u"/c/:slug/visit"_s), nullptr);
}

}  // namespace
}  // namespace halvoren
