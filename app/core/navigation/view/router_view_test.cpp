#include "app/core/navigation/view/router_view.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_transition_page.h"
#include "app/core/navigation/view/page_frame.h"
#include "app/core/navigation/view/page_stack_view.h"
#include "app/core/navigation/view/router_error_screen.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::Route;
using foundation::Router;
using foundation::RouteState;

// A screen painted in one colour, so a grab shows which page is visible where.
QWidget* colourScreen(const QString& name, QColor colour) {
  auto* w = new QWidget;
  w->setObjectName(name);
  w->setAutoFillBackground(true);
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, colour);
  w->setPalette(palette);
  return w;
}

// A control of a test page that does nothing when pressed, by its key and the name a reader hears.
TapTarget* namedControl(QWidget* parent, const QString& key, const QString& name, const QRect& box) {
  auto* control = new TapTarget(parent);
  control->setObjectName(key);
  control->setAccessibleName(name);
  control->setOnTap([] {});
  control->setGeometry(box);
  return control;
}

// A screen of sections, as the home screen is: its first control (a search), a section's control and another
// section's; it gives the keyboard back to the section in front when what had it is gone.
class SectionsScreen : public QWidget, public FocusOnReturn {
 public:
  explicit SectionsScreen(const QString& path) {
    setObjectName(path);
    int x = 10;
    for (const QString& name : {u"Search"_s, u"Front"_s, u"Other"_s}) {
      namedControl(this, u"sections-"_s + name.toLower(), name, QRect(x, 10, 80, 40));
      x += 90;
    }
  }
  QWidget* focusOnReturn() const override { return findChild<QWidget*>(u"sections-front"_s); }
};

const QColor kHomeColour(200, 0, 0);
const QColor kPageColour(0, 0, 200);

