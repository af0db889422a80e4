#include "app/features/home/presentation/home_nav_rail.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/features/home/presentation/home_module_visuals.h"
#include "app/l10n/home_strings.h"
#include "app/l10n/locale_resolution.h"
#include "foundation/async/fake_clock.h"
#include "foundation/testing/painted_texts.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/tab_walk.h"

#include <QtCore/QSet>
#include <QtGui/QFontMetricsF>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <QtGui/QAccessible>
#include <QtGui/QEnterEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

// Where an item's label may be painted: clear of its sides by the inset, below its icon, above its bottom.
constexpr double kRailLabelInset = 4;
constexpr double kRailLabelTop = 6 + 26;
constexpr double kRailLabelBottom = 4;
// The space between one line of a label and the next.
constexpr double kRailLabelLineGap = 2;

// Three places, a caption and ten modules: taller than the rail of a 1280 x 720 window.
const QStringList kModules{u"settings"_s, u"worship"_s, u"smallGroups"_s, u"ministries"_s, u"membership"_s,
                           u"idea"_s,     u"forms"_s,   u"calendar"_s,    u"events"_s,     u"tasks"_s};

struct RailState {
  QString selected = u"chats"_s;
  QHash<QString, int> counts;
  QSet<QString> loading;  // the items whose count's first load is not done yet
};

class HomeNavRailTest : public ::testing::Test {
 protected:
  HomeNavRailTest() {
    loadAppFonts();
    setApplicationTheme(HalvorenTheme::light());
    rail_ = std::make_unique<HomeNavRail>();
  }
  ~HomeNavRailTest() override {
    rail_.reset();
    clearApplicationTheme();
  }

  void show(int height) {
    rail_->resize(HomeNavRail::kWidth, height);
    rail_->show();
    foundation::testing::settleUi();
  }
  void render(const RailState& state, bool settle = true) {
    auto make = [&](const QString& name) {
      HomeNavRailItem item;
      item.key = u"home-rail-"_s + name;
      item.icon = HomeGlyphs::chats;
      item.label = name;
      item.selected = state.selected == name;
      item.count = state.counts.value(name);
      item.countIsUnread = name == u"chats"_s;  // the others count what their module lists
      item.countLoaded = !state.loading.contains(name);
      item.onTap = [this, name] { taps_ << name; };
      return item;
    };
    HomeNavRailSection places;
    for (const QString& name : {u"church"_s, u"contacts"_s, u"chats"_s}) places.items << make(name);
    HomeNavRailSection modules;
    modules.caption = u"More"_s;
    modules.captionIcon = HomeGlyphs::more;
    for (const QString& name : kModules) modules.items << make(name);
    rail_->setSections({places, modules});
    if (settle) foundation::testing::settleUi();
  }

  QScrollBar* listBar() const { return rail_->scrollArea()->verticalScrollBar(); }
  QWidget* overlay(const QString& name) const { return rail_->findChild<QWidget*>(name); }
  bool fadeShown(const QString& edge) const {
    QWidget* fade = overlay(u"home-rail-fade-"_s + edge);
    return fade && fade->isVisible();
  }
  // Whether the item shows whole in the list, under no fade.
  bool inClearView(const QString& name) const {
    HomeNavRailDestination* item = rail_->destination(u"home-rail-"_s + name);
    if (!item) return false;
    QWidget* viewport = rail_->scrollArea()->viewport();
    const QRect box(item->mapTo(rail_.get(), QPoint(0, 0)), item->size());
    if (!QRect(viewport->mapTo(rail_.get(), QPoint(0, 0)), viewport->size()).contains(box)) return false;
    for (const QString& edge : {u"top"_s, u"bottom"_s}) {
      if (fadeShown(edge) && overlay(u"home-rail-fade-"_s + edge)->geometry().intersects(box)) return false;
    }
    return true;
  }
  void hover(bool in) {
    if (in) {
      QEnterEvent enter(QPointF(40, 40), QPointF(40, 40), rail_->mapToGlobal(QPointF(40, 40)));
      QCoreApplication::sendEvent(rail_.get(), &enter);
    } else {
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(rail_.get(), &leave);
    }
  }

