#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/navigation/panes/master_detail_frame.h"
#include "app/core/navigation/panes/module_pane_pages.h"
#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_item_drafts.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/navigation/panes/pane_route.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/navigation/view/page_stack_view.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/elevated_pane_surface.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/screen_pane_accessible.h"
#include "foundation/async/error.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask.h"
#include "foundation/async/shared_future.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/tab_walk.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

QWidget* named(const QString& name) {
  auto* w = new QWidget;
  w->setObjectName(name);
  return w;
}

// A screen that shows what the pane route gave it.
PaneRoute recording(const QString& pattern, const QString& name) {
  return PaneRoute{pattern, [name](const PaneRouteMatch& m) {
                     auto* w = named(name);
                     QStringList params;
                     for (auto it = m.params.cbegin(); it != m.params.cend(); ++it)
                       params << it.key() + u'=' + it.value();
                     params.sort();
                     w->setProperty("params", params.join(u','));
                     w->setProperty("query", m.uri.query());
                     if (const auto* extra = m.extraAs<int>()) w->setProperty("extra", *extra);
                     return w;
                   }};
}

TEST(PaneRouteMatchTest, MatchesSegmentForSegment) {
  struct Case {
    QString pattern;
    QString location;
    std::optional<QString> params;  // "name=value,…", none when no match
  };
  const std::vector<Case> cases = {
      {u"/groups/:groupId/members"_s, u"/groups/5/members"_s, u"groupId=5"_s},
      {u"/groups/:groupId/members"_s, u"/groups/5/members?tab=2"_s, u"groupId=5"_s},
      {u"/groups/:groupId"_s, u"/groups/5/members"_s, std::nullopt},
      {u"/groups/:groupId/members"_s, u"/groups/5"_s, std::nullopt},
      {u"/groups/:groupId"_s, u"/groups/5/"_s, std::nullopt},
      {u"/groups/:groupId/:tail"_s, u"/groups/5/"_s, u"groupId=5,tail="_s},
      {u"/groups/create"_s, u"/groups/create"_s, u""_s},
      {u"/groups/create"_s, u"/groups/Create"_s, std::nullopt},
      {u"/c/:slug"_s, u"/c/a%2Fb%20c"_s, u"slug=a/b c"_s},
      {u"/c/a b"_s, u"/c/a%20b"_s, u""_s},
      {u"/tasks/:taskId"_s, u"/tasks"_s, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.pattern + u" ~ "_s + c.location).toStdString());
    const auto match = matchPaneRoutePattern(c.pattern, paneLocationSegments(c.location));
    ASSERT_EQ(match.has_value(), c.params.has_value());
    if (!match) continue;
    QStringList params;
    for (auto it = match->cbegin(); it != match->cend(); ++it) params << it.key() + u'=' + it.value();
    params.sort();
    EXPECT_EQ(params.join(u','), *c.params);
  }
}

TEST(PaneRouteTableTest, TheFirstMatchingEntryOfTheTablesInTheirOrderWins) {
  foundation::ProviderContainer container({
      // Registered out of order on purpose: the join order is fixed, not the override order.
      tasksPaneRoutesProvider.overrideWithValue(
          std::make_shared<const std::vector<PaneRoute>>(std::vector<PaneRoute>{
              recording(u"/tasks/projects"_s, u"projects"_s), recording(u"/tasks/:taskId"_s, u"task"_s),
              recording(u"/shared/:id"_s, u"from-tasks"_s)})),
      groupsPaneRoutesProvider.overrideWithValue(
          std::make_shared<const std::vector<PaneRoute>>(std::vector<PaneRoute>{
              recording(u"/groups/create"_s, u"group-create"_s), recording(u"/groups/:groupId"_s, u"group"_s),
              recording(u"/shared/:id"_s, u"from-groups"_s)})),
  });
  const PaneRouteList routes = container.read(paneRoutesProvider);
  struct Case {
    QString location;
    QString screen;  // empty: no pane route
  };
  const std::vector<Case> cases = {
      {u"/groups/create"_s, u"group-create"_s}, {u"/groups/7"_s, u"group"_s},
      {u"/tasks/projects"_s, u"projects"_s},    {u"/tasks/9?from=home"_s, u"task"_s},
      {u"/shared/1"_s, u"from-groups"_s},       {u"/chat/1"_s, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location.toStdString());
    std::unique_ptr<QWidget> screen(buildPaneRoute(*routes, c.location, std::any(3)));
    EXPECT_EQ(screen ? screen->objectName() : QString(), c.screen);
  }
  std::unique_ptr<QWidget> task(buildPaneRoute(*routes, u"/tasks/9?from=home"_s, std::any(3)));
  EXPECT_EQ(task->property("params").toString(), u"taskId=9"_s);
  EXPECT_EQ(task->property("query").toString(), u"from=home"_s);
  EXPECT_EQ(task->property("extra").toInt(), 3);
}

class PaneTest : public ::testing::Test {
 protected:
  PaneTest() {
    setApplicationTheme(HalvorenTheme::dark());
    setWidgetClock(&window, &clock);
    window.resize(900, 700);
    window.show();
    controller = new PaneNavigatorController(&window);
    QObject::connect(controller, &PaneNavigatorController::changed,
                     [this] { notifiedDepths.append(controller->depth()); });
  }
  ~PaneTest() override {
    for (auto* host : window.findChildren<PaneNavigatorHost*>()) delete host;
    clearApplicationTheme();
  }