class RouterViewTest : public ::testing::Test {
 protected:
  RouterViewTest() {
    setApplicationTheme(HalvorenTheme::light());
    std::vector<Route> routes;
    auto counted = [this](QColor colour) {
      return [this, colour](const RouteState& s) -> QWidget* {
        ++builds[s.path];
        return colourScreen(s.path, colour);
      };
    };
    routes.push_back(Route::screen(u"/home"_s, counted(kHomeColour)));
    routes.push_back(Route::screen(u"/a"_s, counted(kPageColour)));
    routes.push_back(Route::screen(u"/b"_s, counted(kPageColour)));
    routes.push_back(Route::screen(u"/broken"_s, [](const RouteState&) -> QWidget* { return nullptr; }));
    // A viewer over the page below: see-through, nothing of its own painted outside a small box.
    routes.push_back(
        Route::withPage(u"/viewer"_s, AppTransitionPage::viewerFade(), [this](const RouteState& s) {
          ++builds[s.path];
          auto* viewer = new QWidget;
          viewer->setObjectName(s.path);
          auto* box = colourScreen(u"viewer-box"_s, kPageColour);
          box->setParent(viewer);
          box->setGeometry(0, 0, 20, 20);
          return viewer;
        }));
    // A full-screen photo viewer: its own three controls over the page below, which shows through.
    routes.push_back(Route::withPage(u"/photo"_s, AppTransitionPage::viewerFade(), [](const RouteState& s) {
      auto* viewer = new QWidget;
      viewer->setObjectName(s.path);
      int x = 10;
      for (const QString& name : {u"Close"_s, u"Save"_s, u"Share"_s}) {
        namedControl(viewer, u"photo-"_s + name.toLower(), name, QRect(x, 200, 80, 40));
        x += 90;
      }
      return viewer;
    }));
    // The sign-in's code page: one field, whose keyboard requests go through its focus node.
    routes.push_back(Route::screen(u"/code"_s, [this](const RouteState& s) -> QWidget* {
      auto* screen = new QWidget;
      screen->setObjectName(s.path);
      auto* field = new QLineEdit(screen);
      field->setObjectName(u"code-field"_s);
      field->setAccessibleName(u"Code"_s);
      field->setGeometry(10, 10, 200, 30);
      codeFocus.attach(field);
      return screen;
    }));
    routes.push_back(Route::withPage(u"/contact"_s, AppTransitionPage::fade(), counted(kPageColour)));
    // A see-through page that dims what lies under it.
    routes.push_back(Route::withPage(u"/dimmed"_s, AppTransitionPage::fade(false, QColor(0, 0, 0, 128)),
                                     [](const RouteState& s) {
                                       auto* w = new QWidget;
                                       w->setObjectName(s.path);
                                       return w;
                                     }));
    // A page of two named buttons inside a nameless frame, the way screens are built.
    routes.push_back(Route::screen(u"/controls"_s, [](const RouteState& s) -> QWidget* {
      auto* screen = new QWidget;
      screen->setObjectName(s.path);
      auto* frame = new QWidget(screen);
      frame->setGeometry(0, 0, 400, 300);
      int x = 10;
      for (const QString& name : {u"Save"_s, u"Share"_s}) {
        namedControl(frame, u"controls-"_s + name.toLower(), name, QRect(x, 10, 80, 40));
        x += 90;
      }
      return screen;
    }));
    // The same page under a root that takes Tab itself (to drop the keyboard out of a field), first in the
    // Tab order and nameless to a reader.
    routes.push_back(Route::screen(u"/framed"_s, [](const RouteState& s) -> QWidget* {
      auto* screen = new QWidget;
      screen->setObjectName(s.path);
      auto* root = new QWidget(screen);
      root->setObjectName(u"framed-root"_s);
      root->setFocusPolicy(Qt::StrongFocus);
      root->setGeometry(0, 0, 400, 300);
      namedControl(root, u"framed-save"_s, u"Save"_s, QRect(10, 10, 80, 40));
      return screen;
    }));
    routes.push_back(Route::screen(
        u"/sections"_s, [](const RouteState& s) -> QWidget* { return new SectionsScreen(s.path); }));
    // A chat of two controls, and a gate that every page waits behind while `gated`: its one button in a
    // column that goes as the gate is answered, as the announcement's does.
    routes.push_back(Route::screen(u"/chat"_s, [](const RouteState& s) -> QWidget* {
      auto* screen = new QWidget;
      screen->setObjectName(s.path);
      int y = 10;
      for (const QString& name : {u"Messages"_s, u"Composer"_s}) {
        namedControl(screen, u"chat-"_s + name.toLower(), name, QRect(10, y, 200, 40));
        y += 50;
      }
      return screen;
    }));
    routes.push_back(Route::screen(u"/gate"_s, [](const RouteState& s) -> QWidget* {
      auto* screen = new QWidget;
      screen->setObjectName(s.path);
      auto* column = new QWidget(screen);
      column->setObjectName(u"gate-column"_s);
      column->setGeometry(0, 0, 400, 300);
      auto* ok = namedControl(column, u"gate-ok"_s, u"OK"_s, QRect(10, 10, 80, 40));
      markInitialFocus(ok);
      return screen;
    }));
    router = std::make_shared<Router>(
        Router::Options{.routes = std::move(routes),
                        .globalRedirect = [this](const RouteState& s) -> std::optional<QString> {
                          if (gated && s.path != u"/gate"_s) return u"/gate"_s;
                          if (!gated && s.path == u"/gate"_s) return u"/home"_s;
                          return std::nullopt;
                        },
                        .initialLocation = u"/home"_s,
                        .coverLocations = {u"/gate"_s}});
    setWidgetClock(&window, &clock);
    window.resize(400, 300);
    view = new RouterView(router, &window);
    view->resize(400, 300);
    window.show();
  }
  ~RouterViewTest() override {
    delete view;
    clearApplicationTheme();
  }

