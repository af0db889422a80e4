#include "app/core/navigation/route_table/app_route_table.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/app_transition_page.h"
#include "app/core/navigation/route_table/route_arguments.h"
#include "app/core/responsive/adaptive_page_clamp.h"
#include "foundation/async/microtask.h"
#include "foundation/router/route_resolver.h"
#include "foundation/router/router.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::Route;
using foundation::RouteResolution;
using foundation::RouteState;

// Stand-ins for the extra types of the features.
struct Group {
  qint64 id = 0;
};
struct Card {
  qint64 id = 0;
  bool viewerIsMember = false;
};
struct Ministry {
  qint64 id = 0;
};
struct Contact {
  QString name;
};
struct BoardItem {
  qint64 id = 0;
};
struct Idea {
  qint64 id = 0;
};
struct OtpArgs {
  QString phone;
};
struct MediaArgs {};

// A screen that remembers the registry key it was built for and what the route gave it.
class StubScreen : public QWidget {
 public:
  StubScreen(QString key, RouteState state) : key(std::move(key)), state(std::move(state)) {}
  QString key;
  RouteState state;
};

std::shared_ptr<AppScreenRegistry> stubRegistry(const QStringList& leaveOut = {}) {
  auto registry = std::make_shared<AppScreenRegistry>();
  for (const QString& key : appRouteScreenKeys()) {
    if (leaveOut.contains(key)) continue;
    registry->add(key, [key](foundation::ProviderContainer&, const RouteState& s) -> QWidget* {
      return new StubScreen(key, s);
    });
  }
  registry->addExtraType<Group>(QString::fromLatin1(RouteExtraTypes::kSmallGroup));
  registry->addExtraType<Ministry>(QString::fromLatin1(RouteExtraTypes::kMinistry));
  registry->addExtraType(QString::fromLatin1(RouteExtraTypes::kNonMemberMinistryDirectoryCard),
                         [](const std::any& e) {
                           const auto* card = std::any_cast<std::shared_ptr<const Card>>(&e);
                           return card && !(*card)->viewerIsMember;
                         });
  registry->addExtraType<Contact>(QString::fromLatin1(RouteExtraTypes::kContact));
  registry->addExtraType<BoardItem>(QString::fromLatin1(RouteExtraTypes::kBoardItem));
  registry->addExtraType<Idea>(QString::fromLatin1(RouteExtraTypes::kIdea));
  registry->addExtraType<OtpArgs>(QString::fromLatin1(RouteExtraTypes::kOtpScreenArgs));
  registry->addExtraType<MediaArgs>(QString::fromLatin1(RouteExtraTypes::kMediaViewerArgs));
  return registry;
}

template <typename T>
std::any extra(T value) {
  return std::any(std::shared_ptr<const T>(std::make_shared<T>(std::move(value))));
}

class AppRouteTableTest : public ::testing::Test {
 protected:
  RouteResolution resolve(const QString& location, const std::any& extra = {}) {
    return foundation::resolveRoute(table_, {}, location, extra);
  }

  // Resolves and builds the leaf's screen; the key of the stub built, or "" when nothing could be built.
  QString built(const QString& location, const std::any& extra = {}, RouteState* given = nullptr) {
    const RouteResolution r = resolve(location, extra);
    if (r.outcome != RouteResolution::Outcome::matched) return u"<error>"_s;
    std::unique_ptr<QWidget> widget(r.route()->builder(r.state));
    auto* stub = dynamic_cast<StubScreen*>(widget.get());
    if (auto* clamp = dynamic_cast<AdaptivePageClamp*>(widget.get())) stub = clamp->findChild<StubScreen*>();
    if (!stub) return u"<null>"_s;
    if (given) *given = stub->state;
    return stub->key;
  }

  foundation::ProviderContainer container_;
  std::shared_ptr<AppScreenRegistry> registry_ = stubRegistry();
  std::vector<Route> table_ = appRouteTable(container_, registry_);
};

struct Case {
  QString location;
  std::any extra;
  QString finalLocation;
  QString screen;  // registry key, "<error>" or "<null>"
};