  // The fixture owns the rail: a rail placed in a window leaves it before the window goes.
  struct InWindow {
    HomeNavRail* rail;
    ~InWindow() { rail->setParent(nullptr); }
  };
  // The rail in a row of `window` between buttons keyed "before" and "after", the window shown and active.
  [[nodiscard]] std::unique_ptr<InWindow> placeInWindow(QWidget& window) {
    auto* row = new QHBoxLayout(&window);
    const auto button = [&](const QString& key) {
      auto* b = new QPushButton(key, &window);
      b->setObjectName(key);
      row->addWidget(b);
    };
    button(u"before"_s);
    rail_->setParent(&window);
    auto placed = std::make_unique<InWindow>(InWindow{rail_.get()});
    rail_->setFixedSize(HomeNavRail::kWidth, 720);
    row->addWidget(rail_.get());
    button(u"after"_s);
    window.show();
    QApplication::setActiveWindow(&window);
    return placed;
  }

  std::unique_ptr<HomeNavRail> rail_;
  QStringList taps_;
};

// A destination's label is wrapped once for its size and paint, and anew when it changes: a label of three
// lines makes it taller, and the short one it gets back paints as it did.
TEST_F(HomeNavRailTest, ADestinationWrapsItsLabelAnewWhenTheLabelChanges) {
  auto itemLabelled = [](const QString& label) {
    HomeNavRailItem item;
    item.key = u"home-rail-groups"_s;
    item.icon = 0xE3B4;
    item.label = label;
    return item;
  };
  HomeNavRailDestination destination(itemLabelled(u"Groups"_s));
  destination.resize(destination.sizeHint());
  const int shortHeight = destination.sizeHint().height();
  auto painted = [&destination] {
    foundation::testing::PaintedTexts texts(destination.size());
    destination.render(&texts);
    return texts.texts();
  };
  EXPECT_TRUE(painted().contains(u"Groups"_s));
  destination.setItem(itemLabelled(u"Small groups and their many leaders"_s));
  EXPECT_GT(destination.sizeHint().height(), shortHeight);
  destination.setItem(itemLabelled(u"Groups"_s));
  EXPECT_EQ(destination.sizeHint().height(), shortHeight);
  const QStringList shown = painted();
  EXPECT_TRUE(shown.contains(u"Groups"_s));
  EXPECT_FALSE(shown.join(u' ').contains(u"leaders"_s));
}

TEST_F(HomeNavRailTest, AFadeMarksOnlyTheEdgesWhereItemsAreCutOff) {
  show(420);
  render({});
  ASSERT_GT(listBar()->maximum(), 0) << "the list is taller than the rail";
  struct Case {
    const char* where;
    int value;
    bool top;
    bool bottom;
  };
  const Case cases[] = {
      {"at the top", 0, false, true},
      {"in the middle", listBar()->maximum() / 2, true, true},
      {"at the end", listBar()->maximum(), true, false},
  };
  for (const Case& c : cases) {
    listBar()->setValue(c.value);
    EXPECT_EQ(fadeShown(u"top"_s), c.top) << c.where;
    EXPECT_EQ(fadeShown(u"bottom"_s), c.bottom) << c.where;
  }

  // Tall enough for every item: nothing is cut off.
  show(2000);
  EXPECT_EQ(listBar()->maximum(), 0);
  EXPECT_FALSE(fadeShown(u"top"_s));
  EXPECT_FALSE(fadeShown(u"bottom"_s));
}