  PaneNavigatorHost* makeHost(QWidget* root, bool withCloseRoot = true) {
    auto* host = new PaneNavigatorHost(controller, root,
                                       withCloseRoot ? std::function<void()>([this] { ++closes; }) : nullptr,
                                       true, &window);
    host->resize(500, 700);
    host->show();
    return host;
  }
  // The window as a member walks it: a list, then the pane's host around `root` beside it, then a control
  // after the pane, all made before the pane changes. Returns the list.
  QWidget* layOutBetweenListAndAfter(QWidget* root, PaneNavigatorHost** host) {
    auto* row = new QHBoxLayout(&window);
    auto* list = new QPushButton(u"List"_s, &window);
    list->setObjectName(u"the-list"_s);
    row->addWidget(list);
    *host = makeHost(root);
    row->addWidget(*host, 1);
    auto* after = new QPushButton(u"After"_s, &window);
    after->setObjectName(u"after-the-pane"_s);
    row->addWidget(after);
    after->show();
    QApplication::setActiveWindow(&window);
    settle();
    return list;
  }
  void settle() {
    clock.advance(1s);
    clock.flushMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  foundation::FakeClock clock;
  QWidget window;
  PaneNavigatorController* controller = nullptr;
  QList<int> notifiedDepths;
  int closes = 0;
};

TEST_F(PaneTest, PushesStayInsideThePaneAndCountDepthOncePerTurn) {
  PaneNavigatorHost* host = makeHost(named(u"chat"_s));
  settle();
  notifiedDepths.clear();
  EXPECT_TRUE(controller->isAttached());
  EXPECT_TRUE(ElevatedPaneSurface::isElevated(host->root())) << "the root sits on the elevated surface";

  foundation::SharedFuture<std::any> info(controller->push(named(u"info"_s)));
  QWidget* members = named(u"members"_s);
  auto membersTask = controller->push(members, /*elevate=*/false);
  EXPECT_TRUE(notifiedDepths.isEmpty()) << "no notification inside the navigation";
  settle();
  EXPECT_EQ(notifiedDepths, QList<int>{2}) << "one notification with the depth after both pushes";
  EXPECT_EQ(host->topPage(), members);
  EXPECT_EQ(host->stack()->topScreen(), members);
  EXPECT_TRUE(ElevatedPaneSurface::isElevated(host->stack()->screenFor(host->stack()->keys()[1])));

  EXPECT_TRUE(controller->maybePop(std::any(5)));
  EXPECT_TRUE(controller->maybePop(std::any(7)));
  EXPECT_FALSE(controller->maybePop()) << "the root page never pops";
  settle();
  EXPECT_EQ(controller->depth(), 0);
  ASSERT_TRUE(info.isReady());
  EXPECT_EQ(std::any_cast<int>(info.result()), 7);
  EXPECT_EQ(host->stack()->keys(), QStringList{u"root"_s});
}

TEST_F(PaneTest, ThePagesOwnVetoKeepsIt) {
  makeHost(named(u"chat"_s));
  QWidget* form = named(u"form"_s);
  auto task = controller->push(form);
  bool dirty = true;
  controller->host()->setPopVeto(form, [&] { return dirty; });
  EXPECT_FALSE(controller->maybePop());
  dirty = false;
  EXPECT_TRUE(controller->maybePop());
}

TEST_F(PaneTest, ADetachedOrDisposedControllerDoesNothing) {
  EXPECT_FALSE(controller->maybePop());
  EXPECT_FALSE(controller->closeRoot());
  std::unique_ptr<QWidget> page(named(u"page"_s));
  EXPECT_THROW((void)controller->push(page.get()), foundation::StateError);

  makeHost(named(u"chat"_s));
  settle();
  notifiedDepths.clear();
  auto task = controller->push(named(u"info"_s));
  controller->dispose();
  settle();
  EXPECT_TRUE(notifiedDepths.isEmpty());
  EXPECT_EQ(controller->depth(), 1);
}

TEST_F(PaneTest, ANewSelectionReplacesTheWholePaneNavigator) {
  PaneNavigatorHost* first = makeHost(named(u"chat-1"_s));
  auto t1 = controller->push(named(u"info"_s));
  settle();
  EXPECT_EQ(controller->depth(), 1);
  // The new host is made before the old one goes; the old one must not undo the new attachment.
  PaneNavigatorHost* second = makeHost(named(u"chat-2"_s));
  delete first;
  settle();
  EXPECT_EQ(controller->host(), second);
  EXPECT_EQ(controller->depth(), 0);
  EXPECT_TRUE(controller->closeRoot());
  EXPECT_EQ(closes, 1);
  second->setOnCloseRoot(nullptr);
  EXPECT_FALSE(controller->closeRoot());
}

TEST_F(PaneTest, ANewRootKeepsThePagesAboveIt) {
  PaneNavigatorHost* host = makeHost(named(u"chat-1"_s));
  QWidget* info = named(u"info"_s);
  auto task = controller->push(info);
  settle();
  host->setRoot(named(u"chat-1-updated"_s));
  host->setElevateRoot(false);
  settle();
  EXPECT_EQ(host->topPage(), info);
  EXPECT_EQ(host->root()->objectName(), u"chat-1-updated"_s);
  EXPECT_FALSE(ElevatedPaneSurface::isElevated(host->root()));
  EXPECT_EQ(window.findChild<QWidget*>(u"chat-1"_s), nullptr);
}

TEST_F(PaneTest, BackPopsThePanePageThenClosesTheDetailThenLeaves) {
  auto* handler = new PaneBackHandler(controller, named(u"two-pane"_s), &window);
  handler->setActive(true);
  handler->setHasDetail(true);
  int detailCloses = 0;
  handler->setOnCloseDetail([&] {
    ++detailCloses;
    handler->setHasDetail(false);
  });
  makeHost(named(u"chat"_s));
  auto task = controller->push(named(u"info"_s));
  settle();

  EXPECT_TRUE(handler->handleBackRequest());
  settle();
  EXPECT_EQ(controller->depth(), 0) << "first back pops the pane page";
  EXPECT_EQ(detailCloses, 0);

  std::function<bool()> veto = handler->popVeto();
  EXPECT_TRUE(veto()) << "second back closes the detail";
  EXPECT_EQ(detailCloses, 1);

  EXPECT_FALSE(veto()) << "with no detail back leaves the screen";
  handler->setHasDetail(true);
  handler->setActive(false);
  EXPECT_FALSE(handler->blocksLeaving()) << "an inactive pane never keeps the screen";
  delete handler;
  EXPECT_FALSE(veto());
}

// A page opened over a detail, made as its opener makes it (apart from the window): the kit's top bar with
// Back, then two fields.
QWidget* pushedPage(const QString& prefix) {
  auto* page = new QWidget;
  page->setObjectName(prefix);
  auto* column = new QVBoxLayout(page);
  auto* bar = new HalvorenAppBar(page);
  bar->topBar()->setTitle(prefix);
  bar->topBar()->setOnBack([] {});
  column->addWidget(bar);
  for (const QString& name : {prefix + u"-name"_s, prefix + u"-note"_s}) {
    auto* field = new QLineEdit(page);
    field->setObjectName(name);
    column->addWidget(field);
  }
  return page;
}

// A screen beside a list, made apart from the window as a detail's root is: one field keyed `field`.
QWidget* detailWithField(const QString& field) {
  auto* detail = named(u"detail"_s);
  auto* input = new QLineEdit(detail);
  input->setObjectName(field);
  auto* column = new QVBoxLayout(detail);
  column->addWidget(input);
  return detail;
}

TEST_F(PaneTest, APushedPageIsWalkedByTabBetweenTheListAndWhatFollowsThePane) {
  PaneNavigatorHost* host = nullptr;
  QWidget* list = layOutBetweenListAndAfter(detailWithField(u"detail-field"_s), &host);
  ASSERT_EQ(foundation::testing::tabWalk(list), (QStringList{u"detail-field"_s, u"after-the-pane"_s}));

  struct Case {
    const char* what;
    bool elevate;
    QString prefix;
  };
  const QList<Case> cases{{"on an elevated surface", true, u"info"_s}, {"on its own", false, u"members"_s}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto task = controller->push(pushedPage(c.prefix), c.elevate);
    settle();
    const QStringList walked = foundation::testing::tabWalk(list);
    EXPECT_EQ(walked, (QStringList{u"top-bar-back"_s, c.prefix + u"-name"_s, c.prefix + u"-note"_s,
                                   u"after-the-pane"_s}))
        << walked.join(u", "_s).toStdString();
    QStringList back = foundation::testing::tabWalk(list, false);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, walked) << "Shift+Tab walks the same stops the other way";
    EXPECT_TRUE(controller->maybePop());
    settle();
    EXPECT_EQ(foundation::testing::tabWalk(list), (QStringList{u"detail-field"_s, u"after-the-pane"_s}))
        << "the detail walked again once the page is gone";
  }
}