TEST_F(AppRouteTableTest, RowsMatchInOrderWithTheirGuardsAndFallbacks) {
  const QString groupDetail = u"/groups/:groupId#detail"_s;
  const QString groupEntry = u"/groups/:groupId#entry"_s;
  const std::vector<Case> cases = {
      // Literal rows win over the id rows that follow them.
      {u"/tasks/my"_s, {}, u"/tasks/my"_s, u"/tasks/my"_s},
      {u"/tasks/calendar"_s, {}, u"/tasks/calendar"_s, u"/tasks/calendar"_s},
      {u"/tasks/projects"_s, {}, u"/tasks/projects"_s, u"/tasks/projects"_s},
      {u"/tasks/presets"_s, {}, u"/tasks/presets"_s, u"/tasks/presets"_s},
      {u"/tasks/duty"_s, {}, u"/tasks/duty"_s, u"/tasks/duty"_s},
      {u"/tasks/12"_s, {}, u"/tasks/12"_s, u"/tasks/:taskId"_s},
      {u"/tasks/12/edit"_s, {}, u"/tasks/12/edit"_s, u"/tasks/:taskId/edit"_s},
      {u"/groups/create"_s, {}, u"/groups/create"_s, u"/groups/create"_s},
      {u"/ministries/create"_s, {}, u"/ministries/create"_s, u"/ministries/create"_s},
      {u"/chat/draft"_s, extra(Contact{u"Ann"_s}), u"/chat/draft"_s, u"/chat/draft"_s},
      // Ids that do not parse go where the row says, through the module redirects.
      {u"/tasks/abc"_s, {}, u"/home?module=tasks"_s, u"/home"_s},
      {u"/tasks/x/edit"_s, {}, u"/home?module=tasks"_s, u"/home"_s},
      {u"/tasks/presets/x/edit"_s, {}, u"/tasks/presets"_s, u"/tasks/presets"_s},
      {u"/calendar/events/x"_s, {}, u"/home?module=calendar"_s, u"/home"_s},
      {u"/events/5/sessions/x"_s, {}, u"/home"_s, u"/home"_s},
      {u"/chat/abc"_s, {}, u"/home"_s, u"/home"_s},
      {u"/chat/draft"_s, {}, u"/home"_s, u"/home"_s},
      {u"/chat/4/participants/x/capabilities"_s, {}, u"/home"_s, u"/home"_s},
      {u"/song-sets/detail?id=abc"_s, {}, u"/home?module=worship&songsTab=sets"_s, u"/home"_s},
      {u"/songs/edit?slug="_s, {}, u"/songs"_s, u"/songs"_s},
      {u"/songs/edit?slug=amazing"_s, {}, u"/songs/edit?slug=amazing"_s, u"/songs/edit"_s},
      {u"/forms/fill/x"_s, {}, u"/home"_s, u"/home"_s},
      // Typed extras: present, absent, of another type (counts as absent).
      {u"/auth/otp"_s, {}, u"/auth/phone"_s, u"/auth/phone"_s},
      {u"/auth/otp"_s, std::any(u"+79991234567"_s), u"/auth/otp"_s, u"/auth/otp"_s},
      {u"/auth/otp"_s, extra(OtpArgs{u"+7"_s}), u"/auth/otp"_s, u"/auth/otp"_s},
      {u"/auth/otp"_s, extra(Contact{}), u"/auth/phone"_s, u"/auth/phone"_s},
      {u"/auth/password-login"_s, std::any(u"+7"_s), u"/auth/phone"_s, u"/auth/phone"_s},
      {u"/groups/7"_s, {}, u"/groups/7"_s, groupEntry},
      {u"/groups/7"_s, extra(Group{7}), u"/groups/7"_s, groupDetail},
      {u"/groups/7"_s, extra(Ministry{7}), u"/groups/7"_s, groupEntry},
      {u"/groups/x"_s, {}, u"/home"_s, u"/home"_s},
      {u"/groups/7/members"_s, {}, u"/home"_s, u"/home"_s},
      {u"/groups/7/members"_s, extra(Ministry{}), u"/home"_s, u"/home"_s},
      {u"/groups/7/members"_s, extra(Group{7}), u"/groups/7/members"_s, u"/groups/:groupId/members"_s},
      {u"/ministries/3"_s, extra(Card{3, false}), u"/ministries/3"_s, u"/ministries/:ministryId#public"_s},
      {u"/ministries/3"_s, extra(Card{3, true}), u"/ministries/3"_s, u"/ministries/:ministryId#loader"_s},
      {u"/ministries/3"_s, extra(Ministry{3}), u"/ministries/3"_s, u"/ministries/:ministryId#detail"_s},
      {u"/ministries/3"_s, {}, u"/ministries/3"_s, u"/ministries/:ministryId#loader"_s},
      {u"/ministries/3/edit"_s, extra(Card{3, false}), u"/home"_s, u"/home"_s},
      {u"/idea/board/9"_s, extra(BoardItem{4}), u"/idea/board/9"_s, u"/idea/board/:itemId"_s},
      {u"/idea/new"_s, extra(Idea{4}), u"/idea/new"_s, u"/idea/:ideaId"_s},
      {u"/idea/new"_s, {}, u"/home"_s, u"/home"_s},
      {u"/chat/15/media"_s, {}, u"/home"_s, u"/home"_s},
      {u"/share"_s, {}, u"/home"_s, u"/home"_s},
      {u"/settings/security/password"_s,
       {},
       u"/settings/security/password"_s,
       u"/settings/security/password"_s},
      // A church's pages keep the church in their fallbacks.
      {u"/c/abc/sets/0"_s, {}, u"/c/abc"_s, u"/c/:slug"_s},
      {u"/c/abc/sets/-4"_s, {}, u"/c/abc"_s, u"/c/:slug"_s},
      {u"/c/abc/sets/x"_s, {}, u"/c/abc"_s, u"/c/:slug"_s},
      {u"/c/abc/sets/12"_s, {}, u"/c/abc/sets/12"_s, u"/c/:slug/sets/:setId"_s},
      {u"/c/abc/event/%20%20"_s, {}, u"/c/abc"_s, u"/c/:slug"_s},
      {u"/c/abc/event/easter"_s, {}, u"/c/abc/event/easter"_s, u"/c/:slug/event/:eventSlug"_s},
      {u"/c/abc/forms/x"_s, {}, u"/c/abc"_s, u"/c/:slug"_s},
      {u"/c/abc/questions"_s, {}, u"/c/abc/questions"_s, u"/c/:slug/questions"_s},
      {u"/c/abc/questions/ask?topic=3"_s, {}, u"/c/abc/questions/ask?topic=3"_s, u"/c/:slug/questions/ask"_s},
      {u"/c/abc/questions/x"_s, {}, u"/c/abc/questions"_s, u"/c/:slug/questions"_s},
      {u"/c/abc/questions/5"_s, {}, u"/c/abc/questions/5"_s, u"/c/:slug/questions/:questionId"_s},
      {u"/c/abc/questions/5/media"_s, {}, u"/c/abc/questions/5"_s, u"/c/:slug/questions/:questionId"_s},
      {u"/c/abc/questions/5/media"_s, extra(MediaArgs{}), u"/c/abc/questions/5/media"_s,
       u"/c/:slug/questions/:questionId/media"_s},
      {u"/c/abc/questions/5/file"_s, {}, u"/c/abc/questions/5"_s, u"/c/:slug/questions/:questionId"_s},
      {u"/c/abc/groups/x"_s, {}, u"/c/abc/groups"_s, u"/c/:slug/groups"_s},
      {u"/c/abc/groups/7/join"_s, {}, u"/c/abc/groups/7/join"_s, u"/c/:slug/groups/:groupId/join"_s},
      {u"/c/abc/groups/x/join"_s, {}, u"/c/abc/groups/x/join"_s, u"<null>"_s},
      {u"/c/abc/join"_s, {}, u"/c/abc/join"_s, u"/c/:slug/join"_s},
      {u"/c/abc/course"_s, {}, u"/c/abc"_s, u"/c/:slug"_s},
      {u"/c/abc/covenant"_s, {}, u"/c/abc/covenant"_s, u"/c/:slug/covenant"_s},
      {u"/settings/storage/files/x"_s, {}, u"/settings/storage/files/x"_s, u"<null>"_s},
      {u"/settings/storage/files/3/view"_s, {}, u"/settings/storage"_s, u"/settings/storage"_s},
      // No row.
      {u"/auth/anything"_s, {}, u"/auth/anything"_s, u"<error>"_s},
      {u"/calendar/events"_s, {}, u"/calendar/events"_s, u"<error>"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location.toStdString());
    const RouteResolution r = resolve(c.location, c.extra);
    EXPECT_EQ(r.location, c.finalLocation);
    EXPECT_LE(r.redirects.size(), 3) << "no row chains more than three redirects";
    EXPECT_EQ(built(c.location, c.extra), c.screen);
  }
}