TEST_F(HomeNavRailTest, TheBarShowsWhileThePointerIsOverAListThatScrollsAndMovesIt) {
  show(420);
  render({});
  auto* bar = qobject_cast<QScrollBar*>(overlay(u"home-rail-scroll-bar"_s));
  ASSERT_TRUE(bar);
  hover(false);  // wherever the platform's pointer started
  EXPECT_FALSE(bar->isVisible()) << "not until the pointer is over the rail";
  hover(true);
  ASSERT_TRUE(bar->isVisible());
  EXPECT_LE(bar->width(), 10) << "a thin bar";
  EXPECT_EQ(bar->geometry().right(), rail_->scrollArea()->geometry().right()) << "at the list's edge";
  EXPECT_EQ(bar->maximum(), listBar()->maximum());

  // Moving the thumb moves the list, and the wheel's movement shows on the thumb.
  bar->setValue(bar->maximum());
  EXPECT_EQ(listBar()->value(), listBar()->maximum());
  EXPECT_TRUE(inClearView(u"tasks"_s));
  listBar()->setValue(0);
  EXPECT_EQ(bar->value(), 0);

  hover(false);
  EXPECT_FALSE(bar->isVisible());

  show(2000);  // nothing to scroll: no bar
  hover(true);
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(HomeNavRailTest, ANewSelectionOrANewCountBringsItsItemIntoView) {
  show(420);
  struct Step {
    const char* what;
    RailState state;
    const char* inView;  // none: the list stays where it was
  };
  const Step steps[] = {
      {"the first sections show the selected item", {}, "chats"},
      {"a module far down is selected", {.selected = u"tasks"_s}, "tasks"},
      {"a count appears far up", {.selected = u"tasks"_s, .counts = {{u"contacts"_s, 2}}}, "contacts"},
      {"the count changes but was there before",
       {.selected = u"tasks"_s, .counts = {{u"contacts"_s, 5}}},
       nullptr},
      {"a count appears far down",
       {.selected = u"tasks"_s, .counts = {{u"contacts"_s, 5}, {u"tasks"_s, 1}}},
       "tasks"},
      {"a count appears while the selection moves: the selection wins",
       {.selected = u"church"_s, .counts = {{u"contacts"_s, 5}, {u"tasks"_s, 1}, {u"events"_s, 4}}},
       "church"},
  };
  for (const Step& step : steps) {
    const int before = listBar()->value();
    render(step.state);
    if (step.inView) {
      EXPECT_TRUE(inClearView(QString::fromLatin1(step.inView))) << step.what;
    } else {
      EXPECT_EQ(listBar()->value(), before) << step.what;
    }
  }
  // Sections in a burst, each rebuilding the items before the first is laid out: the selection still shows,
  // and a count that comes with a later one does not take its place.
  render({.selected = u"chats"_s}, false);
  render({.selected = u"tasks"_s}, false);
  render({.selected = u"tasks"_s, .counts = {{u"church"_s, 1}}}, false);
  render({.selected = u"tasks"_s, .counts = {{u"church"_s, 1}}});
  EXPECT_TRUE(inClearView(u"tasks"_s));

  // The user's own scrolling is left alone by a rebuild that brings nothing new.
  listBar()->setValue(listBar()->maximum() / 2);
  const int scrolled = listBar()->value();
  render({.selected = u"tasks"_s, .counts = {{u"church"_s, 3}}});
  EXPECT_EQ(listBar()->value(), scrolled);
}

TEST_F(HomeNavRailTest, DraggingTheListScrollsItAndTapsNothing) {
  show(420);
  render({});
  HomeNavRailDestination* item = rail_->destination(u"home-rail-settings"_s);
  ASSERT_TRUE(item);
  // The pointer's events, where it is on the screen: the item moves under it as the list scrolls.
  const auto at = [item](QPoint screen) { return item->mapFromGlobal(screen); };
  const QPoint start = item->mapToGlobal(item->rect().center());

  // A press and release in place taps.
  QTest::mousePress(item, Qt::LeftButton, {}, at(start));
  QTest::mouseRelease(item, Qt::LeftButton, {}, at(start));
  EXPECT_EQ(taps_, QStringList{u"settings"_s});

  // Pulled up by 60: the list follows the pointer, the item is not tapped and is not left pressed.
  taps_.clear();
  QTest::mousePress(item, Qt::LeftButton, {}, at(start));
  for (int dy = 10; dy <= 60; dy += 10) QTest::mouseMove(item, at(start - QPoint(0, dy)));
  EXPECT_EQ(listBar()->value(), 60);
  EXPECT_FALSE(item->isPressedDown());
  QTest::mouseRelease(item, Qt::LeftButton, {}, at(start - QPoint(0, 60)));
  EXPECT_TRUE(taps_.isEmpty());

  // Pushed down past the top: the list stops there.
  QTest::mousePress(item, Qt::LeftButton, {}, at(start));
  QTest::mouseMove(item, at(start + QPoint(0, 40)));
  QTest::mouseMove(item, at(start + QPoint(0, 200)));
  QTest::mouseRelease(item, Qt::LeftButton, {}, at(start + QPoint(0, 200)));
  EXPECT_EQ(listBar()->value(), 0);
  EXPECT_TRUE(taps_.isEmpty());
}

TEST_F(HomeNavRailTest, APressOutlivesNewCountsAndSelectionsButNotANewSetOfItems) {
  show(720);
  render({});
  HomeNavRailDestination* church = rail_->destination(u"home-rail-church"_s);
  ASSERT_TRUE(church);
  const QPoint centre = church->rect().center();

  // Counts and the selection change between the press and its release: the same widget shows them and taps.
  QTest::mousePress(church, Qt::LeftButton, {}, centre);
  render({.selected = u"chats"_s, .counts = {{u"chats"_s, 3}}}, false);
  render({.selected = u"contacts"_s, .counts = {{u"chats"_s, 4}}}, false);
  ASSERT_EQ(rail_->destination(u"home-rail-church"_s), church);
  EXPECT_EQ(rail_->destination(u"home-rail-chats"_s)->item().count, 4);
  EXPECT_TRUE(rail_->destination(u"home-rail-contacts"_s)->item().selected);
  EXPECT_FALSE(rail_->destination(u"home-rail-chats"_s)->item().selected);
  QTest::mouseRelease(church, Qt::LeftButton, {}, centre);
  EXPECT_EQ(taps_, QStringList{u"church"_s});

  // Another set of items builds new widgets, each tapping its own item.
  HomeNavRailSection only;
  HomeNavRailItem item;
  item.key = u"home-rail-church"_s;
  item.label = u"Church"_s;
  item.onTap = [this] { taps_ << u"new church"_s; };
  only.items << item;
  rail_->setSections({only});
  foundation::testing::settleUi();
  HomeNavRailDestination* rebuilt = rail_->destination(u"home-rail-church"_s);
  ASSERT_TRUE(rebuilt);
  EXPECT_FALSE(rail_->destination(u"home-rail-chats"_s));
  rebuilt->tap();
  EXPECT_EQ(taps_, (QStringList{u"church"_s, u"new church"_s}));
}

}  // namespace
}  // namespace halvoren