// A newer copy of the open item replaces the detail's root, made apart from the window as the first was: it is
// walked where the old one was, on its surface or on its own, and so is the page pushed over it.
TEST_F(PaneTest, ANewRootIsWalkedByTabWhereTheOldOneWas) {
  PaneNavigatorHost* host = nullptr;
  QWidget* list = layOutBetweenListAndAfter(detailWithField(u"old-field"_s), &host);
  host->setRoot(detailWithField(u"newer-field"_s));
  settle();
  EXPECT_EQ(foundation::testing::tabWalk(list), (QStringList{u"newer-field"_s, u"after-the-pane"_s}));
  host->setElevateRoot(false);
  settle();
  EXPECT_EQ(foundation::testing::tabWalk(list), (QStringList{u"newer-field"_s, u"after-the-pane"_s}))
      << "the root off its surface";
  auto task = controller->push(pushedPage(u"info"_s));
  settle();
  host->setRoot(detailWithField(u"newest-field"_s));
  EXPECT_TRUE(controller->maybePop());
  settle();
  EXPECT_EQ(foundation::testing::tabWalk(list), (QStringList{u"newest-field"_s, u"after-the-pane"_s}))
      << "a root replaced under a pushed page";
}

TEST_F(PaneTest, AdaptivePushOpensPaneRoutesInThePaneAndEverythingElseOnTheRouter) {
  std::vector<foundation::Route> routes;
  for (const auto& p : {u"/home"_s, u"/groups/:groupId/members"_s, u"/chat/:chatId"_s}) {
    routes.push_back(foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
  }
  auto router = std::make_shared<foundation::Router>(foundation::Router::Options{
      .routes = std::move(routes), .globalRedirect = {}, .initialLocation = u"/home"_s});
  foundation::ProviderContainer container({
      appRouterProvider.overrideWithValue(router),
      groupsPaneRoutesProvider.overrideWithValue(std::make_shared<const std::vector<PaneRoute>>(
          std::vector<PaneRoute>{recording(u"/groups/:groupId/members"_s, u"members"_s)})),
  });
  PaneNavigatorHost* host = makeHost(named(u"group"_s));
  auto* scope = new PaneNavigatorScope(controller, named(u"inside"_s), &window);
  QWidget* inside = scope->child();
  QWidget outside;

  auto t1 = adaptivePush(container, inside, u"/groups/5/members"_s);
  EXPECT_EQ(host->topPage()->objectName(), u"members"_s);
  EXPECT_EQ(router->location(), u"/home"_s);

  auto t2 = adaptivePush(container, inside, u"/chat/3"_s);
  EXPECT_EQ(router->location(), u"/chat/3"_s) << "no pane route: the whole window";
  auto t3 = adaptivePush(container, &outside, u"/groups/5/members"_s);
  EXPECT_EQ(router->location(), u"/groups/5/members"_s) << "outside a pane: the router";
  EXPECT_EQ(host->pageCount(), 2);
  delete scope;
}

// A pane's open item crosses the two-pane width with the window: its page pushed over home comes into the
// detail when the window widens, and the detail's item goes onto its own page when it narrows. Only the shown
// pane moves it, only right above the home page, and only an item of its own.
TEST(PaneWidthHandoverTest, TheOpenItemGoesWhereTheNewWidthShowsIt) {
  struct Case {
    const char* name;
    QSize from;
    QStringList pushed;         // pages over "/home" before the resize
    std::optional<int> openId;  // the item open in the detail before the resize
    bool active;
    QString location;  // the router's top page after the resize
    std::optional<int> openAfter;
    int adopted;  // pages the pane took in
  };
  const std::vector<Case> cases = {
      {"widening takes the page in", {700, 800}, {u"/groups/5"_s}, std::nullopt, true, u"/home"_s, 5, 1},
      {"narrowing pushes the item", {1280, 800}, {}, 7, true, u"/groups/7"_s, std::nullopt, 0},
      {"an inactive pane keeps the page",
       {700, 800},
       {u"/groups/5"_s},
       std::nullopt,
       false,
       u"/groups/5"_s,
       std::nullopt,
       0},
      {"an inactive pane keeps its item", {1280, 800}, {}, 7, false, u"/home"_s, 7, 0},
      {"a page pushed from the item stays",
       {700, 800},
       {u"/groups/5"_s, u"/groups/5/members"_s},
       std::nullopt,
       true,
       u"/groups/5/members"_s,
       std::nullopt,
       0},
      {"another module's page stays",
       {700, 800},
       {u"/chat/3"_s},
       std::nullopt,
       true,
       u"/chat/3"_s,
       std::nullopt,
       0},
      {"a narrow window under a page keeps it", {1280, 800}, {u"/chat/3"_s}, 7, true, u"/chat/3"_s, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<foundation::Route> routes;
    for (const auto& p :
         {u"/home"_s, u"/groups/:groupId"_s, u"/groups/:groupId/members"_s, u"/chat/:chatId"_s})
      routes.push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    auto router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(routes), .globalRedirect = {}, .initialLocation = u"/home"_s});
    foundation::ProviderContainer container({appRouterProvider.overrideWithValue(router)});
    QWidget window;
    window.resize(c.from);
    auto* pane = new QWidget(&window);
    std::optional<int> open = c.openId;
    int adopted = 0;
    auto* handover =
        new PaneWidthHandover(container, pane,
                              {.openItem = [&]() -> std::optional<PaneItemPage> {
                                 if (!open) return std::nullopt;
                                 return PaneItemPage{u"/groups/%1"_s.arg(*open), std::any(*open)};
                               },
                               .adopt =
                                   [&](const foundation::RouteState& page) {
                                     const int* id = page.extraAs<int>();
                                     if (!page.location.startsWith(u"/groups/"_s) || !id) return false;
                                     open = *id;
                                     ++adopted;
                                     return true;
                                   },
                               .close = [&] { open.reset(); }});
    handover->setActive(c.active);
    window.show();
    foundation::testing::settleUi();
    std::vector<QCoro::Task<std::any>> pushes;
    for (const QString& page : c.pushed) {
      const QString last = page.section(u'/', -1);
      pushes.push_back(router->push(page, std::any(last.toInt())));
    }
    window.resize(c.from.width() == 700 ? QSize(1280, 800) : QSize(700, 800));
    foundation::testing::settleUi();
    EXPECT_EQ(router->location(), c.location);
    EXPECT_EQ(open, c.openAfter);
    EXPECT_EQ(adopted, c.adopted);
    if (c.location == u"/groups/7"_s) {
      const int* extra = router->pages().last().state.extraAs<int>();
      ASSERT_TRUE(extra) << "the page carries the item";
      EXPECT_EQ(*extra, 7);
    }
  }
}