TEST_F(AppRouteTableTest, SlugsBuiltWithTheBuildersStayOneSegment) {
  const QString slug = u"a/b?x"_s;
  RouteState given;
  EXPECT_EQ(built(AppRoutes::churchJoinPath(slug), {}, &given), u"/c/:slug/join"_s);
  EXPECT_EQ(RouteArguments::slug(given), slug);
  EXPECT_TRUE(given.queryParameters.isEmpty()) << "the ? of the slug never starts a query";

  const RouteResolution fallback = resolve(AppRoutes::churchSongSetPath(slug, 0));
  EXPECT_EQ(fallback.location, AppRoutes::churchVitrinePath(slug)) << "the fallback keeps the encoded slug";
  EXPECT_EQ(built(AppRoutes::churchQuestionDetailPath(slug, 5), {}, &given),
            u"/c/:slug/questions/:questionId"_s);
  EXPECT_EQ(RouteArguments::slug(given), slug);
  EXPECT_EQ(RouteArguments::pathId(given, u"questionId"_s), 5);
}

// The songs' builders and the rows' parsers agree: what a screen pushes comes back unchanged to the next one.
TEST_F(AppRouteTableTest, SongLocationsReadBackThroughTheirRows) {
  RouteState s;
  for (const QString& slug : {u"amazing grace"_s, u"a&b=c"_s, u"%20/?#"_s, u"Слава"_s}) {
    const QString location = AppRoutes::songEditPath(slug);
    ASSERT_EQ(built(location, {}, &s), u"/songs/edit"_s) << location.toStdString();
    EXPECT_EQ(RouteArguments::songsEditSlug(s), slug) << location.toStdString();
  }
  EXPECT_EQ(AppRoutes::songSetPath(12), u"/song-sets/detail?id=12"_s);
  ASSERT_EQ(built(AppRoutes::songSetPath(12), {}, &s), u"/song-sets/detail"_s);
  EXPECT_EQ(RouteArguments::songSetId(s), 12);
  EXPECT_EQ(AppRoutes::songSetViewerPath(12, 3), u"/song-sets/play?id=12&index=3"_s);
  ASSERT_EQ(built(AppRoutes::songSetViewerPath(12, 3), {}, &s), u"/song-sets/play"_s);
  EXPECT_EQ(RouteArguments::songSetViewerStart(s), (SongSetViewerStart{12, 3}));
  ASSERT_EQ(built(AppRoutes::songSetViewerPath(12, -2), {}, &s), u"/song-sets/play"_s);
  EXPECT_EQ(RouteArguments::songSetViewerStart(s), (SongSetViewerStart{12, 0}));
  EXPECT_EQ(resolve(u"/song-sets/detail"_s).location, AppRoutes::homeWithSongSets());
  EXPECT_EQ(resolve(u"/song-sets/play?index=2"_s).location, AppRoutes::homeWithSongSets());
  EXPECT_EQ(resolve(u"/songs/edit"_s).location, u"/songs"_s);
  EXPECT_EQ(resolve(u"/songs/detail"_s).location, u"/home"_s);
  EXPECT_EQ(resolve(u"/songs/detail"_s, extra(Contact{})).location, u"/home"_s) << "another type is no song";
}

