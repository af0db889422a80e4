// What a screen reader meets in the kit's pieces that every screen is built from: a list that speaks the row
// the keyboard moves to and rings it, a dialog and a sheet read with their texts over a hidden screen, a toast
// read as a notification, a menu of items, fields named by what a sighted person reads beside them, and a
// status line spoken as it changes; form rows read with their values, a switch row one Tab stop; banners
// and errors spoken as they show, and a change away from the focus said without moving it.
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/halvoren_status_chip.h"
#include "app/core/ui/banners/incoming_message_banner.h"
#include "app/core/ui/banners/realtime_health_banner.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/accessible_announcer.h"
#include "app/core/ui/common/accessible_dialog.h"
#include "app/core/ui/common/accessible_event_batch.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/feedback/toast_entry.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/country.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/otp_field.h"
#include "app/core/ui/inputs/phone_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/menu_keys.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/testing/settle_ui.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::AccessibleEventRecorder;

// Forty rows of 40 px read as "Row 0" … "Row 39"; like the chat list it reports its own keyboard row.
class NamedRows : public ListRowModel {
 public:
  int rowCount() const override { return kCount; }
  QString rowKey(int index) const override { return u"row-"_s + QString::number(index); }
  std::optional<int> indexOfKey(const QString& key) const override {
    bool ok = false;
    const int index = key.mid(4).toInt(&ok);
    if (!key.startsWith(u"row-"_s) || !ok || index < 0 || index >= kCount) return std::nullopt;
    return index;
  }
  std::optional<double> uniformRowHeight() const override { return 40; }
  double measure(int, double, const QWidget*) const override { return 40; }
  void paint(int, QPainter&, const ListRowPaint&) const override {}
  QString accessibleText(int index, double, const QWidget*) const override {
    return u"Row "_s + QString::number(index);
  }
  QString accessibleFocusKey() const override { return focusKey_; }
  void setFocusKey(const QString& key) {
    focusKey_ = key;
    emit repaintRequested();
  }

 private:
  static constexpr int kCount = 40;
  QString focusKey_;
};

// People whose rows come and go, as a chat list's or a search's do.
class ChangingRows : public ListRowModel {
 public:
  explicit ChangingRows(QStringList names) : names_(std::move(names)) {}
  int rowCount() const override { return int(names_.size()); }
  QString rowKey(int index) const override { return u"person-"_s + names_.at(index); }
  std::optional<int> indexOfKey(const QString& key) const override {
    const qsizetype index = key.startsWith(u"person-"_s) ? names_.indexOf(key.mid(7)) : -1;
    return index < 0 ? std::nullopt : std::optional<int>(int(index));
  }
  std::optional<double> uniformRowHeight() const override { return 40; }
  double measure(int, double, const QWidget*) const override { return 40; }
  void paint(int, QPainter&, const ListRowPaint&) const override {}
  QString accessibleText(int index, double, const QWidget*) const override { return names_.at(index); }

  void insert(int at, const QStringList& names) {
    for (qsizetype i = 0; i < names.size(); ++i) names_.insert(at + i, names[i]);
    emit rowsInserted(at, int(names.size()));
  }
  void remove(int at, int count) {
    names_.remove(at, count);
    emit rowsRemoved(at, count);
  }
  void replaceAll(QStringList names) {
    names_ = std::move(names);
    emit modelReset();
  }

 private:
  QStringList names_;
};

class KitAccessibilityTest : public ::testing::Test {
 protected:
  KitAccessibilityTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(480, 640);
    auto* column = new QVBoxLayout(&window_);
    column->setContentsMargins(0, 0, 0, 0);
    screen_ = new QWidget(&window_);
    screen_->setObjectName(u"screen-behind"_s);
    column->addWidget(screen_);
    auto* layout = new QVBoxLayout(screen_);
    other_ = new KitTextButton(screen_);
    other_->setObjectName(u"other-control"_s);
    other_->setText(u"Other"_s);
    other_->setOnTap([] {});
    layout->addWidget(other_);
    list_ = new VirtualListView(screen_);
    list_->setObjectName(u"names"_s);
    list_->setModel(&rows_);
    layout->addWidget(list_, 1);
    window_.show();
    QApplication::setActiveWindow(&window_);
    list_->setFocus();
    foundation::testing::settleUi(clock_);
  }
  ~KitAccessibilityTest() override {
    for (ModalRoute* route = ModalRoute::top(&window_); route; route = ModalRoute::top(&window_))
      route->close();
    foundation::testing::settleUi(clock_);
    clearApplicationTheme();
  }

  QAccessibleInterface* nodeOf(const QString& key) const {
    auto* widget = window_.findChild<QWidget*>(key);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  }
  QAccessibleInterface* rowNode(int index) const {
    QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(list_->viewport());
    for (int i = 0; rows && i < rows->childCount(); ++i) {
      QAccessibleInterface* row = rows->child(i);
      if (row && row->text(QAccessible::Name) == u"Row "_s + QString::number(index)) return row;
    }
    return nullptr;
  }

  // What a reader says at each Tab stop after the list, until the keyboard comes round to the first button.
  QStringList tabStopsAfterList() {
    QStringList said;
    list_->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 6; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      if (!focused || focused == other_) break;
      QAccessibleInterface* node = QAccessible::queryAccessibleInterface(focused);
      QString line = node->text(QAccessible::Name);
      if (node->role() == QAccessible::CheckBox)
        line += node->state().checked ? u" (check box, on)"_s : u" (check box, off)"_s;
      said.append(line);
    }
    return said;
  }

  foundation::FakeClock clock_;
  QWidget window_;
  QWidget* screen_ = nullptr;
  KitTextButton* other_ = nullptr;
  VirtualListView* list_ = nullptr;
  NamedRows rows_;
};