  QString top() const { return view->topScreen() ? view->topScreen()->objectName() : QString(); }
  PageFrame* frameOf(const QString& path) const {
    QWidget* screen = view->stack()->findChild<QWidget*>(path);
    return screen ? qobject_cast<PageFrame*>(screen->parentWidget()) : nullptr;
  }
  QColor pixelAt(QPoint p) const { return view->grab().toImage().pixelColor(p); }
  void push(const QString& location) { pushes.push_back(router->push(location)); }
  void settle() {
    clock.advance(1s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  foundation::FakeClock clock;
  QWidget window;
  std::shared_ptr<Router> router;
  RouterView* view = nullptr;
  QHash<QString, int> builds;
  std::vector<QCoro::Task<std::any>> pushes;
  bool gated = false;
  FocusNode codeFocus;
};

TEST_F(RouterViewTest, GoPushAndPopShowTheTopPageAndKeepTheScreensOfPagesThatStay) {
  EXPECT_EQ(top(), u"/home"_s);
  push(u"/a"_s);
  EXPECT_EQ(top(), u"/a"_s);
  // The new page slides in over the page below, which stays painted until the new page is in place.
  EXPECT_TRUE(view->stack()->isAnimating());
  clock.advance(150ms);
  EXPECT_TRUE(frameOf(u"/home"_s)->isVisible());
  EXPECT_GT(frameOf(u"/a"_s)->x(), 0);
  settle();
  EXPECT_EQ(frameOf(u"/a"_s)->x(), 0);
  EXPECT_FALSE(frameOf(u"/home"_s)->isVisible()) << "an opaque page in place hides the page below";

  QPointer<QWidget> homeScreen = view->screenFor(router->pages().first().key);
  push(u"/b"_s);
  settle();
  ASSERT_TRUE(router->pop());
  EXPECT_EQ(router->pages().size(), 2);
  // The popped page slides out above the page it uncovers, then goes.
  EXPECT_TRUE(frameOf(u"/b"_s)->isVisible());
  EXPECT_TRUE(frameOf(u"/a"_s)->isVisible());
  settle();
  EXPECT_EQ(frameOf(u"/b"_s), nullptr);
  EXPECT_EQ(top(), u"/a"_s);
  ASSERT_TRUE(router->pop());
  settle();
  EXPECT_EQ(top(), u"/home"_s);
  EXPECT_EQ(view->screenFor(router->pages().first().key), homeScreen.data())
      << "the home page's screen was rebuilt";
  EXPECT_EQ(builds.value(u"/home"_s), 1);
  EXPECT_EQ(builds.value(u"/a"_s), 1);

  router->go(u"/b"_s);
  settle();
  EXPECT_EQ(top(), u"/b"_s);
  EXPECT_TRUE(homeScreen.isNull()) << "a page that left the stack keeps no screen";
  EXPECT_EQ(view->stack()->keys(), QStringList{router->pages().first().key});
}

// While the window holds its paints nothing of the page below was drawn: the new page is there at once, and
// the page it replaced goes without waiting for an entrance.
TEST_F(RouterViewTest, APageShownWhileTheWindowHoldsItsPaintsComesInWithoutAnEntrance) {
  window.setUpdatesEnabled(false);
  router->go(u"/a"_s);
  EXPECT_EQ(top(), u"/a"_s);
  EXPECT_FALSE(view->stack()->isAnimating());
  EXPECT_EQ(frameOf(u"/a"_s)->x(), 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frameOf(u"/home"_s), nullptr);

  window.setUpdatesEnabled(true);
  push(u"/b"_s);
  EXPECT_TRUE(view->stack()->isAnimating()) << "once the window paints again, pages come in as before";
}

TEST_F(RouterViewTest, ASeeThroughFadeLeavesThePageBelowPainted) {
  push(u"/viewer"_s);
  clock.advance(110ms);
  const double halfway = frameOf(u"/viewer"_s)->opacity();
  EXPECT_GT(halfway, 0.5) << "the fade eases out";
  EXPECT_LT(halfway, 1.0);
  settle();
  EXPECT_FALSE(view->stack()->isAnimating());
  EXPECT_TRUE(frameOf(u"/home"_s)->isVisible());
  EXPECT_EQ(pixelAt(QPoint(200, 150)), kHomeColour) << "the page below shows through the transparent barrier";
  EXPECT_EQ(pixelAt(QPoint(5, 5)), kPageColour);

  // Closing runs the reverse fade over 160 ms.
  router->pop();
  clock.advance(150ms);
  ASSERT_NE(frameOf(u"/viewer"_s), nullptr);
  EXPECT_GT(frameOf(u"/viewer"_s)->opacity(), 0.0);
  clock.advance(10ms);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(frameOf(u"/viewer"_s), nullptr);
}

TEST_F(RouterViewTest, TheBarrierColourTintsThePageBelow) {
  push(u"/dimmed"_s);
  settle();
  const QColor tinted = pixelAt(QPoint(200, 150));
  EXPECT_NEAR(tinted.red(), kHomeColour.red() / 2, 2);
  EXPECT_EQ(tinted.blue(), 0);
}

TEST_F(RouterViewTest, AnOpaqueFadeCoversThePageBelowOnceIn) {
  push(u"/contact"_s);
  clock.advance(279ms);
  EXPECT_TRUE(frameOf(u"/home"_s)->isVisible());
  clock.advance(1ms);
  EXPECT_FALSE(frameOf(u"/home"_s)->isVisible());
  EXPECT_EQ(pixelAt(QPoint(200, 150)), kPageColour);
}

TEST_F(RouterViewTest, ShowsTheErrorPageForUnknownLocationsAndScreenlessRoutes) {
  for (const QString& location : {u"/nowhere"_s, u"/broken"_s}) {
    SCOPED_TRACE(location.toStdString());
    router->go(location);
    auto* error = qobject_cast<RouterErrorScreen*>(view->topScreen());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->title(), u"Page not found"_s);
    EXPECT_TRUE(error->message().contains(location));
  }
  auto* goHome = view->topScreen()->findChild<QWidget*>(u"router-error-go-home"_s);
  ASSERT_NE(goHome, nullptr);
  settle();
  QTest::mouseClick(goHome, Qt::LeftButton);
  EXPECT_EQ(router->location(), u"/home"_s);
}

TEST_F(RouterViewTest, TheErrorPageSpeaksTheWindowsLanguage) {
  window.setLocale(QLocale(u"ru"_s));
  router->go(u"/nowhere"_s);
  auto* error = qobject_cast<RouterErrorScreen*>(view->topScreen());
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->title(), u"Страница не найдена"_s);
  window.setLocale(QLocale(u"en"_s));
  EXPECT_EQ(error->title(), u"Page not found"_s);
}