// An item's draft comes from the newest other screen of it still there, else from the last one that went
// holding one; a screen that goes empty takes the kept draft back; a dropped draft is handed to nobody.
TEST(PaneItemDraftsTest, TheNewestOtherScreenOrTheLastOneThatWentGivesTheDraft) {
  PaneItemDrafts drafts;
  QString pane = u"Anna"_s;
  QString page;
  const auto textOf = [](const std::any& draft) {
    const auto* text = std::any_cast<QString>(&draft);
    return text ? *text : u"<none>"_s;
  };
  const auto source = [](const QString* typed) {
    return [typed]() -> std::any { return typed->isEmpty() ? std::any() : std::any(*typed); };
  };
  const int inPane = drafts.attach(u"form:3"_s, source(&pane));
  EXPECT_EQ(textOf(drafts.draftOf(u"form:3"_s, inPane)), u"<none>"_s)
      << "a screen's own draft is not handed to it";
  EXPECT_EQ(textOf(drafts.draftOf(u"form:4"_s)), u"<none>"_s) << "another item";
  const int onPage = drafts.attach(u"form:3"_s, source(&page));
  EXPECT_EQ(textOf(drafts.draftOf(u"form:3"_s, onPage)), u"Anna"_s) << "the live screen that moves";
  page = u"Anna Ivanova"_s;
  drafts.detach(inPane, true);
  EXPECT_EQ(textOf(drafts.draftOf(u"form:3"_s)), u"Anna Ivanova"_s) << "the live screen before the kept one";
  drafts.detach(onPage, true);
  EXPECT_EQ(textOf(drafts.draftOf(u"form:3"_s)), u"Anna Ivanova"_s) << "kept for the next screen";

  QString emptied;
  const int cleared = drafts.attach(u"form:3"_s, source(&emptied));
  drafts.detach(cleared, true);
  EXPECT_EQ(textOf(drafts.draftOf(u"form:3"_s)), u"<none>"_s) << "the user took it back";

  QString sent = u"Boris"_s;
  const int sending = drafts.attach(u"form:3"_s, source(&sent));
  drafts.drop(u"form:3"_s);
  EXPECT_EQ(textOf(drafts.draftOf(u"form:3"_s)), u"<none>"_s) << "sent: the live screen gives nothing more";
  drafts.detach(sending, true);
  EXPECT_EQ(textOf(drafts.draftOf(u"form:3"_s)), u"<none>"_s) << "nor when it goes";
}