// Every way the keyboard row moves is heard as the focus going to that row, by its name, once it is in view.
TEST_F(KitAccessibilityTest, TheRowTheKeyboardMovesToIsAnnouncedByItsName) {
  struct Case {
    const char* what;
    std::function<void()> act;
    QStringList heard;
  };
  const QList<Case> cases{
      {"Down three times with the kit's list keys",
       [this] {
         new ListKeyFocus(list_, {});
         for (int i = 0; i < 3; ++i) QTest::keyClick(list_, Qt::Key_Down);
       },
       {u"Row 0"_s, u"Row 1"_s, u"Row 2"_s}},
      {"a list that keeps its own keyboard row, moved to a row far below the view",
       [this] {
         rows_.setFocusKey(u"row-30"_s);
         list_->ensureVisible(u"row-30"_s);
       },
       {u"Row 30"_s}},
      {"Tab back into the list tells the row it stands on",
       [this] {
         new ListKeyFocus(list_, {});
         QTest::keyClick(list_, Qt::Key_Down);
         other_->setFocus(Qt::BacktabFocusReason);
         list_->setFocus(Qt::TabFocusReason);
       },
       {u"Row 0"_s, u"Row 0"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list_->setModel(nullptr);
    qDeleteAll(list_->findChildren<ListKeyFocus*>());
    rows_.setFocusKey({});
    list_->setModel(&rows_);
    list_->jumpToOffset(0);
    list_->setFocus();
    foundation::testing::settleUi(clock_);
    QStringList rowsHeard;
    {
      AccessibleEventRecorder heard;
      c.act();
      foundation::testing::settleUi(clock_);
      for (const auto& e : heard.events())
        if (e.type == QAccessible::Focus && e.role == QAccessible::ListItem) rowsHeard.append(e.name);
    }
    EXPECT_EQ(rowsHeard, c.heard);
    const QString last = c.heard.last();
    QAccessibleInterface* row = rowNode(last.mid(4).toInt());
    ASSERT_NE(row, nullptr) << "the row is in view";
    EXPECT_TRUE(row->state().focused) << "the row read as focused";
  }
}

// The focuses a reader is sent, as the bridge gets them through the kit's batch: the kit's own (a list's row)
// and Qt's focus of the widget that took the keyboard, which Qt sends once the keyboard has changed hands
// (after the widget's focus-in and the application's focusChanged), told here the same way: the offscreen
// platform has no bridge and hands the batch nothing. "focus <role> <name>", in order.
class FocusesAtTheBridge {
 public:
  FocusesAtTheBridge()
      : batch_([this](QAccessibleEvent* e) {
          QAccessibleInterface* node = e->accessibleInterface();
          if (e->type() != QAccessible::Focus || !node) return;
          const QString role = node->role() == QAccessible::List       ? u"list"_s
                               : node->role() == QAccessible::ListItem ? u"list item"_s
                                                                       : u"other"_s;
          heard_.append(u"focus "_s + role + u" "_s + node->text(QAccessible::Name));
        }) {
    setAccessibleEventListener([this](QAccessibleEvent* e) { batch_.take(e); });
    QObject::connect(qApp, &QApplication::focusChanged, &qtSide_, [this](QWidget*, QWidget* now) {
      if (!now) return;
      QAccessibleEvent focused(now, QAccessible::Focus);
      batch_.take(&focused);
    });
  }
  ~FocusesAtTheBridge() { setAccessibleEventListener(nullptr); }
  FocusesAtTheBridge(const FocusesAtTheBridge&) = delete;
  FocusesAtTheBridge& operator=(const FocusesAtTheBridge&) = delete;

  // What was sent, once the batch has sent what it held at the end of the turn.
  QStringList heard() {
    batch_.flush();
    return heard_;
  }

 private:
  AccessibleEventBatch batch_;
  QStringList heard_;
  QObject qtSide_;
};

// However the keyboard comes back to a list that stands on a row (a layer closed over it, Tab back in, the
// window active again), the row is the last focus the reader is sent: a reader says the latest focus, and
// the list's name said after the row would leave the member not knowing which row they are on.
TEST_F(KitAccessibilityTest, AListGivenTheKeyboardBackIsHeardLastByItsRow) {
  list_->setAccessibleName(u"Messages"_s);
  new ListKeyFocus(list_, {});
  for (int i = 0; i < 3; ++i) QTest::keyClick(list_, Qt::Key_Down);
  foundation::testing::settleUi(clock_);
  ASSERT_EQ(list_->keyboardRow(), u"row-2"_s);
  struct Case {
    const char* what;
    std::function<void()> leave;
    std::function<void()> comeBack;
  };
  const QList<Case> cases{
      {"a layer opened over the list, closed by Escape",
       [this] {
         auto* content = new KitTextButton;
         content->setObjectName(u"layer-close"_s);
         content->setText(u"Close"_s);
         content->setOnTap([] {});
         auto* route =
             new ModalRoute(content, [](QWidget* c, QSize area) { c->setGeometry(QRect(QPoint(), area)); });
         route->open(AppOverlay::of(&window_));
       },
       [this] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
      {"Tab back into the list from the control before it",
       [this] { other_->setFocus(Qt::BacktabFocusReason); },
       [this] { QTest::keyClick(other_, Qt::Key_Tab); }},
      {"the window made active again", [] { QApplication::setActiveWindow(nullptr); },
       [this] { QApplication::setActiveWindow(&window_); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.leave();
    foundation::testing::settleUi(clock_);
    ASSERT_FALSE(list_->hasFocus());
    FocusesAtTheBridge bridge;
    c.comeBack();
    foundation::testing::settleUi(clock_);
    ASSERT_TRUE(list_->hasFocus());
    const QStringList heard = bridge.heard();
    ASSERT_FALSE(heard.isEmpty()) << "nothing was said as the list took the keyboard back";
    EXPECT_EQ(heard.last(), u"focus list item Row 2"_s)
        << "the reader was sent, in order: " << heard.join(u" | "_s).toStdString();
  }
}

// The keyboard row carries the accent ring every kit control with the keyboard carries.
TEST_F(KitAccessibilityTest, TheKeyboardRowCarriesTheAccentRing) {
  new ListKeyFocus(list_, {});
  const QColor accent = colors(list_).accent;
  const auto ringAt = [&](int rowIndex) {
    const QImage shot = list_->viewport()->grab().toImage();
    const double ratio = shot.devicePixelRatio();
    const QPoint edge(int(1 * ratio), int((rowIndex * 40 + 20) * ratio));
    const QColor seen = shot.pixelColor(edge);
    return std::abs(seen.red() - accent.red()) < 40 && std::abs(seen.green() - accent.green()) < 40 &&
           std::abs(seen.blue() - accent.blue()) < 40;
  };
  EXPECT_FALSE(ringAt(0)) << "no keyboard row, no ring";
  QTest::keyClick(list_, Qt::Key_Down);
  QTest::keyClick(list_, Qt::Key_Down);
  foundation::testing::settleUi(clock_);
  EXPECT_TRUE(ringAt(1)) << "the second row's left edge is drawn in the accent colour";
  EXPECT_FALSE(ringAt(0)) << "the ring left the first row";
}

// A reader counts a list's items and tells a row's place among them from the list's children: they are every
// row of the model in reading order, not only those laid out in view, wherever the list is scrolled.
TEST_F(KitAccessibilityTest, AListIsReadWithAllItsRowsAndEachRowWithItsPlace) {
  // What a reader says of row `index`: its name and its place among the list's items.
  const auto heardPlace = [this](int index) {
    QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(list_->viewport());
    int items = 0;
    int place = 0;
    for (int i = 0; i < rows->childCount(); ++i) {
      QAccessibleInterface* row = rows->child(i);
      if (!row || row->role() != QAccessible::ListItem) continue;
      ++items;
      EXPECT_EQ(rows->indexOfChild(row), i) << "the place the bridge reports of the row";
      if (row->text(QAccessible::Name) == u"Row "_s + QString::number(index)) place = items;
    }
    return u"Row %1, %2 of %3"_s.arg(index).arg(place).arg(items);
  };
  struct Case {
    const char* what;
    bool reversed;
    std::optional<QString> scrolledTo;
    int row;
    QString heard;
  };
  const QList<Case> cases{
      {"a row in view", false, std::nullopt, 2, u"Row 2, 3 of 40"_s},
      {"a row far below the view", false, std::nullopt, 30, u"Row 30, 31 of 40"_s},
      {"the list scrolled down to it", false, u"row-30"_s, 30, u"Row 30, 31 of 40"_s},
      {"a reversed list (a chat) reads its first row last", true, std::nullopt, 0, u"Row 0, 40 of 40"_s},
      {"and its last row first", true, u"row-39"_s, 39, u"Row 39, 1 of 40"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list_->setReversed(c.reversed);
    list_->jumpToOffset(0);
    if (c.scrolledTo) list_->jumpTo(*c.scrolledTo);
    foundation::testing::settleUi(clock_);
    ASSERT_LT(list_->visibleKeys().size(), 20) << "the view lays out only some of the forty rows";
    EXPECT_EQ(heardPlace(c.row), c.heard);
    QAccessibleInterface* row = rowNode(c.row);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->state().invisible, !list_->visibleKeys().contains(u"row-"_s + QString::number(c.row)))
        << "a row out of view is there, not shown";
  }
}

// The rows are the named list's own children, not those of a nameless list of Qt's viewport inside it: a
// reader that meets a list in a list says "nesting level 1" before every row.
TEST_F(KitAccessibilityTest, TheRowsLieInTheNamedListItself) {
  list_->setAccessibleName(u"Names"_s);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(list_);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), 40) << "the list's children are its forty rows";
  QAccessibleInterface* first = list->child(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->role(), QAccessible::ListItem);
  EXPECT_EQ(first->text(QAccessible::Name), u"Row 0"_s);
  EXPECT_EQ(first->parent(), list) << "a row's parent is the list a reader names";
  EXPECT_EQ(list->indexOfChild(list->child(7)), 7);
  const QRect box = first->rect();
  EXPECT_EQ(list->childAt(box.center().x(), box.center().y()), first) << "a point of the row hits the row";
  EXPECT_EQ(testing::badlyReadControls(&window_), QStringList());
}

// Rows that come and go are told as they change, so that a reader counts the list's items anew: the
// table-model change with the rows it names (counted from the bottom in a reversed list), each new row's
// creation by its name, and the going of each row the reader was given; a reset tells the change and the
// rows the reader knew that left.
TEST_F(KitAccessibilityTest, RowsThatComeAndGoAreToldAsTheListChanges) {
  using Change = QAccessibleTableModelChangeEvent;
  // What was heard: "inserted 1-2", "created Cara", "destroyed", …
  const auto said = [](const AccessibleEventRecorder& heard) {
    QStringList out;
    for (const auto& e : heard.events()) {
      if (e.type == QAccessible::TableModelChanged) {
        const QString what = e.modelChange == Change::RowsInserted  ? u"inserted"_s
                             : e.modelChange == Change::RowsRemoved ? u"removed"_s
                             : e.modelChange == Change::ModelReset  ? u"reset"_s
                                                                    : u"other"_s;
        out << (e.modelChange == Change::ModelReset ? what
                                                    : u"%1 %2-%3"_s.arg(what).arg(e.firstRow).arg(e.lastRow));
      } else if (e.type == QAccessible::ObjectCreated) {
        out << u"created "_s + e.name;
      } else if (e.type == QAccessible::ObjectDestroyed) {
        out << u"destroyed"_s;
      }
    }
    return out;
  };
  ChangingRows people({u"Anna"_s, u"Boris"_s, u"Eva"_s});
  list_->setModel(&people);
  foundation::testing::settleUi(clock_);
  QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(list_->viewport());
  ASSERT_NE(rows, nullptr);
  struct Step {
    const char* what;
    bool reversed;
    std::function<void()> change;
    QStringList heard;
    int count;
  };
  const QList<Step> steps{
      {"two people come after the first",
       false,
       [&] {
         people.insert(1, {u"Cara"_s, u"Dan"_s});
       },
       {u"inserted 1-2"_s, u"created Cara"_s, u"created Dan"_s},
       5},
      {"a person the reader was given goes",
       false,
       [&] { people.remove(0, 1); },
       {u"removed 0-0"_s, u"destroyed"_s},
       4},
      {"in a reversed list the last person, read first, goes",
       true,
       [&] { people.remove(3, 1); },
       {u"removed 0-0"_s, u"destroyed"_s},
       3},
      {"everyone is replaced",
       false,
       [&] { people.replaceAll({u"Fedor"_s}); },
       {u"reset"_s, u"destroyed"_s, u"destroyed"_s, u"destroyed"_s},
       1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    list_->setReversed(step.reversed);
    // The reader has read every row as it stands.
    for (int i = 0; i < rows->childCount(); ++i) ASSERT_NE(rows->child(i), nullptr);
    AccessibleEventRecorder heard;
    step.change();
    EXPECT_EQ(said(heard), step.heard);
    EXPECT_EQ(rows->childCount(), step.count) << "the count a reader reads";
  }
  list_->setModel(&rows_);
  foundation::testing::settleUi(clock_);
}

// A list on a page that is not shown (a tab behind another) offers no row as showing.
TEST_F(KitAccessibilityTest, TheRowsOfAHiddenListAreInvisible) {
  ASSERT_NE(rowNode(0), nullptr);
  EXPECT_FALSE(rowNode(0)->state().invisible);
  screen_->hide();
  QAccessibleInterface* row = rowNode(0);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->state().invisible) << "its list is hidden with its page";
  EXPECT_TRUE(row->rect().isEmpty());
}

// Dialogs and sheets are read as modal dialogs under their title, with their message, and the screen they
// cover is out of the reader's view while they are open.
TEST_F(KitAccessibilityTest, DialogsAndSheetsAreReadAsModalDialogsOverAHiddenScreen) {
  struct Case {
    const char* what;
    std::function<void(QWidget* window)> open;
    QString key;
    QString name;
    QString description;
  };
  const QList<Case> cases{
      {"a confirmation dialog",
       [](QWidget* window) {
         foundation::spawn(showHalvorenDialog(window, Icons::warning, u"Log out?"_s,
                                              u"You will need to sign in again."_s, u"Log out"_s),
                           u"[test]"_s);
       },
       u"halvoren-dialog"_s, u"Log out?"_s, u"You will need to sign in again."_s},
      {"a sheet",
       [](QWidget* window) {
         openHalvorenSheet(
             window,
             [](QWidget* sheet) {
               return new KitLabel(u"Anna"_s, TextStyles::body, labelColor(false), sheet);
             },
             u"Add participant"_s);
       },
       u"halvoren-sheet"_s, u"Add participant"_s, QString()},
      {"a screen's own dialog without a name, named by its first text from the top",
       [](QWidget* window) {
         auto* card = new QWidget;
         card->setObjectName(u"own-dialog"_s);
         auto* column = new QVBoxLayout(card);
         column->addWidget(
             new KitLabel(u"Enter your password"_s, TextStyles::headline, labelColor(false), card));
         column->addWidget(
             new KitLabel(u"to delete the account"_s, TextStyles::body, labelColor(true), card));
         auto* route =
             new ModalRoute(card, [](QWidget* c, QSize area) { c->setGeometry(QRect(QPoint(), area)); });
         route->open(AppOverlay::of(window));
       },
       u"own-dialog"_s, u"Enter your password"_s, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open(&window_);
    foundation::testing::settleUi(clock_);
    QAccessibleInterface* dialog = nodeOf(c.key);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), c.name);
    EXPECT_EQ(dialog->text(QAccessible::Description), c.description);
    EXPECT_TRUE(dialog->state().modal);
    QStringList keys;
    for (const testing::AccessibleNode& node : testing::accessibleTree(&window_)) keys.append(node.key);
    EXPECT_TRUE(keys.contains(c.key));
    EXPECT_FALSE(keys.contains(u"screen-behind"_s)) << "the covered screen is not read";
    EXPECT_FALSE(keys.contains(u"other-control"_s));
    ModalRoute::top(&window_)->close();
    foundation::testing::settleUi(clock_);
    keys.clear();
    for (const testing::AccessibleNode& node : testing::accessibleTree(&window_)) keys.append(node.key);
    EXPECT_TRUE(keys.contains(u"other-control"_s)) << "the screen is read again once the dialog closed";
  }
}

// What a reader says before the control the keyboard goes to: a screen's pane (which takes the keyboard for
// its own keys) is no Tab stop, and no pane says a block of its page's text as its name or after it (a full
// reader says there every text inside the pane that labels nothing, whatever the pane's description), nor a
// part of an alert its title again. Each case is a screen as the client builds it, walked by Tab round the
// window.
TEST_F(KitAccessibilityTest, APaneSaysItsTitleAloneAndIsNoTabStop) {
  const QString paragraph =
      u"Welcome to our church! We meet every Sunday at ten for worship, prayer and a shared meal after."_s;
  struct Case {
    const char* what;
    std::function<QWidget*(QWidget* host)> build;
  };
  const Case cases[] = {
      {"a screen that takes the keyboard for its own keys",
       [](QWidget* host) {
         auto* screen = new QWidget(host);
         screen->setObjectName(u"event-screen"_s);
         screen->setFocusPolicy(Qt::StrongFocus);
         auto* column = new QVBoxLayout(screen);
         auto* bar = new HalvorenAppBar(screen);
         bar->topBar()->setTitle(u"Event"_s);
         column->addWidget(bar);
         auto* open = new KitTextButton(screen);
         open->setObjectName(u"screen-control"_s);
         open->setText(u"Open"_s);
         open->setOnTap([] {});
         column->addWidget(open);
         return screen;
       }},
      {"a screen whose bar has no title yet and whose page starts with a paragraph",
       [paragraph](QWidget* host) {
         auto* screen = new QWidget(host);
         screen->setObjectName(u"church-screen"_s);
         auto* column = new QVBoxLayout(screen);
         column->addWidget(new HalvorenAppBar(screen));
         column->addWidget(new KitLabel(paragraph, TextStyles::body, labelColor(false), screen));
         return screen;
       }},
      // The figures a card shows as a button (Data and Storage's), a full reader walks into as it walks
      // the screen: they are the card's, said with it.
      {"a screen of a card pressed as a button, its figures in words",
       [](QWidget* host) {
         auto* screen = new QWidget(host);
         screen->setObjectName(u"storage-screen"_s);
         auto* column = new QVBoxLayout(screen);
         auto* bar = new HalvorenAppBar(screen);
         bar->topBar()->setTitle(u"Data and Storage"_s);
         column->addWidget(bar);
         auto* card = new TapTarget(screen);
         card->setObjectName(u"storage-card"_s);
         card->setOnTap([] {});
         auto* lines = new QVBoxLayout(card);
         lines->addWidget(new KitLabel(u"Grace Church"_s, TextStyles::headline, labelColor(false), card));
         lines->addWidget(new KitLabel(u"12 photos, 3 videos and 48 files, 1.2 GB on the server in all"_s,
                                       TextStyles::body, labelColor(true), card));
         column->addWidget(card);
         return screen;
       }},
      {"a page to read only that starts with a paragraph",
       [paragraph](QWidget* host) {
         const ScrollPage page = makeScrollPage(host, {});
         page.area->setObjectName(u"read-only-page"_s);
         page.layout->addWidget(new KitLabel(paragraph, TextStyles::body, labelColor(false), page.column));
         return page.area;
       }},
      {"an alert whose title and body lie on a scroll page",
       [paragraph](QWidget* host) {
         auto* alert = new QWidget(host);
         alert->setObjectName(u"alert"_s);
         setAccessibleDialog(alert, QAccessible::AlertMessage);
         alert->setAccessibleName(u"Service moved"_s);
         alert->setAccessibleDescription(paragraph);
         auto* column = new QVBoxLayout(alert);
         const ScrollPage page = makeScrollPage(alert, {});
         page.layout->addWidget(
             new KitLabel(u"Service moved"_s, TextStyles::headline, labelColor(false), page.column));
         page.layout->addWidget(new KitLabel(paragraph, TextStyles::body, labelColor(true), page.column));
         auto* ok = new KitTextButton(page.column);
         ok->setObjectName(u"alert-ok"_s);
         ok->setText(u"OK"_s);
         ok->setOnTap([] {});
         page.layout->addWidget(ok);
         column->addWidget(page.area);
         return alert;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* part = c.build(screen_);
    screen_->layout()->addWidget(part);
    part->show();
    foundation::testing::settleUi(clock_);
    EXPECT_EQ(testing::talkativePanes(part), QStringList());
    QStringList walked;
    other_->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 6; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (QApplication::focusWidget() == other_) break;
      if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
          node && node->role() == QAccessible::Pane && !qobject_cast<QAbstractScrollArea*>(node->object()))
        walked << node->text(QAccessible::Name);
    }
    EXPECT_EQ(walked, QStringList()) << "Tab stops on a screen's pane";
    delete part;
  }
}

// A screen's scrolling page carries none of the page's texts as its name: a page of controls is no stop and
// says nothing of its own (the screen says its title), a page to read only is a stop named by the screen's
// title, not by its first section's caption; a page in no named screen keeps the title it shows first.
TEST_F(KitAccessibilityTest, APagesPaneIsNamedByItsScreensTitleNeverByACaption) {
  struct Case {
    const char* what;
    bool inScreen;
    bool withControl;
    QString name;
  };
  const Case cases[] = {
      {"a page of controls in a screen", true, true, QString()},
      {"a page to read only in a screen", true, false, u"Plan a visit"_s},
      {"a page to read only in no named screen", false, false, u"Service times"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* screen = new QWidget(screen_);
    auto* column = new QVBoxLayout(screen);
    if (c.inScreen) {
      auto* bar = new HalvorenAppBar(screen);
      bar->topBar()->setTitle(u"Plan a visit"_s);
      column->addWidget(bar);
    }
    const ScrollPage page = makeScrollPage(screen, {});
    page.area->setObjectName(u"visit-page"_s);
    page.layout->addWidget(
        new KitLabel(u"Service times"_s, TextStyles::caption, labelColor(true), page.column));
    page.layout->addWidget(
        new KitLabel(u"Sunday 10:00, Wednesday 19:00"_s, TextStyles::body, labelColor(false), page.column));
    if (c.withControl) {
      auto* directions = new KitTextButton(page.column);
      directions->setObjectName(u"visit-directions"_s);
      directions->setText(u"Directions"_s);
      directions->setOnTap([] {});
      page.layout->addWidget(directions);
    }
    column->addWidget(page.area);
    screen_->layout()->addWidget(screen);
    screen->show();
    foundation::testing::settleUi(clock_);
    QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(page.area);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->role(), QAccessible::Pane);
    EXPECT_EQ(bool(page.area->focusPolicy() & Qt::TabFocus), !c.withControl) << "a stop only to read";
    EXPECT_EQ(pane->text(QAccessible::Name), c.name);
    delete screen;
  }
}

// The client's window is a frame under its title, also when Qt read it as a plain panel before the kit's
// interfaces were there (the runner shows the window before it opens the application library).
TEST_F(KitAccessibilityTest, TheWindowIsAFrameNamedByItsTitle) {
  QWidget window;
  window.setWindowTitle(u"Halvoren"_s);
  window.show();
  QAccessible::registerAccessibleInterface(new QAccessibleWidget(&window, QAccessible::Client));
  ASSERT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Client) << "read as a panel";
  adoptAccessibleWindow(&window);
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&window);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->role(), QAccessible::Window);
  EXPECT_EQ(read->text(QAccessible::Name), u"Halvoren"_s);
}