TEST_F(RouterViewTest, OverlaysLieOverEveryPageAndGoWhenRemoved) {
  EXPECT_TRUE(router->rootNavigatorMounted());
  ASSERT_EQ(router->overlayHost(), view);
  auto* top = new QWidget;
  auto* under = new QWidget;
  router->overlayHost()->insertOverlay(top);
  router->overlayHost()->insertOverlay(under, top);
  EXPECT_EQ(view->overlays(), (QList<QWidget*>{under, top}));
  EXPECT_EQ(top->geometry(), view->rect());

  push(u"/a"_s);
  settle();
  // Painting order: the page stack, then the overlays in their order.
  const QObjectList& children = view->children();
  EXPECT_LT(children.indexOf(view->stack()), children.indexOf(under));
  EXPECT_LT(children.indexOf(under), children.indexOf(top));

  QPointer<QWidget> removed = under;
  router->overlayHost()->removeOverlay(under);
  EXPECT_EQ(view->overlays(), QList<QWidget*>{top});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(removed.isNull());

  delete view;
  view = nullptr;
  EXPECT_FALSE(router->rootNavigatorMounted());
}

TEST_F(RouterViewTest, APageThatLeavesFromItsOwnHandlerIsDeletedSafely) {
  push(u"/a"_s);
  settle();
  QWidget* screen = view->topScreen();
  // The page pops itself from one of its own events; the view must not delete it under its feet.
  QObject::connect(screen, &QObject::objectNameChanged, screen, [this] { router->go(u"/b"_s); });
  screen->setObjectName(u"/a-renamed"_s);
  EXPECT_EQ(top(), u"/b"_s);
  settle();
}