// A screen with the kit's top bar, read as a pane named by its title; `takesKeyboard` gives its field the
// keyboard as it shows, as a chat's composer does.
class TitledScreen : public QWidget {
 public:
  TitledScreen(const QString& title, bool takesKeyboard) {
    auto* bar = new HalvorenAppBar(this);
    bar->topBar()->setTitle(title);
    auto* field = new QLineEdit(this);
    field->setObjectName(u"detail-field"_s);
    if (takesKeyboard)
      QMetaObject::invokeMethod(
          field, [field] { field->setFocus(); }, Qt::QueuedConnection);
  }
};

// A frame around a list of one field, in a shown window that has the keyboard.
struct FrameBesideList {
  explicit FrameBesideList(const QString& keyPrefix) {
    setApplicationTheme(HalvorenTheme::light());
    window.resize(1000, 700);
    list->setObjectName(u"the-list"_s);
    frame.build(&window, list, {.keyPrefix = keyPrefix});
    window.show();
    QApplication::setActiveWindow(&window);
  }
  ~FrameBesideList() {
    list->setFocus();
    clearApplicationTheme();
  }
  FrameBesideList(const FrameBesideList&) = delete;
  FrameBesideList& operator=(const FrameBesideList&) = delete;

  QWidget window;
  QLineEdit* list = new QLineEdit;
  OwnedMasterDetailFrame frame;
};

// A detail opened beside the list, while the keyboard stays in the list, is said by its title once, also when
// its screen stands in a frame that carries the item's key; the same item shown anew says nothing, nor a
// detail that takes the keyboard (its focus is heard).
TEST(MasterDetailFrameTest, ADetailOpenedBesideTheListIsSaidByItsTitle) {
  FrameBesideList beside(u"people-pane"_s);
  OwnedMasterDetailFrame& frame = beside.frame;
  QLineEdit* list = beside.list;
  list->setFocus();
  struct Step {
    const char* what;
    QString item;
    QString title;
    bool takesKeyboard;
    QStringList said;
    bool framed = false;
  };
  const QList<Step> steps{
      {"a person opened", u"person-1"_s, u"Anna Petrova"_s, false, {u"Anna Petrova"_s}},
      {"the same person again, from a newer copy", u"person-1"_s, u"Anna Petrova"_s, false, {}},
      {"another person", u"person-2"_s, u"Mark Ivanov"_s, false, {u"Mark Ivanov"_s}},
      {"a person whose screen stands in a keyed frame",
       u"person-4"_s,
       u"Ivan Orlov"_s,
       false,
       {u"Ivan Orlov"_s},
       true},
      {"a detail that takes the keyboard", u"person-3"_s, u"Olga Smirnova"_s, true, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    testing::AccessibleEventRecorder heard;
    QWidget* root = new TitledScreen(step.title, step.takesKeyboard);
    if (step.framed) {
      auto* keyed = new QWidget;
      (new QVBoxLayout(keyed))->addWidget(root);
      root = keyed;
    }
    frame.showDetail({.root = root, .name = step.item}, true);
    foundation::testing::settleUi();
    EXPECT_EQ(heard.names(QAccessible::Alert), step.said);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus ? focus->objectName() : QString(),
              step.takesKeyboard ? u"detail-field"_s : u"the-list"_s);
    if (!step.takesKeyboard) list->setFocus();
  }
}