// A kit button without a name of its own is read as the texts its labels show (a tile of an icon and a title
// by its title), so that a tile built of labels is never a nameless button; its own name comes first.
TEST_F(KitAccessibilityTest, AButtonIsReadAsTheTextItsLabelsShow) {
  struct Case {
    const char* what;
    QString name;
    QStringList labels;
    bool secondHidden;
    QString read;
  };
  const Case cases[] = {
      {"a title beside an icon", {}, {u"Serving rotations"_s}, false, u"Serving rotations"_s},
      {"a title and a line under it", {}, {u"Spaces"_s, u"Grace Church"_s}, false, u"Spaces, Grace Church"_s},
      {"a hidden line is not read", {}, {u"Spaces"_s, u"Grace Church"_s}, true, u"Spaces"_s},
      {"its own name first",
       u"Open the rotations"_s,
       {u"Serving rotations"_s},
       false,
       u"Open the rotations"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* tile = new TapTarget(screen_);
    tile->setOnTap([] {});
    tile->setAccessibleName(c.name);
    QList<KitLabel*> labels;
    for (const QString& text : c.labels)
      labels.append(new KitLabel(text, TextStyles::body, labelColor(false), tile));
    if (c.secondHidden) labels[1]->hide();
    tile->show();
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(tile);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), c.read);
    EXPECT_EQ(testing::badlyReadControl(tile), QString());
    delete tile;
  }
}