// Wherever the router takes the window, the keyboard lands on a control a reader names and the ring shows: a
// new page's first control, not the page's nameless frame nor a root that takes Tab before its controls; a
// page uncovered again gets back what had it.
TEST_F(RouterViewTest, TheKeyboardLandsOnTheTopPagesFirstControlOrWhereItWasOnIt) {
  QApplication::setActiveWindow(&window);
  struct Case {
    const char* what;
    std::function<void()> move;
    const char* lands;
  };
  const Case cases[] = {
      {"a page pushed", [this] { push(u"/controls"_s); }, "controls-save"},
      {"a page over it taken away",
       [this] {
         push(u"/controls"_s);
         settle();
         view->stack()->findChild<QWidget*>(u"controls-share"_s)->setFocus(Qt::TabFocusReason);
         push(u"/b"_s);
         settle();
         EXPECT_TRUE(router->pop());
       },
       "controls-share"},
      // The page below built its controls again while covered (its texts in another language): the keyboard
      // goes to the control of the same name, not to the page's first.
      {"a page over it taken away after the page below was built again",
       [this] {
         push(u"/controls"_s);
         settle();
         auto* screen = view->stack()->findChild<QWidget*>(u"/controls"_s);
         screen->findChild<QWidget*>(u"controls-share"_s)->setFocus(Qt::TabFocusReason);
         push(u"/b"_s);
         settle();
         QWidget* old = screen->findChild<QWidget*>(u"controls-share"_s);
         namedControl(old->parentWidget(), u"controls-share"_s, u"Share"_s, old->geometry());
         delete old;
         EXPECT_TRUE(router->pop());
       },
       "controls-share"},
      // The page below took away the control that had the keyboard while covered (its section replaced): it
      // names where the keyboard goes; as a new page it lands on its first control as any page does.
      {"a page over it taken away after the page below lost what had the keyboard",
       [this] {
         push(u"/sections"_s);
         settle();
         view->stack()->findChild<QWidget*>(u"sections-other"_s)->setFocus(Qt::TabFocusReason);
         push(u"/b"_s);
         settle();
         delete view->stack()->findChild<QWidget*>(u"sections-other"_s);
         EXPECT_TRUE(router->pop());
       },
       "sections-front"},
      {"a page that names where to return, pushed", [this] { push(u"/sections"_s); }, "sections-search"},
      {"the stack replaced", [this] { router->go(u"/controls"_s); }, "controls-save"},
      {"a page whose nameless root takes Tab", [this] { push(u"/framed"_s); }, "framed-save"},
      {"the stack replaced by it", [this] { router->go(u"/framed"_s); }, "framed-save"},
      // A dialog whose action took its opener away leaves the keyboard with the window.
      {"the stack replaced while the window holds the keyboard",
       [this] {
         window.setFocus(Qt::OtherFocusReason);
         router->go(u"/controls"_s);
       },
       "controls-save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    router->go(u"/home"_s);
    settle();
    QTest::keyClick(&window, Qt::Key_Shift);  // the keyboard is what the person uses
    c.move();
    settle();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QString::fromLatin1(c.lands));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(focused);
    EXPECT_FALSE(read->text(QAccessible::Name).isEmpty()) << "a named control";
    EXPECT_TRUE(focused->focusPolicy() & Qt::TabFocus) << "that Tab reaches too";
    EXPECT_TRUE(showsFocusRing(focused)) << "and that shows the ring";
  }
}

// A gate that comes while the member is in a chat (an announcement to acknowledge) takes the keyboard to its
// OK; once it is answered the keyboard is back where the member left it, on the control of the same name when
// the chat built that control again meanwhile, not on the window's first control.
TEST_F(RouterViewTest, AfterAGateIsAnsweredTheKeyboardIsBackWhereTheMemberWas) {
  QApplication::setActiveWindow(&window);
  struct Case {
    const char* what;
    const char* had;
    bool rebuiltMeanwhile;
  };
  const Case cases[] = {
      {"the composer", "chat-composer", false},
      {"the messages", "chat-messages", false},
      {"the messages, built again under the gate", "chat-messages", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gated = false;
    router->go(u"/home"_s);
    push(u"/chat"_s);
    settle();
    QTest::keyClick(&window, Qt::Key_Shift);  // the keyboard is what the person uses
    QPointer<QWidget> chat = view->topScreen();
    ASSERT_EQ(chat->objectName(), u"/chat"_s);
    chat->findChild<QWidget*>(QString::fromLatin1(c.had))->setFocus(Qt::TabFocusReason);

    gated = true;
    router->refresh();
    foundation::drainMicrotasks();
    settle();
    ASSERT_EQ(top(), u"/gate"_s);
    QWidget* ok = view->topScreen()->findChild<QWidget*>(u"gate-ok"_s);
    ASSERT_EQ(QApplication::focusWidget(), ok) << "the gate's OK has the keyboard";
    ASSERT_TRUE(chat) << "the chat stays under the gate";
    if (c.rebuiltMeanwhile) {
      QWidget* old = chat->findChild<QWidget*>(QString::fromLatin1(c.had));
      namedControl(chat, old->objectName(), old->accessibleName(), old->geometry());
      delete old;
    }

    // OK: the gate empties its column before the router leaves it.
    view->topScreen()->findChild<QWidget*>(u"gate-column"_s)->hide();
    gated = false;
    router->refresh();
    foundation::drainMicrotasks();
    settle();
    EXPECT_EQ(top(), u"/chat"_s) << "the chat is back";
    EXPECT_EQ(view->topScreen(), chat.data()) << "as the member left it";
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QString::fromLatin1(c.had)) << "the keyboard is back where it was";
    EXPECT_TRUE(showsFocusRing(focused)) << "with its ring";
  }
}