// A page pushed on the pane while the keyboard stays in the list (a row of the list that opens a page beside
// it rather than an item) is said by its title as an item's detail is; one pushed from inside the detail, or
// one that takes the keyboard, is heard by its focus instead; of pages that open at once only the one left on
// top is said, whether they are pages or an item and a page over it.
TEST(MasterDetailFrameTest, APagePushedBesideTheListIsSaidByItsTitle) {
  FrameBesideList beside(u"settings-pane"_s);
  OwnedMasterDetailFrame& frame = beside.frame;
  QLineEdit* list = beside.list;
  const auto push = [&frame](const QString& title, bool takesKeyboard = false) {
    (void)frame.pane()->push(new TitledScreen(title, takesKeyboard));
  };
  const auto inDetail = [&frame] { return frame.host()->findChildren<QLineEdit*>().constLast(); };
  struct Step {
    const char* what;
    bool fromDetail;
    std::function<void()> open;
    QStringList said;
  };
  const QList<Step> steps{
      {"a page opened from the list", false, [&] { push(u"Data and Storage"_s); }, {u"Data and Storage"_s}},
      {"a page opened from inside the detail", true, [&] { push(u"Autoload"_s); }, {}},
      {"a page that takes the keyboard", false, [&] { push(u"Edit name"_s, true); }, {}},
      {"two pages at once",
       false,
       [&] {
         push(u"Security"_s);
         push(u"Password"_s);
       },
       {u"Password"_s}},
      {"an item and a page over it at once",
       false,
       [&] {
         frame.showDetail({.root = new TitledScreen(u"Privacy"_s, false), .name = u"privacy"_s}, true);
         push(u"Blocked users"_s);
       },
       {u"Blocked users"_s}},
  };
  frame.showDetail({.root = new TitledScreen(u"Language"_s, false), .name = u"language"_s}, true);
  foundation::testing::settleUi();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    (step.fromDetail ? static_cast<QWidget*>(inDetail()) : list)->setFocus();
    foundation::testing::settleUi();
    testing::AccessibleEventRecorder heard;
    step.open();
    foundation::testing::settleUi();
    EXPECT_EQ(heard.names(QAccessible::Alert), step.said);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus == list, !step.fromDetail && !step.said.isEmpty())
        << "the keyboard is on " << (focus ? focus->objectName().toStdString() : "nothing");
  }
}

// A detail named by what it loads (a task's card) is said by that once it has come, not by its bar's word
// meanwhile; one that another item replaced while it loaded says nothing.
TEST(MasterDetailFrameTest, ADetailNamedByWhatItLoadsIsSaidOnceItCame) {
  FrameBesideList beside(u"tasks-pane"_s);
  beside.list->setFocus();
  testing::AccessibleEventRecorder heard;
  const auto loading = [] {
    auto* screen = new TitledScreen(u"Task"_s, false);
    setScreenTitlePending(screen, true);
    return screen;
  };
  const auto loaded = [](QWidget* screen, const QString& title) {
    screen->setAccessibleName(title);
    setScreenTitlePending(screen, false);
  };
  QWidget* first = loading();
  beside.frame.showDetail({.root = first, .name = u"task-1"_s}, true);
  foundation::testing::settleUi();
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList()) << "said before the task came";
  loaded(first, u"Book the bus"_s);
  foundation::testing::settleUi();
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList{u"Book the bus"_s});

  heard.clear();
  QPointer<QWidget> second = loading();
  beside.frame.showDetail({.root = second, .name = u"task-2"_s}, true);
  foundation::testing::settleUi();
  beside.frame.showDetail({.root = new TitledScreen(u"Print the songs"_s, false), .name = u"task-3"_s}, true);
  foundation::testing::settleUi();
  if (second) loaded(second, u"Call the hall"_s);
  foundation::testing::settleUi();
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList{u"Print the songs"_s});
}