TEST_F(AppRouteTableTest, ScreensReceiveTheParsedValuesOfTheirRows) {
  RouteState s;
  ASSERT_EQ(built(u"/song-sets/play?id=4&index=-3"_s, {}, &s), u"/song-sets/play"_s);
  EXPECT_EQ(RouteArguments::songSetViewerStart(s), (SongSetViewerStart{4, 0}));
  ASSERT_EQ(built(u"/song-sets/play?id=4&index=7"_s, {}, &s), u"/song-sets/play"_s);
  EXPECT_EQ(RouteArguments::songSetViewerStart(s), (SongSetViewerStart{4, 7}));
  ASSERT_EQ(built(u"/song-sets/play?id=4&index=two"_s, {}, &s), u"/song-sets/play"_s);
  EXPECT_EQ(RouteArguments::songSetViewerStart(s).startIndex, 0);

  ASSERT_EQ(built(u"/calendar/events/9?occurrence=0"_s, {}, &s), u"/calendar/events/:eventId"_s);
  ASSERT_TRUE(RouteArguments::eventOccurrence(s).has_value());
  EXPECT_EQ(RouteArguments::eventOccurrence(s)->microsecondsSinceEpoch(), 0);
  EXPECT_FALSE(RouteArguments::eventOccurrence(s)->isUtc()) << "shown in local time";
  ASSERT_EQ(built(u"/calendar/events/9?occurrence=soon"_s, {}, &s), u"/calendar/events/:eventId"_s);
  EXPECT_EQ(RouteArguments::eventOccurrence(s), std::nullopt);
  ASSERT_EQ(built(u"/calendar/events/9?occurrence=9223372036854775807"_s, {}, &s),
            u"/calendar/events/:eventId"_s);
  EXPECT_EQ(RouteArguments::eventOccurrence(s), std::nullopt) << "beyond the range of an instant";

  ASSERT_EQ(built(u"/settings/storage/files/3?kind=image&olderThanDays=30&preselect=1"_s, {}, &s),
            u"/settings/storage/files/:workspaceId"_s);
  EXPECT_EQ(RouteArguments::optionalPathId(s, u"workspaceId"_s), 3);
  EXPECT_EQ(RouteArguments::storageFilesFilter(s), (StorageFilesFilter{u"image"_s, 30, std::nullopt, true}));
  built(u"/settings/storage/files/3?olderThanDays=soon&preselect=true"_s, {}, &s);
  EXPECT_EQ(RouteArguments::storageFilesFilter(s), StorageFilesFilter{});

  built(u"/onboarding/path?registered=1"_s, {}, &s);
  EXPECT_TRUE(RouteArguments::onboardingRegistered(s));
  built(u"/onboarding/path?registered=true"_s, {}, &s);
  EXPECT_FALSE(RouteArguments::onboardingRegistered(s));
  built(u"/contacts/scan?return=username&mode=link"_s, {}, &s);
  EXPECT_EQ(RouteArguments::scanQrFlags(s), (ScanQrFlags{true, true}));
  built(u"/contacts/scan?return=Username&mode=links"_s, {}, &s);
  EXPECT_EQ(RouteArguments::scanQrFlags(s), (ScanQrFlags{false, false}));
  built(u"/c/abc?join=1"_s, {}, &s);
  EXPECT_TRUE(RouteArguments::churchJoinRequested(s));
  built(u"/c/abc/questions/ask?topic=3"_s, {}, &s);
  EXPECT_EQ(RouteArguments::questionTopicId(s), 3);
  built(u"/c/abc/questions?topic=x"_s, {}, &s);
  EXPECT_EQ(RouteArguments::questionTopicId(s), std::nullopt);
  built(u"/settings/chat-folders/edit?id=a+b"_s, {}, &s);
  EXPECT_EQ(RouteArguments::chatFolderId(s), u"a b"_s);

  built(u"/idea/board/9"_s, extra(BoardItem{4}), &s);
  EXPECT_EQ(RouteArguments::idFromExtraOrPath<BoardItem>(s, u"itemId"_s), 4);
  built(u"/idea/board/9"_s, {}, &s);
  EXPECT_EQ(RouteArguments::idFromExtraOrPath<BoardItem>(s, u"itemId"_s), 9);
  built(u"/auth/otp"_s, std::any(u"+7999"_s), &s);
  EXPECT_EQ(RouteArguments::textExtra(s), u"+7999"_s);
  EXPECT_EQ(RouteArguments::extraOf<OtpArgs>(s), nullptr) << "a text is not the args";
}