namespace halvoren {
namespace {

// A reader hears each item's label with the count on its badge and which one is selected.
TEST_F(HomeNavRailTest, AnItemIsReadWithItsCountAndWhetherItIsSelected) {
  render({u"contacts"_s, {{u"chats"_s, 3}, {u"tasks"_s, 1}}});
  show(720);
  const struct {
    QString item;
    QString name;
    bool selected;
  } cases[] = {{u"church"_s, u"church"_s, false},
               {u"contacts"_s, u"contacts"_s, true},
               {u"chats"_s, u"chats, 3 unread"_s, false},
               {u"tasks"_s, u"tasks, 1"_s, false}};
  for (const auto& c : cases) {
    QAccessibleInterface* item =
        QAccessible::queryAccessibleInterface(rail_->destination(u"home-rail-"_s + c.item));
    ASSERT_NE(item, nullptr) << c.item.toStdString();
    EXPECT_EQ(item->role(), QAccessible::PageTab) << c.item.toStdString();
    EXPECT_EQ(item->text(QAccessible::Name), c.name) << c.item.toStdString();
    EXPECT_EQ(item->state().selected, c.selected) << c.item.toStdString();
  }
  render({u"contacts"_s, {{u"chats"_s, 12}}});
  EXPECT_EQ(QAccessible::queryAccessibleInterface(rail_->destination(u"home-rail-chats"_s))
                ->text(QAccessible::Name),
            u"chats, 12 unread"_s)
      << "a new count is read at once";
}

// A count that rises is said once as its item reads, wherever the keyboard is; a burst of counts is said once
// with its last; a count that falls or stays, the rail as it opens, and the item the keyboard is on (heard by
// its own new name) say nothing.
TEST_F(HomeNavRailTest, ARisingCountIsSaidOnceWithoutMovingTheKeyboard) {
  render({u"church"_s, {{u"chats"_s, 2}}});
  show(720);
  struct Step {
    const char* what;
    QList<QHash<QString, int>> burst;  // the counts set in one turn, in order
    bool onChats = false;              // the keyboard on the chats item
    QStringList said;
  };
  const QList<Step> steps{
      {"one more unread", {{{u"chats"_s, 3}}}, false, {u"chats, 3 unread"_s}},
      {"the same count set again", {{{u"chats"_s, 3}}}, false, {}},
      {"a burst, said with its last count",
       {{{u"chats"_s, 4}}, {{u"chats"_s, 5}}, {{u"chats"_s, 6}}},
       false,
       {u"chats, 6 unread"_s}},
      {"a count that falls", {{{u"chats"_s, 1}}}, false, {}},
      {"two items rising together",
       {{{u"chats"_s, 2}, {u"tasks"_s, 1}}},
       false,
       {u"chats, 2 unread. tasks, 1"_s}},
      {"the item the keyboard is on", {{{u"chats"_s, 3}, {u"tasks"_s, 1}}}, true, {}},
  };
  QWidget* chats = rail_->destination(u"home-rail-chats"_s);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.onChats) {
      QApplication::setActiveWindow(rail_.get());
      chats->setFocus();
      foundation::testing::settleUi();
    }
    testing::AccessibleEventRecorder heard;
    for (const QHash<QString, int>& counts : step.burst) render({u"church"_s, counts}, false);
    foundation::testing::settleUi();
    EXPECT_EQ(heard.names(QAccessible::Alert), step.said);
    EXPECT_EQ(heard.names(QAccessible::Focus), QStringList()) << "the keyboard stays where it was";
    if (step.onChats) {
      EXPECT_EQ(heard.count(QAccessible::NameChanged, chats), 1) << "the focused item is renamed once";
    }
  }
}