// A control's description tells what its name does not; one that repeats the name (an icon button whose
// tooltip shows its name, which Qt reads as the description) is read as none, so the name is heard once.
TEST_F(KitAccessibilityTest, AControlsDescriptionNeverRepeatsItsName) {
  struct Case {
    const char* what;
    QString name;  // empty: the name is the text of a label inside
    QString toolTip;
    QString description;
    QString read;
  };
  const Case cases[] = {
      {"a tooltip that shows the name", u"Search"_s, u"Search"_s, {}, {}},
      {"a description equal to the name but for case and spaces", u"Back"_s, {}, u" back "_s, {}},
      {"a name from the label shown, repeated by the tooltip", {}, u"Serving rotations"_s, {}, {}},
      {"a tooltip that says more", u"Copy"_s, u"Copy the address"_s, {}, u"Copy the address"_s},
      {"a description of its own", u"Security"_s, u"Security"_s, u"On"_s, u"On"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* button = new TapTarget(screen_);
    button->setOnTap([] {});
    if (c.name.isEmpty()) {
      (new KitLabel(u"Serving rotations"_s, TextStyles::body, labelColor(false), button))->show();
    } else {
      button->setAccessibleName(c.name);
    }
    button->setToolTip(c.toolTip);
    button->setAccessibleDescription(c.description);
    button->show();
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(read->text(QAccessible::Description), c.read);
    delete button;
  }
}

// A toast is a notification, which readers speak as it appears.
TEST_F(KitAccessibilityTest, AToastIsReadAsANotification) {
  AccessibleEventRecorder heard;
  showAppToast(&window_, u"Copied"_s, {.toastKey = u"copied"_s});
  foundation::testing::settleUi(clock_);
  QAccessibleInterface* toast = nodeOf(u"copied"_s);
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->role(), QAccessible::Notification);
  EXPECT_TRUE(heard.names(QAccessible::Alert).contains(u"Copied"_s)) << "spoken as it shows";
}