TEST_F(AppRouteTableTest, PageKindsFollowTheRows) {
  const auto kindOf = [this](const QString& location, const std::any& extra = {}) {
    return resolve(location, extra).route()->page;
  };
  EXPECT_EQ(resolve(u"/chat/5"_s).route()->kind, Route::Kind::page);
  EXPECT_EQ(kindOf(u"/chat/5"_s).kind, foundation::PageKind::slide);
  EXPECT_EQ(kindOf(u"/chat/draft"_s, extra(Contact{})).kind, foundation::PageKind::slide);
  for (const auto& [location, x] :
       std::vector<std::pair<QString, std::any>>{{u"/chat/5/media"_s, extra(MediaArgs{})},
                                                 {u"/settings/storage/files/3/view"_s, extra(MediaArgs{})},
                                                 {u"/c/abc/questions/5/media"_s, extra(MediaArgs{})}}) {
    SCOPED_TRACE(location.toStdString());
    const auto page = kindOf(location, x);
    EXPECT_EQ(page.kind, foundation::PageKind::fade);
    EXPECT_FALSE(page.opaque);
    EXPECT_EQ(page.duration, std::chrono::milliseconds(220));
  }
  const auto contact = resolve(u"/contacts/detail"_s, extra(Contact{}));
  EXPECT_EQ(contact.route()->page, AppTransitionPage::fade());
  std::unique_ptr<QWidget> screen(contact.route()->builder(contact.state));
  EXPECT_NE(dynamic_cast<AdaptivePageClamp*>(screen.get()), nullptr)
      << "the contact page clamps its own screen";
  EXPECT_EQ(resolve(u"/tasks/5"_s).route()->kind, Route::Kind::screen);
}