// Each item's count is its first load, not news, until its source says that load is done (from nothing to the
// stored count, then the first sync's), however late that lands and whatever the member did meanwhile; a rise
// after it is said once, even while another item's source is still loading. Time on screen changes nothing.
TEST_F(HomeNavRailTest, ACountIsSaidOnlyAfterItsOwnFirstLoad) {
  foundation::FakeClock clock;
  setWidgetClock(rail_.get(), &clock);
  using std::chrono::milliseconds;
  const QSet<QString> both{u"chats"_s, u"tasks"_s};
  const QSet<QString> tasks{u"tasks"_s};
  struct Step {
    const char* what;
    milliseconds after;  // since the step before
    QHash<QString, int> counts;
    QSet<QString> loading;
    QStringList said;
    bool keyFirst = false;  // the member presses a key before the counts come
  };
  const QList<Step> steps{
      {"the stored counts, as the rail shows",
       milliseconds(150),
       {{u"chats"_s, 4}, {u"tasks"_s, 1}},
       both,
       {}},
      {"a key, then more stored rows", milliseconds(300), {{u"chats"_s, 5}, {u"tasks"_s, 1}}, both, {}, true},
      {"the chats' first sync, landing late",
       milliseconds(1650),
       {{u"chats"_s, 6}, {u"tasks"_s, 1}},
       tasks,
       {}},
      {"a message after it",
       milliseconds(500),
       {{u"chats"_s, 7}, {u"tasks"_s, 1}},
       tasks,
       {u"chats, 7 unread"_s}},
      {"the same counts again", milliseconds(100), {{u"chats"_s, 7}, {u"tasks"_s, 1}}, tasks, {}},
      {"the tasks still loading", milliseconds(100), {{u"chats"_s, 7}, {u"tasks"_s, 3}}, tasks, {}},
      {"a message while the tasks still load",
       milliseconds(100),
       {{u"chats"_s, 8}, {u"tasks"_s, 3}},
       tasks,
       {u"chats, 8 unread"_s}},
      {"the tasks' first sync, ten seconds on",
       milliseconds(10000),
       {{u"chats"_s, 8}, {u"tasks"_s, 5}},
       {},
       {}},
      {"a task after it", milliseconds(100), {{u"chats"_s, 8}, {u"tasks"_s, 6}}, {}, {u"tasks, 6"_s}},
  };
  render({u"church"_s, {}, both});  // the shell's first sections: nothing counted yet
  show(720);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    clock.advance(step.after);
    if (step.keyFirst) QTest::keyClick(rail_.get(), Qt::Key_Tab);
    testing::AccessibleEventRecorder heard;
    render({u"church"_s, step.counts, step.loading});
    EXPECT_EQ(heard.names(QAccessible::Alert), step.said);
  }
}