// A menu is a menu of items, counted by the reader among the menu's children ("Reply, 1 of 7").
TEST_F(KitAccessibilityTest, AMenuIsReadAsAMenuOfItems) {
  const QStringList labels{u"Reply"_s, u"Copy"_s,   u"Forward"_s, u"Pin"_s,
                           u"Edit"_s,  u"Select"_s, u"Delete"_s};
  QWidget* menu = nullptr;
  openHalvorenSheet(
      &window_,
      [&](QWidget* sheet) {
        menu = new QWidget(sheet);
        menu->setObjectName(u"actions"_s);
        auto* column = new QVBoxLayout(menu);
        for (const QString& label : labels) {
          auto* row = new KitTextButton(menu);
          row->setText(label);
          row->setOnTap([] {});
          column->addWidget(row);
        }
        new MenuKeys(menu);
        return menu;
      },
      u"Message"_s);
  foundation::testing::settleUi(clock_);
  QAccessibleInterface* node = nodeOf(u"actions"_s);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->role(), QAccessible::PopupMenu);
  ASSERT_EQ(node->childCount(), labels.size());
  QStringList items;
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* item = node->child(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::MenuItem) << item->text(QAccessible::Name).toStdString();
    ASSERT_NE(item->parent(), nullptr);
    EXPECT_EQ(item->parent()->object(), menu) << "an item's parent is its menu";
    EXPECT_EQ(item->parent()->indexOfChild(item), i);
    items.append(item->text(QAccessible::Name));
  }
  EXPECT_EQ(items, labels);
  EXPECT_EQ(nodeOf(u"halvoren-sheet"_s)->role(), QAccessible::Dialog) << "the sheet around it stays a dialog";
}