// A module pane of one listed item at a time: the detail is keyed by the open item, a newer copy of it keeps
// its host while another item gets a new one, only an item folds the list away and has a close, Back closes
// the item only while the pane is the one on show, and the pages follow the window across the two-pane width.
TEST(ModulePanePagesTest, TheDetailIsKeyedByTheOpenItemAndBackGoesToThePaneOnShow) {
  setApplicationTheme(HalvorenTheme::light());
  QWidget window;
  window.resize(1000, 700);
  auto* owner = new QWidget(&window);
  int backs = 0;
  int closes = 0;
  const auto close = [&] { ++closes; };
  ModulePanePages pages(owner);
  pages.setNarrowScreen(named(u"the-narrow-list"_s));
  pages.setMaster(named(u"the-list"_s),
                  {.keyPrefix = u"items-pane"_s, .active = true, .onCloseDetail = [&] { ++backs; }});
  QList<bool> folds;
  pages.setOnCollapsedChanged([&](bool collapsed) { folds.append(collapsed); });
  owner->resize(window.size());
  window.show();
  EXPECT_TRUE(pages.followWidth()) << "a wide window: the two panes, where the pages started narrow";
  EXPECT_FALSE(pages.followWidth()) << "the same width again changes nothing";
  EXPECT_TRUE(pages.twoPane());
  AdaptiveTwoPane* panes = pages.frame().panes();
  PaneBackHandler* back = pages.frame().back();

  pages.showItem(std::nullopt, named(u"placeholder"_s), close);
  EXPECT_EQ(pages.frame().host()->objectName(), u"items-pane-empty"_s);
  EXPECT_TRUE(pages.showsItem(std::nullopt));
  pages.toggleCollapsed();
  EXPECT_EQ(panes->mode(), AdaptiveTwoPane::Mode::both) << "the list stays beside the placeholder";
  EXPECT_FALSE(back->handleBackRequest()) << "the placeholder has nothing for Back to close";
  EXPECT_FALSE(pages.frame().pane()->closeRoot()) << "nor a close";
  pages.expand();

  pages.showItem(3, named(u"item-3"_s), close);
  PaneNavigatorHost* host = pages.frame().host();
  EXPECT_EQ(host->objectName(), u"items-pane-3"_s);
  EXPECT_TRUE(pages.showsItem(3)) << "a newer copy of item 3 keeps its host";
  EXPECT_FALSE(pages.showsItem(4));
  EXPECT_FALSE(pages.showsItem(std::nullopt));
  pages.toggleCollapsed();
  EXPECT_EQ(panes->mode(), AdaptiveTwoPane::Mode::detailOnly) << "an item folds the list away";
  pages.showItem(4, named(u"item-4"_s), close);
  EXPECT_NE(pages.frame().host(), host);
  EXPECT_EQ(pages.frame().host()->objectName(), u"items-pane-4"_s);
  EXPECT_EQ(panes->mode(), AdaptiveTwoPane::Mode::detailOnly) << "the fold stays for the next item";
  EXPECT_EQ(folds, (QList<bool>{true, false, true}));
  EXPECT_TRUE(pages.frame().pane()->closeRoot());
  EXPECT_EQ(closes, 1) << "the item's close";

  pages.setActive(false);
  EXPECT_FALSE(back->handleBackRequest()) << "a pane not on show leaves Back to the shell";
  EXPECT_EQ(backs, 0);
  pages.setActive(true);
  EXPECT_TRUE(back->handleBackRequest());
  EXPECT_EQ(backs, 1) << "Back closes the open item";

  window.resize(700, 700);
  owner->resize(window.size());
  EXPECT_TRUE(pages.followWidth());
  EXPECT_FALSE(pages.twoPane()) << "a narrow window: the list alone";
  clearApplicationTheme();
}

// An item without a numeric id is keyed by its own text, and a placeholder of its own word: a newer copy of
// the open item keeps its host, another item and the placeholder each get their own.
TEST(ModulePanePagesTest, AnItemKeyedByTextAndANamedPlaceholderKeepTheirHosts) {
  setApplicationTheme(HalvorenTheme::light());
  QWidget window;
  window.resize(1000, 700);
  auto* owner = new QWidget(&window);
  int closes = 0;
  const auto close = [&] { ++closes; };
  ModulePanePages pages(owner);
  pages.setNarrowScreen(named(u"the-narrow-list"_s));
  pages.setMaster(named(u"the-list"_s), {.keyPrefix = u"week-pane"_s, .active = true});
  pages.setPlaceholderName(u"agenda"_s);
  owner->resize(window.size());
  window.show();
  pages.followWidth();

  pages.showItem(std::nullopt, named(u"the-week"_s), close);
  EXPECT_EQ(pages.frame().host()->objectName(), u"week-pane-agenda"_s);
  EXPECT_EQ(pages.itemKey(std::nullopt), u"week-pane-agenda"_s);
  EXPECT_TRUE(pages.showsItem(std::nullopt));
  EXPECT_FALSE(pages.frame().back()->handleBackRequest()) << "the placeholder has nothing for Back to close";

  pages.showItem(u"7_20260104"_s, named(u"sunday"_s), close);
  PaneNavigatorHost* host = pages.frame().host();
  EXPECT_EQ(host->objectName(), u"week-pane-7_20260104"_s);
  EXPECT_TRUE(pages.showsItem(u"7_20260104"_s));
  EXPECT_FALSE(pages.showsItem(u"7_20260111"_s)) << "another occurrence of the same event";
  EXPECT_FALSE(pages.showsItem(std::nullopt));
  pages.toggleCollapsed();
  EXPECT_EQ(pages.frame().panes()->mode(), AdaptiveTwoPane::Mode::detailOnly) << "an item folds the list";
  EXPECT_TRUE(pages.frame().back()->handleBackRequest()) << "Back is kept for the open occurrence";
  EXPECT_TRUE(pages.frame().pane()->closeRoot());
  EXPECT_EQ(closes, 1) << "the occurrence's close";

  pages.showItem(u"7_20260111"_s, named(u"next-sunday"_s), close);
  EXPECT_NE(pages.frame().host(), host);
  EXPECT_EQ(pages.frame().host()->objectName(), u"week-pane-7_20260111"_s);
  clearApplicationTheme();
}