// Counts the paint events of the rail's items by name.
class ItemPaints : public QObject {
 public:
  QStringList painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted << watched->objectName().mid(10);  // "home-rail-" off
    return false;
  }
};

// The rail is set anew whenever any of its inputs changes (a chat's badge at each message of a busy chat):
// only an item that looks different paints again.
TEST_F(HomeNavRailTest, SetAgainOnlyTheItemThatChangedPaints) {
  render({u"chats"_s, {{u"chats"_s, 3}}});
  show(720);
  ItemPaints paints;
  for (const QString& name : {u"church"_s, u"contacts"_s, u"chats"_s, u"tasks"_s})
    rail_->destination(u"home-rail-"_s + name)->installEventFilter(&paints);
  foundation::testing::settleUi();
  paints.painted.clear();

  render({u"chats"_s, {{u"chats"_s, 3}}});
  EXPECT_EQ(paints.painted, QStringList()) << "nothing changed";
  render({u"chats"_s, {{u"chats"_s, 4}}});
  EXPECT_EQ(paints.painted, QStringList{u"chats"_s}) << "a new count";
  paints.painted.clear();
  render({u"contacts"_s, {{u"chats"_s, 4}}});
  paints.painted.sort();
  EXPECT_EQ(paints.painted, (QStringList{u"chats"_s, u"contacts"_s})) << "a new selection";
}

// Up and Down walk the items, from one section into the next, and the list does not scroll under them.
TEST_F(HomeNavRailTest, UpAndDownMoveBetweenTheItemsInsteadOfScrolling) {
  render({});
  show(720);
  QApplication::setActiveWindow(rail_.get());
  rail_->destination(u"home-rail-contacts"_s)->setFocus();
  const int scrolled = listBar()->value();
  const struct {
    Qt::Key key;
    QString then;
  } steps[] = {{Qt::Key_Down, u"chats"_s},  {Qt::Key_Down, u"settings"_s}, {Qt::Key_Up, u"chats"_s},
               {Qt::Key_Up, u"contacts"_s}, {Qt::Key_Up, u"church"_s},     {Qt::Key_Up, u"church"_s}};
  for (const auto& step : steps) {
    QTest::keyClick(QApplication::focusWidget(), step.key);
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(focused ? focused->objectName() : QString(), u"home-rail-"_s + step.then)
        << "after key " << step.key;
  }
  EXPECT_EQ(listBar()->value(), scrolled) << "the keys moved the focus, not the list";
}