// A full-screen viewer holds the keyboard while it shows: Tab and Shift+Tab go round its own controls and
// never reach the page behind it, which a reader does not reach either; Escape closes it from any of its
// controls, and the keyboard is back on the control that opened it, or on the control of that name when the
// page behind built it again meanwhile.
TEST_F(RouterViewTest, AFullScreenViewerHoldsTheKeyboardAndGivesItBackToItsOpener) {
  QApplication::setActiveWindow(&window);
  struct Case {
    const char* what;
    bool openerBuiltAgain;
  };
  for (const Case& c :
       {Case{"the opener stays", false}, Case{"the page behind built its opener again", true}}) {
    SCOPED_TRACE(c.what);
    router->go(u"/sections"_s);
    settle();
    QTest::keyClick(&window, Qt::Key_Shift);  // the keyboard is what the person uses
    view->stack()->findChild<QWidget*>(u"sections-other"_s)->setFocus(Qt::TabFocusReason);
    push(u"/photo"_s);
    settle();
    ASSERT_EQ(top(), u"/photo"_s);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"photo-close"_s) << "the viewer's first control";

    QStringList walked;
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
      for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
        walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : u"nothing"_s);
      }
    }
    EXPECT_EQ(walked, (QStringList{u"photo-save"_s, u"photo-share"_s, u"photo-close"_s, u"photo-save"_s,
                                   u"photo-close"_s, u"photo-share"_s, u"photo-save"_s, u"photo-close"_s}))
        << "Tab went round the viewer's controls as " << walked.join(u", "_s).toStdString();
    QStringList read;
    for (const testing::AccessibleNode& node : testing::accessibleTree(&window))
      if (!node.name.isEmpty()) read << node.name;
    EXPECT_TRUE(read.contains(u"Share"_s)) << read.join(u", "_s).toStdString();
    EXPECT_FALSE(read.contains(u"Other"_s) || read.contains(u"Search"_s))
        << "a reader reaches the page behind the viewer: " << read.join(u", "_s).toStdString();

    if (c.openerBuiltAgain) {
      QWidget* old = view->stack()->findChild<QWidget*>(u"sections-other"_s);
      namedControl(old->parentWidget(), u"sections-other"_s, u"Other"_s, old->geometry())->show();
      delete old;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(top(), u"/sections"_s) << "Escape from the viewer's Save closed it";
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), u"sections-other"_s) << "the keyboard is back on what opened the viewer";
    EXPECT_TRUE(focused->isVisible());
  }
}