// The keyboard inside a detail that closes goes back to the list beside it, on the control that had it last
// (or the one of its name that a rebuilt list made), not on to the window's next Tab stop (a rail's search before the panes); a detail that closes while the
// keyboard is elsewhere leaves it there.
TEST(MasterDetailFrameTest, TheKeyboardInADetailThatClosesGoesBackToTheList) {
  setApplicationTheme(HalvorenTheme::light());
  QWidget window;
  window.resize(1000, 700);
  auto* row = new QHBoxLayout(&window);
  auto* rail = new QLineEdit(&window);
  rail->setObjectName(u"rail-search"_s);
  row->addWidget(rail);
  auto* panes = new QWidget(&window);
  row->addWidget(panes, 1);
  auto* master = new QWidget;
  auto* column = new QVBoxLayout(master);
  auto* search = new QLineEdit(master);
  search->setObjectName(u"the-search"_s);
  auto* list = new QLineEdit(master);
  list->setObjectName(u"the-list"_s);
  column->addWidget(search);
  column->addWidget(list);
  OwnedMasterDetailFrame frame;
  frame.build(panes, master, {.keyPrefix = u"forms-pane"_s});
  window.show();
  QApplication::setActiveWindow(&window);
  const auto focused = [] {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
  };

  list->setFocus();
  frame.showDetail({.root = new TitledScreen(u"Plan a visit"_s, true), .name = u"form-1"_s}, true);
  foundation::testing::settleUi();
  ASSERT_EQ(focused(), u"detail-field"_s);
  frame.showDetail({.root = new QWidget}, false);
  foundation::testing::settleUi();
  EXPECT_EQ(focused(), u"the-list"_s) << "the detail closed with the keyboard in it";

  // The list rebuilt while the detail had the keyboard: its namesake takes it.
  list->setFocus();
  frame.showDetail({.root = new TitledScreen(u"Winter retreat"_s, true), .name = u"form-2"_s}, true);
  foundation::testing::settleUi();
  ASSERT_EQ(focused(), u"detail-field"_s);
  delete list;
  list = new QLineEdit(master);
  list->setObjectName(u"the-list"_s);
  column->addWidget(list);
  list->show();
  frame.showDetail({.root = new QWidget}, false);
  foundation::testing::settleUi();
  EXPECT_EQ(focused(), u"the-list"_s) << "the detail closed after the list was built again";

  frame.showDetail({.root = new TitledScreen(u"Plan a visit"_s, false), .name = u"form-1"_s}, true);
  foundation::testing::settleUi();
  rail->setFocus();
  frame.showDetail({.root = new QWidget}, false);
  foundation::testing::settleUi();
  EXPECT_EQ(focused(), u"rail-search"_s) << "the detail closed with the keyboard elsewhere";
  list->setFocus();
  clearApplicationTheme();
}

// A placeholder that opens items itself (a week's tiles beside a grid): the item opened from its control takes
// the keyboard, on its first control, and gives it back, once closed, to the control of that name in the
// placeholder made again; no other control takes it on the way. An item opened from the list leaves the
// keyboard in the list, and goes back there when it closes.
TEST(MasterDetailFrameTest, AnItemOpenedFromThePlaceholderGivesTheKeyboardBackToItsOpener) {
  QStringList passed;  // what took the keyboard, outliving the window that still moves it as it goes
  FrameBesideList beside(u"week-pane"_s);
  OwnedMasterDetailFrame& frame = beside.frame;
  QLineEdit* list = beside.list;
  const auto week = [] {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    for (const QString& day : {u"monday"_s, u"tuesday"_s}) {
      auto* tile = new QPushButton(day, page);
      tile->setObjectName(day);
      column->addWidget(tile);
    }
    return page;
  };
  const auto focused = [] {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : u"(nothing)"_s;
  };
  QObject::connect(qApp, &QApplication::focusChanged, &beside.window,
                   [&](QWidget*, QWidget* now) { passed << (now ? now->objectName() : u"(nothing)"_s); });

  frame.showDetail({.root = week(), .name = u"week-pane-agenda"_s}, false);
  foundation::testing::settleUi();
  frame.host()->findChild<QWidget*>(u"tuesday"_s)->setFocus(Qt::TabFocusReason);
  passed.clear();
  frame.showDetail({.root = new TitledScreen(u"Choir"_s, false), .name = u"week-pane-b"_s}, true);
  foundation::testing::settleUi();
  EXPECT_EQ(focused(), u"detail-field"_s) << "the item takes the keyboard its opener had";
  EXPECT_EQ(passed, QStringList{u"detail-field"_s});

  passed.clear();
  frame.showDetail({.root = week(), .name = u"week-pane-agenda"_s}, false);
  foundation::testing::settleUi();
  EXPECT_EQ(focused(), u"tuesday"_s) << "the item closed";
  EXPECT_TRUE(frame.host()->isAncestorOf(QApplication::focusWidget())) << "in the placeholder on show";
  EXPECT_EQ(passed, QStringList{u"tuesday"_s}) << "the keyboard's way back";

  // Opened from the list: the list keeps the keyboard, and has it again after the item closes.
  list->setFocus();
  frame.showDetail({.root = new TitledScreen(u"Choir"_s, false), .name = u"week-pane-b"_s}, true);
  foundation::testing::settleUi();
  EXPECT_EQ(focused(), u"the-list"_s);
  frame.host()->findChild<QWidget*>(u"detail-field"_s)->setFocus();
  frame.showDetail({.root = week(), .name = u"week-pane-agenda"_s}, false);
  foundation::testing::settleUi();
  EXPECT_EQ(focused(), u"the-list"_s) << "an item the list opened goes back to the list";
}

}  // namespace
}  // namespace halvoren