// Each kit field is named by the label a sighted person reads beside it, else by its hint.
TEST_F(KitAccessibilityTest, FieldsAreNamedByTheirVisibleLabelOrHint) {
  TextEditingController text;
  struct Case {
    const char* what;
    std::function<QWidget*(QWidget* parent, KitLabel* label)> build;
    QString name;
    QString description;
  };
  const QList<Case> cases{
      {"the phone field under its title, with its dialling code",
       [&](QWidget* parent, KitLabel* label) {
         label->setText(u"Your phone number:"_s);
         auto* field = new PhoneField(&text, *countryByIsoCode(u"RU"_s), parent);
         field->setLabelledBy(label);
         return field->input()->editor();
       },
       u"Your phone number, +7"_s, u"(XXX) XXX-XX-XX"_s},
      {"the code field under its title",
       [&](QWidget* parent, KitLabel* label) {
         label->setText(u"Code from the app"_s);
         auto* field = new OtpField(&text, parent);
         field->setLabelledBy(label);
         label->setText(u"SMS Code"_s);
         return field->input()->editor();
       },
       u"SMS Code"_s, QString()},
      {"a text field by its label",
       [&](QWidget* parent, KitLabel*) { return new HalvorenTextField(u"First name"_s, &text, parent); },
       u"First name"_s, QString()},
      {"a search field by its hint",
       [&](QWidget* parent, KitLabel*) {
         auto* field = new HalvorenSearchField(&text, parent);
         field->setHint(u"Search"_s);
         return field->findChild<KitTextInput*>()->editor();
       },
       u"Search"_s, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* page = new QWidget(screen_);
    auto* label = new KitLabel(QString(), TextStyles::body, labelColor(false), page);
    QWidget* built = c.build(page, label);
    page->show();
    foundation::testing::settleUi(clock_);
    QWidget* editor = built->findChild<KitTextInput*>() ? built->findChild<KitTextInput*>()->editor() : built;
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(editor);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::EditableText);
    EXPECT_EQ(node->text(QAccessible::Name), c.name);
    if (!c.description.isEmpty()) {
      EXPECT_EQ(node->text(QAccessible::Description), c.description);
    }
    delete page;
  }
}

// A row whose value is a view of its own (a picked date in a label) is read with that value, as a row whose
// value is a text is, and with the new value once it changes.
TEST_F(KitAccessibilityTest, AFormRowIsReadWithTheValueItShows) {
  auto* language = new HalvorenFormRow(u"Language"_s);
  language->setValue(u"English"_s);
  language->setOnTap([] {});
  auto* visit = new HalvorenFormRow(u"Visit date"_s);
  auto* date = new KitLabel(u"Jan 2, 2027"_s, TextStyles::body, labelColor(false));
  visit->setValueWidget(date);
  visit->setChevron(true);
  visit->setOnTap([] {});
  // A value that paints its own text, a status chip.
  auto* meeting = new HalvorenFormRow;
  meeting->setTitleWidget(new KitLabel(u"Meeting on 30 December"_s, TextStyles::body, labelColor(false)));
  meeting->setValueWidget(new HalvorenStatusChip(u"Not marked yet"_s, StatusChipTone::accent));
  meeting->setOnTap([] {});
  // A title of its own with a status chip under its text.
  auto* retreat = new HalvorenFormRow;
  auto* retreatTitle = new QWidget;
  auto* retreatLines = new QVBoxLayout(retreatTitle);
  retreatLines->addWidget(new KitLabel(u"Winter retreat"_s, TextStyles::body, labelColor(false)));
  retreatLines->addWidget(new HalvorenStatusChip(u"Only a few seats left"_s, StatusChipTone::neutral));
  retreat->setTitleWidget(retreatTitle);
  retreat->setOnTap([] {});
  screen_->layout()->addWidget(new HalvorenFormCard({language, visit, meeting, retreat}, screen_));
  foundation::testing::settleUi(clock_);
  EXPECT_EQ(tabStopsAfterList(), (QStringList{u"Language, English"_s, u"Visit date, Jan 2, 2027"_s,
                                              u"Meeting on 30 December, Not marked yet"_s,
                                              u"Winter retreat, Only a few seats left"_s}));
  EXPECT_EQ(testing::unsaidShownWords(screen_), QStringList());
  date->setText(u"Jan 9, 2027"_s);
  EXPECT_EQ(tabStopsAfterList(), (QStringList{u"Language, English"_s, u"Visit date, Jan 9, 2027"_s,
                                              u"Meeting on 30 December, Not marked yet"_s,
                                              u"Winter retreat, Only a few seats left"_s}));
}