// The rail is one Tab stop, as a bar of tabs is: Tab comes into it at its selected item and goes past all the
// others, Shift+Tab comes back to the item the keyboard last moved to, and a new selection moves the stop only
// while the keyboard is elsewhere.
TEST_F(HomeNavRailTest, TheRailIsOneTabStopAtTheItemTheKeyboardIsOn) {
  render({});
  QWidget window;
  const auto placed = placeInWindow(window);
  auto* before = window.findChild<QPushButton*>(u"before"_s);
  foundation::testing::settleUi();
  const auto focusedKey = [] {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : u"(nothing)"_s;
  };
  const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  };
  before->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Tab);
  EXPECT_EQ(focusedKey(), u"home-rail-chats"_s) << "Tab comes into the rail at its selected item";
  press(Qt::Key_Down);
  ASSERT_EQ(focusedKey(), u"home-rail-settings"_s);
  press(Qt::Key_Tab);
  EXPECT_EQ(focusedKey(), u"after"_s) << "one Tab goes past every other item";
  press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(focusedKey(), u"home-rail-settings"_s) << "Shift+Tab comes back where the keyboard was";
  render({u"tasks"_s});
  EXPECT_EQ(focusedKey(), u"home-rail-settings"_s) << "a new selection leaves the keyboard where it is";
  press(Qt::Key_Tab);
  press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(focusedKey(), u"home-rail-settings"_s) << "and the stop with it";
  press(Qt::Key_Tab);
  render({u"contacts"_s});
  press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(focusedKey(), u"home-rail-contacts"_s) << "away from the rail, its stop follows the selection";
}

// Items made again after the controls beside the rail (the modules come in once the first screen is built)
// keep the rail's place in the Tab order, where they are drawn: the first Tab from the control before the
// rail reaches the section shown, the next one the search under the sections, and only then the screen
// beside the rail.
TEST_F(HomeNavRailTest, ItemsMadeAgainKeepTheRailsPlaceInTheTabOrder) {
  rail_->setOnSearch([] {}, u"Search"_s);
  render({});
  QWidget window;
  const auto placed = placeInWindow(window);
  HomeNavRail* rail = rail_.get();
  // Fewer modules now: every item is made again, after the controls beside the rail.
  HomeNavRailSection places;
  for (const QString& name : {u"church"_s, u"chats"_s}) {
    HomeNavRailItem item;
    item.key = u"home-rail-"_s + name;
    item.icon = HomeGlyphs::chats;
    item.label = name;
    item.selected = name == u"chats"_s;
    item.onTap = [] {};
    places.items << item;
  }
  rail->setSections({places});
  foundation::testing::settleUi();
  QWidget* before = window.findChild<QWidget*>(u"before"_s);
  ASSERT_NE(before, nullptr);
  const QStringList walked = foundation::testing::tabWalk(before);
  EXPECT_EQ(walked.mid(0, 3), (QStringList{u"home-rail-chats"_s, u"home-rail-search"_s, u"after"_s}))
      << walked.join(u", "_s).toStdString();
}