// The code page as the member signs in: replaced by the next page, it still shows under it while that one
// comes in, and its field asks for the keyboard again (a late autofocus) and is looked for by its name (a
// hand-back); the keyboard stays on the new page's first control all the while, nothing else is focused on
// the way, and nothing is focused once the old page has gone.
TEST_F(RouterViewTest, APageOnItsWayOutNeverTakesTheKeyboardAgain) {
  QApplication::setActiveWindow(&window);
  router->go(u"/code"_s);
  settle();
  QTest::keyClick(&window, Qt::Key_Shift);
  codeFocus.requestFocus();
  ASSERT_TRUE(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == u"code-field"_s);
  QStringList focused;
  const QMetaObject::Connection trail = QObject::connect(
      qApp, &QApplication::focusChanged,
      [&focused](QWidget*, QWidget* now) { focused << (now ? now->objectName() : u"(nothing)"_s); });
  router->go(u"/controls"_s);
  clock.advance(100ms);
  ASSERT_NE(frameOf(u"/code"_s), nullptr) << "the code page still shows under the one coming in";
  codeFocus.requestFocus();
  EXPECT_EQ(focusTargetNamed(&window, u"code-field"_s), nullptr) << "a hand-back by name finds the field";
  settle();
  QObject::disconnect(trail);
  EXPECT_EQ(frameOf(u"/code"_s), nullptr);
  EXPECT_EQ(focused, QStringList{u"controls-save"_s})
      << "the keyboard went " << focused.join(u" → "_s).toStdString();
}

// A page under the top leaves while the top stays (the chat under a viewer closed from elsewhere) while the
// keyboard is on it: a control of the covered page took it itself (a late autofocus, a field built again) under
// a see-through viewer, or under a page still sliding in. The keyboard goes to the top page's home (its second
// control here), not to whatever the window's focus chain finds next as the page hides (the top's first).
TEST(PageStackKeyboardTest, TheKeyboardOfAPageRemovedUnderAnUnchangedTopGoesToTheTop) {
  setApplicationTheme(HalvorenTheme::light());
  foundation::FakeClock clock;
  struct Case {
    const char* what;
    foundation::PageTransition top;
    bool settled;  // the top is in place before the page under it takes the keyboard
    const char* lands;
  };
  const Case cases[] = {
      {"under a see-through viewer", AppTransitionPage::viewerFade(), true, "top-save"},
      {"under a page still sliding in", foundation::PageTransition{}, false, "top-save"},
  };
  const auto page = [](const QString& key, foundation::PageTransition transition, const QString& prefix) {
    return StackPage{key, std::move(transition), [prefix] {
                       auto* screen = new QWidget;
                       screen->setObjectName(prefix);
                       int x = 10;
                       for (const QString& name : {u"Close"_s, u"Save"_s}) {
                         namedControl(screen, prefix + u'-' + name.toLower(), name, QRect(x, 200, 80, 40));
                         x += 90;
                       }
                       markInitialFocus(screen->findChild<QWidget*>(prefix + u"-save"_s));
                       return screen;
                     }};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    setWidgetClock(&window, &clock);
    window.resize(400, 300);
    auto* stack = new PageStackView(&window);
    stack->resize(400, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_Shift);  // the keyboard is what the person uses
    const StackPage home = page(u"home"_s, {}, u"home"_s);
    const StackPage chat = page(u"chat"_s, {}, u"chat"_s);
    const StackPage top = page(u"top"_s, c.top, u"top"_s);
    stack->setPages({home, chat}, false);
    stack->setPages({home, chat, top});
    if (c.settled) clock.advance(1s);
    ASSERT_EQ(QApplication::focusWidget(), stack->findChild<QWidget*>(u"top-save"_s)) << "the top has it";
    QWidget* taker = stack->findChild<QWidget*>(u"chat-save"_s);
    ASSERT_TRUE(taker->isVisible()) << "the page under the top shows through it";
    taker->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), taker);
    QStringList went;
    const QMetaObject::Connection trail = QObject::connect(
        qApp, &QApplication::focusChanged,
        [&went](QWidget*, QWidget* now) { went << (now ? now->objectName() : u"(nothing)"_s); });

    stack->setPages({home, top});
    clock.advance(1s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QObject::disconnect(trail);
    ASSERT_EQ(stack->findChild<QWidget*>(u"chat"_s), nullptr) << "the page under the top is gone";
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(focused ? focused->objectName() : u"(nothing)"_s, QString::fromLatin1(c.lands))
        << "the keyboard went " << went.join(u" → "_s).toStdString();
    EXPECT_EQ(went, QStringList{QString::fromLatin1(c.lands)})
        << "on the way the keyboard went " << went.join(u" → "_s).toStdString();
  }
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