// A settings row ended by its switch is one Tab stop, the switch, read by the row's title (or its own name)
// with its state; a click on the row still flips it.
TEST_F(KitAccessibilityTest, ARowEndedByASwitchIsOneTabStopReadAsTheSwitch) {
  const auto switchRow = [](const QString& title, const QString& switchName) {
    auto* row = new HalvorenFormRow(title);
    auto* toggle = new HalvorenSwitch;
    if (!switchName.isEmpty()) toggle->setAccessibleName(switchName);
    toggle->setOnChanged([toggle](bool on) { toggle->setOn(on); });
    row->setValueWidget(toggle);
    row->setOnTap([toggle] { toggle->setOn(!toggle->isOn()); });
    return std::pair{row, toggle};
  };
  const auto [sound, soundSwitch] = switchRow(u"Sound"_s, QString());
  const auto [alerts, alertsSwitch] = switchRow(u"Notifications"_s, u"Chat notifications"_s);
  screen_->layout()->addWidget(new HalvorenFormCard({sound, alerts}, screen_));
  foundation::testing::settleUi(clock_);
  EXPECT_EQ(tabStopsAfterList(),
            (QStringList{u"Sound (check box, off)"_s, u"Chat notifications (check box, off)"_s}));
  QTest::mouseClick(sound, Qt::LeftButton, {}, QPoint(20, sound->height() / 2));
  EXPECT_TRUE(soundSwitch->isOn()) << "a click on the row still flips its switch";
  EXPECT_EQ(tabStopsAfterList(),
            (QStringList{u"Sound (check box, on)"_s, u"Chat notifications (check box, off)"_s}));
}

// A live status line (the "1 of 3" of a chat's search) is spoken each time its text changes.
TEST_F(KitAccessibilityTest, ALiveLabelIsSpokenAsItsTextChanges) {
  auto* status = new KitLabel(QString(), TextStyles::footnote, labelColor(false), screen_);
  status->setLive(true);
  status->show();
  AccessibleEventRecorder heard;
  status->setText(u"1 of 3"_s);
  status->setText(u"1 of 3"_s);
  status->setText(u"2 of 3"_s);
  EXPECT_EQ(heard.names(QAccessible::Alert), (QStringList{u"1 of 3"_s, u"2 of 3"_s}));
}

// A reader says nothing of a new name of the control it is on: a task's "Start" renamed "Done" under the
// keyboard went unheard. The kit's button that has the keyboard says its new name, once per rename; one
// renamed away from the keyboard only tells its new name, which the reader reads as it reaches it.
TEST_F(KitAccessibilityTest, AButtonRenamedUnderTheKeyboardSaysItsNewName) {
  struct Case {
    const char* what;
    std::function<FullWidthButton*(QWidget*)> make;
  };
  const Case cases[] = {
      {"a primary button", [](QWidget* parent) { return new PrimaryButton(u"Start"_s, parent); }},
      {"a secondary button", [](QWidget* parent) { return new SecondaryButton(u"Start"_s, parent); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FullWidthButton* button = c.make(screen_);
    button->setOnPressed([] {});
    screen_->layout()->addWidget(button);
    foundation::testing::settleUi(clock_);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    AccessibleEventRecorder heard;
    button->setLabel(u"Done"_s);
    button->setLabel(u"Done"_s);
    EXPECT_EQ(heard.names(QAccessible::Alert), QStringList{u"Done"_s}) << "the new name under the keyboard";
    EXPECT_EQ(QApplication::focusWidget(), button) << "saying the name moved the keyboard";
    other_->setFocus(Qt::TabFocusReason);
    heard.clear();
    button->setLabel(u"Start"_s);
    EXPECT_EQ(heard.names(QAccessible::Alert), QStringList()) << "a button away from the keyboard spoke";
    EXPECT_EQ(heard.names(QAccessible::NameChanged), QStringList{u"Start"_s});
    delete button;
  }
}

// What appears on screen to warn the member (a banner, a form's error) is spoken once as it shows, by what it
// says, wherever the keyboard is; a warning made while hidden is spoken as it shows, not before.
TEST_F(KitAccessibilityTest, BannersAndErrorsAreSpokenOnceAsTheyShow) {
  TextEditingController text;
  struct Case {
    const char* what;
    std::function<QWidget*(QWidget*)> make;  // hidden, under the parent
    QString heard;
  };
  const QList<Case> cases{
      {"late updates", [](QWidget* p) { return new RealtimeHealthBanner(false, p); },
       u"Updates are arriving late"_s},
      {"no live connection", [](QWidget* p) { return new RealtimeHealthBanner(true, p); },
       u"Updates are arriving late"_s},
      {"a form's error line",
       [](QWidget* p) { return new FeedbackInline(FeedbackKind::error, u"Couldn't send"_s, p); },
       u"Couldn't send"_s},
      {"a field's error",
       [&text](QWidget* p) {
         auto* field = new HalvorenTextField(u"Phone"_s, &text, p);
         field->show();
         field->hide();
         field->setErrorText(u"Enter the whole number"_s);
         return field;
       },
       u"Enter the whole number"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* shown = c.make(screen_);
    shown->hide();
    AccessibleEventRecorder heard;
    shown->show();
    EXPECT_EQ(heard.names(QAccessible::Alert), QStringList{c.heard}) << "spoken as it shows, once";
    heard.clear();
    shown->update();
    foundation::testing::settleUi(clock_);
    EXPECT_EQ(heard.names(QAccessible::Alert), QStringList()) << "a repaint says nothing again";
    delete shown;
  }
}

// A reader speaks a live line's new name wherever the keyboard is: a hidden line that takes a new text (a
// language change) says nothing then, and says the new text as it shows.
TEST_F(KitAccessibilityTest, AHiddenStatusLineThatChangesItsTextSaysItOnlyAsItShows) {
  auto* line = new FeedbackInline(FeedbackKind::warning, u"Couldn't load your sign-ups"_s, screen_);
  line->hide();
  AccessibleEventRecorder heard;
  line->setMessage(u"Не удалось загрузить ваши записи"_s);
  EXPECT_EQ(heard.names(QAccessible::NameChanged), QStringList()) << "a hidden line's new text was told";
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList());
  line->show();
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList{u"Не удалось загрузить ваши записи"_s});
  heard.clear();
  line->setMessage(u"Couldn't load your sign-ups"_s);
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList{u"Couldn't load your sign-ups"_s})
      << "a shown line says its new text";
  delete line;
}