// Every label the rail shows, in both languages, at the smallest and the largest text scale, selected (bold) or
// not: painted in whole words, broken only between them ("Малые" over "группы", never "Мероприяти" cut at the
// item's edge or an ellipsis), every line inside the item's text room and below the icon, a clear gap between
// two lines and the last one above the item's bottom edge.
TEST_F(HomeNavRailTest, EveryLabelShowsInWholeWordsInsideItsItem) {
  for (const double scale : {1.0, 1.3}) {
    HalvorenTheme theme = HalvorenTheme::light();
    theme.textScale = scale;
    setApplicationTheme(theme);
    for (const QString& language : {u"en"_s, u"ru"_s}) {
      const HomeStrings texts(lookupAppLocalizations(language));
      QStringList labels{texts.homeRailChurch(), texts.homeRailContacts(), texts.homeRailChats()};
      for (ModuleId id : allModuleIds()) labels << moduleLabel(id, texts);
      for (const QString& label : std::as_const(labels)) {
        for (const bool selected : {false, true}) {
          SCOPED_TRACE((language + u" at "_s + QString::number(scale) + u": "_s + label +
                        (selected ? u", selected"_s : QString()))
                           .toStdString());
          HomeNavRailItem item;
          item.key = u"home-rail-item"_s;
          item.icon = HomeGlyphs::chats;
          item.label = label;
          item.selected = selected;
          HomeNavRailDestination destination(item);
          destination.resize(destination.sizeHint());
          foundation::testing::PaintedTexts painted(destination.size());
          destination.render(&painted);

          QStringList lines;
          std::optional<double> previousBottom;
          for (const foundation::testing::PaintedTexts::Run& run : painted.runs()) {
            const bool glyph = std::all_of(run.text.cbegin(), run.text.cend(), [](QChar c) {
              return c.category() == QChar::Other_PrivateUse || c.category() == QChar::Other_Surrogate;
            });
            if (glyph) continue;  // the icon, drawn from the icon font
            lines << run.text;
            const QFontMetricsF metrics(run.font);
            const double left = run.position.x();
            const double right = left + metrics.horizontalAdvance(run.text);
            const double top = run.position.y() - metrics.ascent();
            const double bottom = run.position.y() + metrics.descent();
            EXPECT_TRUE(left >= kRailLabelInset - 0.5 && right <= destination.width() - kRailLabelInset + 0.5)
                << "\"" << run.text.toStdString() << "\" runs from " << left << " to " << right
                << " px, past the text room of an item " << destination.width() << " px wide";
            EXPECT_GE(top, kRailLabelTop - 0.5)
                << "\"" << run.text.toStdString() << "\" reaches into the icon";
            EXPECT_LE(bottom, destination.height() - kRailLabelBottom + 0.5)
                << "\"" << run.text.toStdString() << "\" ends " << bottom << " px down an item "
                << destination.height() << " px tall";
            if (previousBottom) {
              EXPECT_GE(top - *previousBottom, kRailLabelLineGap - 0.5)
                  << "\"" << run.text.toStdString()
                  << "\" is pressed against the line above it: " << top - *previousBottom
                  << " px between them";
            }
            previousBottom = bottom;
          }
          EXPECT_EQ(lines.join(u' '), label.simplified())
              << "the label is not shown in whole words; its lines: \""
              << lines.join(u"\" | \""_s).toStdString() << "\"";
        }
      }
    }
  }
}

// By keyboard: Down into the modules hears the painted caption "More" on their first item, and Return on an
// item hears the section it opened (the keyboard stays on the item); a selection made elsewhere says nothing.
TEST_F(HomeNavRailTest, ReturnSaysTheSectionItOpenedAndTheFirstItemUnderACaptionSaysIt) {
  render({});
  QWidget window;
  const auto placed = placeInWindow(window);
  foundation::testing::settleUi();
  const auto description = [this](const QString& name) {
    return QAccessible::queryAccessibleInterface(rail_->destination(u"home-rail-"_s + name))
        ->text(QAccessible::Description);
  };
  EXPECT_EQ(description(u"settings"_s), u"More"_s) << "the first item under the caption";
  EXPECT_EQ(description(u"worship"_s), QString());
  EXPECT_EQ(description(u"church"_s), QString()) << "no caption above the places";

  rail_->destination(u"home-rail-chats"_s)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QWidget* settings = QApplication::focusWidget();
  ASSERT_EQ(settings, rail_->destination(u"home-rail-settings"_s));
  testing::AccessibleEventRecorder heard;
  QTest::keyClick(settings, Qt::Key_Return);
  ASSERT_EQ(taps_, QStringList{u"settings"_s});
  render({.selected = u"settings"_s});  // the shell opens the section
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList{u"settings"_s});
  EXPECT_EQ(QApplication::focusWidget(), settings) << "the keyboard stays on the item";

  heard.clear();
  render({.selected = u"tasks"_s});
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList()) << "a section opened away from the keyboard";
}

}  // namespace
}  // namespace halvoren
