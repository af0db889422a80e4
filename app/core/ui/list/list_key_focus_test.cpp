// The row keyboard every list shares: which row Up, Down, Home and End reach (past the rows that take no
// focus, on a list shown top down or reversed), what Return and the menu keys run, and which keys it leaves to
// the screen because they are held with a modifier.
#include "app/core/ui/list/list_key_focus.h"

#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// Ten rows of 40 px, "r0" … "r9"; every third one ("r0", "r3", "r6", "r9") a heading that takes no focus.
class Rows : public ListRowModel {
 public:
  int rowCount() const override { return 10; }
  QString rowKey(int index) const override { return u"r"_s + QString::number(index); }
  std::optional<int> indexOfKey(const QString& key) const override {
    bool ok = false;
    const int index = key.mid(1).toInt(&ok);
    if (!ok || index < 0 || index >= rowCount()) return std::nullopt;
    return index;
  }
  std::optional<double> uniformRowHeight() const override { return 40; }
  double measure(int, double, const QWidget*) const override { return 40; }
  void paint(int, QPainter&, const ListRowPaint&) const override {}
  static bool heading(int index) { return index % 3 == 0; }
  bool isAccessibleHeading(int index) const override { return heading(index); }
};

struct Press {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

TEST(ListKeyFocusTest, TheKeysWalkTheRowsThatTakeTheFocusAndRunTheirActions) {
  struct Case {
    const char* what;
    bool reversed;
    QList<Press> keys;
    QString row;
    QStringList ran;
  };
  const QList<Case> cases{
      {"Down starts at the first row that takes it", false, {{Qt::Key_Down}}, u"r1"_s, {}},
      {"Down passes the headings", false, {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Down}}, u"r4"_s, {}},
      {"Up starts at the last", false, {{Qt::Key_Up}}, u"r8"_s, {}},
      {"Down stops at the last", false, QList<Press>(9, Press{Qt::Key_Down}), u"r8"_s, {}},
      {"End and Home go to the last and the first", false, {{Qt::Key_End}}, u"r8"_s, {}},
      {"Home from the middle", false, {{Qt::Key_End}, {Qt::Key_Up}, {Qt::Key_Home}}, u"r1"_s, {}},
      {"on a reversed list Up starts at the bottom row", true, {{Qt::Key_Up}}, u"r1"_s, {}},
      {"on a reversed list Home and End are the list's own",
       true,
       {{Qt::Key_Up}, {Qt::Key_Home}, {Qt::Key_End}},
       u"r1"_s,
       {}},
      {"Return, Enter and Space open the row",
       false,
       {{Qt::Key_Down}, {Qt::Key_Return}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space}},
       u"r1"_s,
       {u"open:r1"_s, u"open:r1"_s, u"open:r1"_s}},
      {"the menu key and Shift+F10 open its menu, F10 alone does not",
       false,
       {{Qt::Key_Down}, {Qt::Key_Menu}, {Qt::Key_F10, Qt::ShiftModifier}, {Qt::Key_F10}},
       u"r1"_s,
       {u"menu:r1"_s, u"menu:r1"_s}},
      {"keys held with Ctrl, Alt or Shift are the screen's",
       false,
       {{Qt::Key_Down},
        {Qt::Key_Down, Qt::ControlModifier},
        {Qt::Key_End, Qt::ShiftModifier},
        {Qt::Key_Return, Qt::ControlModifier},
        {Qt::Key_Menu, Qt::AltModifier}},
       u"r1"_s,
       {u"screen"_s, u"screen"_s, u"screen"_s, u"screen"_s}},
      {"no row, nothing to open", false, {{Qt::Key_Return}, {Qt::Key_Menu}}, QString(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rows rows;
    QWidget window;
    window.resize(300, 600);
    auto* list = new VirtualListView(&window);
    list->setGeometry(window.rect());
    list->setReversed(c.reversed);
    list->setModel(&rows);
    list->setFocusPolicy(Qt::StrongFocus);
    QStringList ran;
    QStringList changes;
    // The screen's own shortcuts, which hear the keys the row keyboard leaves (the screen filters the list
    // before the row keyboard does, as TaskListView does).
    struct ScreenKeys : QObject {
      QStringList* ran = nullptr;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool held =
            bool(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
        // The presses of Shift, Ctrl and Alt themselves are no shortcuts.
        const bool modifierKey =
            key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control || key->key() == Qt::Key_Alt;
        if (held && !modifierKey && key->key() != Qt::Key_F10) ran->append(u"screen"_s);
        return false;
      }
    } screen;
    screen.ran = &ran;
    list->installEventFilter(&screen);
    auto* focus = new ListKeyFocus(list, {.takesFocus = [](int i) { return !Rows::heading(i); },
                                          .changed = [&](const QString& key) { changes << key; },
                                          .activate = [&](const QString& key) { ran << u"open:"_s + key; },
                                          .menu = [&](const QString& key) { ran << u"menu:"_s + key; }});
    window.show();
    for (const Press& p : c.keys) QTest::keyClick(list, p.key, p.modifiers);
    EXPECT_EQ(focus->key(), c.row);
    EXPECT_EQ(list->keyboardRow(), c.row) << "the list rings the row";
    EXPECT_EQ(changes.isEmpty() ? QString() : changes.last(), c.row) << "the model hears it";
    EXPECT_EQ(ran, c.ran);
    list->setModel(nullptr);
  }
}

// A list that no screen gave a row keyboard still walks its rows and opens one by keyboard, as a click
// would; a screen's own row keyboard takes its place, so one Return opens one row once.
TEST(ListKeyFocusTest, EveryListWalksAndOpensItsRowsAndAScreensOwnKeyboardTakesItsPlace) {
  for (const bool screensOwn : {false, true}) {
    SCOPED_TRACE(screensOwn ? "with the screen's own row keyboard" : "with the list's own");
    Rows rows;
    QWidget window;
    window.resize(300, 600);
    auto* list = new VirtualListView(&window);
    list->setGeometry(window.rect());
    list->setModel(&rows);
    QStringList clicked;
    QObject::connect(list, &VirtualListView::rowClicked, list,
                     [&](const QString& key, const QString& part) { clicked << key + u"/"_s + part; });
    QStringList menus;
    QObject::connect(list, &VirtualListView::rowContextMenuRequested, list,
                     [&](const QString& key, const QString&, QPoint) { menus << key; });
    QStringList opened;
    if (screensOwn) {
      new ListKeyFocus(list, {.activate = [&](const QString& key) { opened << key; }});
    }
    window.show();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return, Qt::Key_Menu})
      QTest::keyClick(list, key);
    if (screensOwn) {
      EXPECT_EQ(list->keyboardRow(), u"r1"_s) << "the screen's keyboard takes every row";
      EXPECT_EQ(opened, QStringList{u"r1"_s});
      EXPECT_TRUE(clicked.isEmpty()) << "the list's own keyboard is gone: "
                                     << clicked.join(u", "_s).toStdString();
    } else {
      EXPECT_EQ(list->keyboardRow(), u"r2"_s) << "Down passes the heading r0";
      EXPECT_EQ(clicked, QStringList{u"r2/"_s}) << "Return opens the row as a click on its background";
      EXPECT_EQ(menus, QStringList{u"r2"_s}) << "the menu key asks for the row's menu";
    }
    list->setModel(nullptr);
  }
}

}  // namespace
}  // namespace halvoren