// A choice list being built (the language page's rows made and marked before the page shows) says nothing of
// its rows' states; once on screen, a row chosen says it.
TEST_F(KitAccessibilityTest, ARowsStateIsToldOnlyOnceItIsOnScreen) {
  auto* page = new QWidget(screen_);
  page->hide();
  auto* layout = new QVBoxLayout(page);
  auto* english = new HalvorenFormRow(u"English"_s);
  auto* russian = new HalvorenFormRow(u"Русский"_s);
  layout->addWidget(english);
  layout->addWidget(russian);
  AccessibleEventRecorder heard;
  english->setChoice(true);
  russian->setChoice(false);
  EXPECT_EQ(heard.names(QAccessible::StateChanged), QStringList()) << "rows not on screen were told";
  page->show();
  russian->setChoice(true);
  english->setChoice(false);
  EXPECT_EQ(heard.names(QAccessible::StateChanged), (QStringList{u"Русский"_s, u"English"_s}));
  delete page;
}

// The banner of a message in another chat is a notification said in one line as it shows, wherever the
// keyboard is; each further message of its chat, taken in place, is said once; a new chat's banner is said as
// it replaces the last.
TEST_F(KitAccessibilityTest, AnIncomingMessageBannerIsSpokenOncePerMessage) {
  QWidget* focused = QApplication::focusWidget();
  struct Arrival {
    const char* what;
    IncomingMessage message;
    QString said;
  };
  const QList<Arrival> arrivals{
      {"a personal chat: its body already names the sender",
       {.title = u"Maria"_s, .body = u"Maria: See you at six"_s, .chatId = 1},
       u"Maria: See you at six"_s},
      {"the next message of that chat, taken in place",
       {.title = u"Maria"_s, .body = u"Maria: Bring the chairs"_s, .chatId = 1},
       u"Maria: Bring the chairs"_s},
      {"a group chat: its title, then the sender and text",
       {.title = u"Youth group"_s, .body = u"Anna: Amen"_s, .chatId = 2},
       u"Youth group, Anna: Amen"_s},
      {"a picture without text", {.title = u"Ushers"_s, .body = u"Mark"_s, .chatId = 3}, u"Ushers, Mark"_s},
  };
  for (const Arrival& a : arrivals) {
    SCOPED_TRACE(a.what);
    AccessibleEventRecorder heard;
    showIncomingMessageBannerVia(AppOverlay::of(&window_), a.message, [] {});
    foundation::testing::settleUi(clock_);
    EXPECT_EQ(heard.names(QAccessible::Alert), QStringList{a.said}) << "said once as it comes";
    for (const auto& e : heard.events()) {
      if (e.type == QAccessible::Alert) {
        EXPECT_EQ(e.role, QAccessible::Notification);
      }
    }
    EXPECT_EQ(heard.names(QAccessible::Focus), QStringList()) << "the keyboard stays where it was";
    EXPECT_EQ(QApplication::focusWidget(), focused);
    auto* entry = ToastEntry::current(&window_);
    ASSERT_NE(entry, nullptr);
    QAccessibleInterface* banner = QAccessible::queryAccessibleInterface(entry->content());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->role(), QAccessible::Notification);
    EXPECT_EQ(banner->text(QAccessible::Name), a.said) << "read as it was said, on a second visit";
  }
}

// The late-updates banner is read as an alert whose description says what the member can do.
TEST_F(KitAccessibilityTest, TheLateUpdatesBannerIsReadAsAnAlertWithItsBody) {
  auto* banner = new RealtimeHealthBanner(true, screen_);
  banner->show();
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(banner);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->role(), QAccessible::AlertMessage);
  EXPECT_EQ(node->text(QAccessible::Name), banner->title());
  EXPECT_EQ(node->text(QAccessible::Description), banner->body());
}

// A field's error that changes while it shows is spoken with its new text; one set while the field is hidden
// waits until the field shows.
TEST_F(KitAccessibilityTest, AFieldsErrorIsSpokenWhenItChangesInView) {
  TextEditingController text;
  auto* field = new HalvorenTextField(u"Phone"_s, &text, screen_);
  field->show();
  AccessibleEventRecorder heard;
  field->setErrorText(u"Too short"_s);
  field->setErrorText(u"Enter digits only"_s);
  field->setErrorText(std::nullopt);
  EXPECT_EQ(heard.names(QAccessible::Alert), (QStringList{u"Too short"_s, u"Enter digits only"_s}));
  heard.clear();
  field->hide();
  field->setErrorText(u"Too short"_s);
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList()) << "nothing said of a hidden field";
}

// A change away from the keyboard is said once per change through the window's notification, the keyboard
// left where it was; nothing is said from a window that is not shown.
TEST_F(KitAccessibilityTest, AnAnnouncementIsSaidWithoutMovingTheKeyboard) {
  QWidget* focused = QApplication::focusWidget();
  AccessibleEventRecorder heard;
  announceAccessibly(screen_, u"Anna: See you at six"_s);
  announceAccessibly(screen_, u"Anna: See you at six"_s);
  announceAccessibly(screen_, u"Mark: Amen"_s);
  EXPECT_EQ(heard.names(QAccessible::Alert),
            (QStringList{u"Anna: See you at six"_s, u"Anna: See you at six"_s, u"Mark: Amen"_s}));
  for (const auto& e : heard.events()) EXPECT_EQ(e.role, QAccessible::Notification);
  EXPECT_EQ(heard.names(QAccessible::Focus), QStringList());
  EXPECT_EQ(QApplication::focusWidget(), focused);
  EXPECT_EQ(window_.findChildren<QWidget*>(u"kit-live-announcer"_s).size(), 1) << "one per window";

  QWidget behind;
  auto* inside = new QWidget(&behind);
  heard.clear();
  announceAccessibly(inside, u"Mark: Amen"_s);
  behind.show();
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList()) << "said later, when it no longer holds";
}

}  // namespace
}  // namespace halvoren