TEST(AppRouteTableShareTest, TheShareDispatcherOpensOnlyWithAWaitingPayload) {
  foundation::ProviderContainer waiting({sharePayloadWaitingProvider.overrideWithValue(true)});
  const auto table = appRouteTable(waiting, stubRegistry());
  EXPECT_EQ(foundation::resolveRoute(table, {}, u"/share"_s, {}).location, u"/share"_s);
}

TEST(AppRouteTableRegistryTest, AScreenThatIsNotRegisteredShowsTheErrorPageButKeepsItsGuard) {
  foundation::ProviderContainer container;
  const auto table = appRouteTable(container, stubRegistry({u"/tasks/:taskId"_s, u"/c/:slug"_s}));
  const auto missing = foundation::resolveRoute(table, {}, u"/tasks/5"_s, {});
  EXPECT_EQ(missing.outcome, RouteResolution::Outcome::notFound);
  const auto guarded = foundation::resolveRoute(table, {}, u"/tasks/abc"_s, {});
  EXPECT_EQ(guarded.outcome, RouteResolution::Outcome::matched);
  EXPECT_EQ(guarded.location, u"/home?module=tasks"_s);

  foundation::Router router({.routes = table, .globalRedirect = {}, .initialLocation = u"/home"_s});
  router.go(u"/tasks/5"_s);
  ASSERT_EQ(router.pages().size(), 1);
  EXPECT_EQ(router.pages().last().error, foundation::RouterPage::Error::notFound);
  router.go(u"/c/abc/questions"_s);
  ASSERT_EQ(router.pages().size(), 1) << "the church page is missing, its questions are not";
  EXPECT_EQ(router.pages().last().error, foundation::RouterPage::Error::none);
}

TEST(AppRouteTableRegistryTest, StartUpOverrideFeedsTheAppRouterAndKeepsNullScreensNull) {
  auto registry = stubRegistry();
  registry->add(u"/settings/privacy"_s, [](foundation::ProviderContainer&, const RouteState&) -> QWidget* {
    return nullptr;  // a screen that cannot be made from this state
  });
  foundation::ProviderContainer container(
      {appScreenRegistryProvider.overrideWithValue(std::shared_ptr<const AppScreenRegistry>(registry)),
       appRouteTableFromRegistryOverride()});
  container.read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"1"_s));
  auto router = container.read(appRouterProvider);
  foundation::drainMicrotasks();
  router->go(u"/settings/language"_s);
  const auto& page = router->pages().last();
  std::unique_ptr<QWidget> clamped(page.route->builder(page.state));
  EXPECT_NE(dynamic_cast<AdaptivePageClamp*>(clamped.get()), nullptr);
  router->go(u"/settings/privacy"_s);
  const auto& nullPage = router->pages().last();
  EXPECT_EQ(nullPage.route->builder(nullPage.state), nullptr) << "the clamp does not hide a missing screen";
}

// Counts the copies made of what captures it; a move is not a copy.
struct CopyCounter {
  explicit CopyCounter(int* copies) : copies(copies) {}
  CopyCounter(const CopyCounter& other) : copies(other.copies) { ++*copies; }
  CopyCounter(CopyCounter&&) noexcept = default;
  CopyCounter& operator=(const CopyCounter&) = delete;
  int* copies;
};

// Each copy of a feature's builder or check would run a piece of that feature's code while start-up fills the
// registry: they are moved in, also as the registry grows, and a later one for a key still replaces the first.
TEST(AppRouteTableRegistryTest, BuildersAndChecksAreMovedInNotCopied) {
  int copies = 0;
  QStringList built;
  AppScreenRegistry registry;
  const QStringList keys = appRouteScreenKeys();
  for (const QString& key : keys) {
    registry.add(key,
                 [counter = CopyCounter(&copies), key, &built](foundation::ProviderContainer&,
                                                               const RouteState&) -> QWidget* {
                   built.append(key);
                   return nullptr;
                 });
  }
  registry.add(keys.first(),
               [counter = CopyCounter(&copies), &built](foundation::ProviderContainer&,
                                                        const RouteState&) -> QWidget* {
                 built.append(u"again"_s);
                 return nullptr;
               });
  registry.addExtraType(
      u"Anything"_s, [counter = CopyCounter(&copies)](const std::any& extra) { return extra.has_value(); });
  registry.addExtraType<Group>(QString::fromLatin1(RouteExtraTypes::kSmallGroup));
  EXPECT_EQ(copies, 0) << "copies of builders or checks made while registering";

  foundation::ProviderContainer container;
  for (const QString& key : {keys.first(), keys.last()}) {
    const AppScreenBuilder* builder = registry.builder(key);
    ASSERT_NE(builder, nullptr) << qPrintable(key);
    EXPECT_EQ((*builder)(container, RouteState{}), nullptr);
  }
  EXPECT_EQ(built, (QStringList{u"again"_s, keys.last()}));
  EXPECT_TRUE(registry.extraIs(u"Anything"_s, std::any(1)));
  EXPECT_TRUE(registry.extraIs(QString::fromLatin1(RouteExtraTypes::kSmallGroup),
                               std::any(std::make_shared<const Group>())));
  EXPECT_EQ(copies, 0);
}

TEST(AppRouteTableKeysTest, EveryScreenKeyIsListedOnceInTableOrder) {
  const QStringList keys = appRouteScreenKeys();
  EXPECT_EQ(keys.first(), u"/maintenance"_s);
  EXPECT_EQ(keys.last(), u"/idea/:ideaId"_s);
  EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
  EXPECT_LT(keys.indexOf(u"/tasks/my"_s), keys.indexOf(u"/tasks/:taskId"_s));
  EXPECT_LT(keys.indexOf(u"/c/:slug/questions/ask"_s), keys.indexOf(u"/c/:slug/questions/:questionId"_s));
  EXPECT_EQ(keys.indexOf(u"/c/:slug/questions"_s), keys.indexOf(u"/c/:slug"_s) + 1)
      << "children follow their parent";
  EXPECT_LT(keys.indexOf(u"/c/:slug/covenant"_s), keys.indexOf(u"/c/:slug/join"_s));
  for (const QString& key : keys) std::printf("%s\n", qPrintable(key));
}

}  // namespace
}  // namespace halvoren
