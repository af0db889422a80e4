// The accessibility check of the screen tests sees each kind of badly read control on a small screen that
// holds one: a mouse-only panel, a toggle that does not read its state, a nameless Tab stop, a nameless row
// of a list, a row or a card that shows words it does not say; and it stays quiet on the kit's controls read
// as they should be.
#include "app/core/ui/testing/accessibility_tree_testing.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/ui/common/accessible_dialog.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"

#include "foundation/testing/settle_ui.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren::testing {
namespace {

using namespace Qt::StringLiterals;

// Three rows of 40 px whose names are `names` (an empty one reads as nothing).
class Rows : public ListRowModel {
 public:
  explicit Rows(QStringList names) : names_(std::move(names)) {}
  int rowCount() const override { return int(names_.size()); }
  QString rowKey(int index) const override { return u"row-"_s + QString::number(index); }
  std::optional<int> indexOfKey(const QString& key) const override {
    const int index = key.mid(4).toInt();
    return index >= 0 && index < rowCount() ? std::optional<int>(index) : std::nullopt;
  }
  std::optional<double> uniformRowHeight() const override { return 40; }
  double measure(int, double, const QWidget*) const override { return 40; }
  void paint(int, QPainter&, const ListRowPaint&) const override {}
  QString accessibleText(int index, double, const QWidget*) const override { return names_[index]; }

 private:
  QStringList names_;
};

// One row of 40 px keyed `key`, read as `read`; what it paints is the subclass's.
class OneRow : public ListRowModel {
 public:
  OneRow(QString key, QString read) : key_(std::move(key)), read_(std::move(read)) {}
  int rowCount() const override { return 1; }
  QString rowKey(int) const override { return key_; }
  std::optional<int> indexOfKey(const QString& key) const override {
    return key == key_ ? std::optional<int>(0) : std::nullopt;
  }
  std::optional<double> uniformRowHeight() const override { return 40; }
  double measure(int, double, const QWidget*) const override { return 40; }
  QString accessibleText(int, double, const QWidget*) const override { return read_; }

 private:
  QString key_;
  QString read_;
};

// A task row that paints its title and its status as a glyph said as `status` (painted without words when
// empty), read as `read`.
class StatusRows : public OneRow {
 public:
  StatusRows(QString status, QString read, char32_t glyph = Icons::checkCircle)
      : OneRow(u"task"_s, std::move(read)), status_(std::move(status)), glyph_(glyph) {}
  void paint(int, QPainter& p, const ListRowPaint& row) const override {
    const QRectF box(row.rect.topLeft(), QSizeF(22, 22));
    if (status_.isEmpty()) {
      paintIcon(p, box, glyph_, 22, Qt::black, IconStyle::fill);
    } else {
      paintIcon(p, box, glyph_, 22, Qt::black, IconStyle::fill, status_);
    }
    p.drawText(row.rect.adjusted(30, 0, 0, 0), Qt::AlignVCenter, u"Book the bus"_s);
  }

 private:
  QString status_;
  char32_t glyph_;
};

// A row that paints the kit's avatar of John Carter (its initials, having no picture) and `tag` beside it,
// read as `read`.
class AvatarRows : public OneRow {
 public:
  AvatarRows(QString tag, QString read) : OneRow(u"person"_s, std::move(read)), tag_(std::move(tag)) {}
  void paint(int, QPainter& p, const ListRowPaint& row) const override {
    const QRectF box(row.rect.topLeft(), QSizeF(32, 32));
    QPainterPath circle;
    circle.addEllipse(box);
    pictures_.paintAvatar(p, circle, box, {u"JC"_s, 7, std::nullopt}, row.view);
    if (!tag_.isEmpty()) p.drawText(row.rect.adjusted(40, 0, 0, 0), Qt::AlignVCenter, tag_);
  }

 private:
  QString tag_;
  RowPictures pictures_{64, [] {}};
};

// A chip painted by hand, as a plain widget: its words reach a reader only through the control it lies in.
class PaintedChip : public QWidget {
 public:
  explicit PaintedChip(QString text) : text_(std::move(text)) { setFixedSize(140, 24); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

 private:
  QString text_;
};

// A star painted by hand beside a card's words, said as `said` (painted without words when empty).
class PaintedStar : public QWidget {
 public:
  explicit PaintedStar(QString said) : said_(std::move(said)) { setFixedSize(24, 24); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (said_.isEmpty()) {
      paintIcon(p, QRectF(rect()), Icons::star, 16, Qt::black, IconStyle::fill);
    } else {
      paintIcon(p, QRectF(rect()), Icons::star, 16, Qt::black, IconStyle::fill, said_);
    }
  }

 private:
  QString said_;
};

// A row of the kit named `name` that shows "Visit date" and the value `value` beside it, and `chip`.
QWidget* rowShowing(const QString& name, const QString& value, QWidget* chip = nullptr) {
  auto* row = new TapTarget;
  row->setObjectName(u"row"_s);
  row->setOnTap([] {});
  row->setAccessibleName(name);
  auto* line = new QHBoxLayout(row);
  line->addWidget(new KitLabel(u"Visit date"_s, TextStyles::body, labelColor(false), row));
  line->addWidget(new KitLabel(value, TextStyles::body, labelColor(true), row));
  if (chip) line->addWidget(chip);
  return row;
}

// A chip that forgot to tell its state: read as a plain button.
class StatelessChip : public ToggleTarget {
 public:
  StatelessChip() : ToggleTarget(ToggleKind::chip) {}
  std::optional<bool> accessibleChecked() const override { return std::nullopt; }
};

// A chip read as a button, checkable and checked: Qt's bridge hands it to a reader as a push button.
class ButtonChip : public ToggleTarget {
 public:
  ButtonChip() : ToggleTarget(ToggleKind::chip) {}
  QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
};

// A switch that always reads as off.
class AlwaysOffSwitch : public ToggleTarget {
 public:
  AlwaysOffSwitch() : ToggleTarget(ToggleKind::check) {}
  std::optional<bool> accessibleChecked() const override { return false; }
};

// A plain widget is read as a nameless panel, or as a window (or a nameless one) once another test's window
// took the keyboard before.
const QString kNamelessPanel = QStringLiteral("read as a nameless panel|read as a window|without a name");

struct Case {
  const char* what;
  std::function<QWidget*()> build;
  QString fault;  // a pattern of what the check says of it; empty when it reads well
};

QWidget* named(QWidget* widget, const QString& name) {
  widget->setObjectName(u"control"_s);
  widget->setAccessibleName(name);
  return widget;
}

// A sheet's card read as a dialog under `title`, holding one named button.
QWidget* dialogOf(const QString& title) {
  installKitAccessibility();
  auto* card = new QWidget;
  card->setObjectName(u"sheet"_s);
  new QVBoxLayout(card);
  card->layout()->addWidget(new QPushButton(u"Done"_s));
  setAccessibleDialog(card);
  card->setAccessibleName(title);
  return card;
}

QWidget* tapped(TapTarget* target) {
  target->setOnTap([] {});
  return target;
}

// A list keyed "names" showing `rows`, which it owns.
QWidget* listOfModel(ListRowModel* rows) {
  auto* list = new VirtualListView;
  list->setObjectName(u"names"_s);
  list->setAccessibleName(u"Names"_s);
  QObject::connect(list, &QObject::destroyed, [rows] { delete rows; });
  list->setModel(rows);
  return list;
}

QWidget* listOf(QStringList names) { return listOfModel(new Rows(std::move(names))); }

class AccessibilityCheckTest : public ::testing::Test {
 protected:
  AccessibilityCheckTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~AccessibilityCheckTest() override { clearApplicationTheme(); }
};

TEST_F(AccessibilityCheckTest, SeesEachKindOfBadlyReadControlAndOnlyThose) {
  const std::vector<Case> cases = {
      {"a panel that shows the pointing hand",
       [] {
         auto* w = new QWidget;
         w->setObjectName(u"control"_s);
         w->setCursor(Qt::PointingHandCursor);
         return w;
       },
       kNamelessPanel},
      {"a panel with an arrow cursor", [] { return named(new QWidget, {}); }, {}},
      {"a nameless Tab stop",
       [] {
         QWidget* w = named(new QPushButton, {});
         return w;
       },
       u"without a name"_s},
      {"a panel that takes focus by click",
       [] {
         QWidget* w = named(new QWidget, {});
         w->setFocusPolicy(Qt::ClickFocus);
         return w;
       },
       kNamelessPanel},
      {"a named button", [] { return named(new QPushButton(u"Send"_s), {}); }, {}},
      {"a frame that takes the keyboard, though named",
       [] {
         QWidget* w = named(new QFrame, u"Photos"_s);
         w->setFocusPolicy(Qt::StrongFocus);
         return w;
       },
       u"read as a frame"_s},
      {"a dialog without a title", [] { return dialogOf({}); },
       u"sheet \\(\\d+, QWidget\\) a dialog without a name"_s},
      {"a dialog under its title", [] { return dialogOf(u"Sort by"_s); }, {}},
      {"a panel that takes the keyboard, read before it was placed",
       [] {
         installKitAccessibility();
         QWidget* w = named(new QWidget, u"Photos and videos"_s);
         w->setFocusPolicy(Qt::StrongFocus);
         QAccessible::queryAccessibleInterface(w);
         return w;
       },
       u"read as a window"_s},
      {"a chip read as a button without its state",
       [] { return named(tapped(new StatelessChip), u"Unread"_s); }, u"a toggle not read as checkable"_s},
      {"a switch that is on and reads as off",
       [] {
         auto* s = new AlwaysOffSwitch;
         s->setChecked(true);
         return named(tapped(s), u"Mute"_s);
       },
       u"on but not read as checked"_s},
      {"the kit's switch, on",
       [] {
         auto* s = new HalvorenSwitch;
         s->setOnChanged([](bool) {});
         s->setOn(true);
         return named(s, u"Mute"_s);
       },
       {}},
      {"a checkable button, checked",
       [] {
         auto* b = new QPushButton(u"Bold"_s);
         b->setCheckable(true);
         b->setChecked(true);
         return b;
       },
       {}},
      {"a chip read as a checkable button: a reader hears a push button and no state",
       [] {
         auto* chip = new ButtonChip;
         chip->setChecked(true);
         return named(tapped(chip), u"Unread"_s);
       },
       u"a toggle read as a push button, which says no state"_s},
      {"the kit's chip, on",
       [] {
         auto* chip = new ToggleTarget(ToggleKind::chip);
         chip->setOnToggled([](bool) {});
         chip->setChecked(true);
         return named(chip, u"Unread"_s);
       },
       {}},
      {"a check box", [] { return new QCheckBox(u"Remember me"_s); }, {}},
      {"a list with a nameless row",
       [] {
         return listOf({u"Anna"_s, QString(), u"Boris"_s});
       },
       u"names/1 \\(34\\) a row or mark without a name"_s},
      {"a row that shows a value it does not say",
       [] { return rowShowing(u"Visit date"_s, u"Jan 2, 2027"_s); },
       u"row \\(43, halvoren::TapTarget\\) does not say \"Jan 2, 2027\", which it shows \"Visit date\""_s},
      {"a row that says the value it shows",
       [] { return rowShowing(u"Visit date, Jan 2, 2027"_s, u"Jan 2, 2027"_s); },
       {}},
      {"a row cut by an ellipsis, said whole",
       [] { return rowShowing(u"Visit date, Saturday, January 2"_s, u"Saturday, Janu…"_s); },
       {}},
      {"a card with a painted chip it does not say",
       [] {
         return rowShowing(u"Visit date, Jan 2, 2027"_s, u"Jan 2, 2027"_s,
                           new PaintedChip(u"You're signed up"_s));
       },
       u"does not say \"You're signed up\", which it shows"_s},
      {"a card that says its chip",
       [] {
         return rowShowing(u"Visit date, Jan 2, 2027, you're signed up"_s, u"Jan 2, 2027"_s,
                           new PaintedChip(u"You're signed up"_s));
       },
       {}},
      {"a card painting a state mark without the words it tells",
       [] { return rowShowing(u"Visit date"_s, QString(), new PaintedStar(QString())); },
       u"row \\(43, halvoren::TapTarget\\) paints a mark \\(U\\+E46A\\) without the words it tells"_s},
      {"a card that says what its mark tells",
       [] { return rowShowing(u"Visit date, favorite"_s, QString(), new PaintedStar(u"Favorite"_s)); },
       {}},
      {"a row with the kit's avatar and its initials",
       [] {
         return rowShowing(u"Visit date with John Carter"_s, QString(),
                           new HalvorenAvatar(u"John Carter"_s, 7, 24));
       },
       {}},
      {"a row with a short tag in capitals it does not say",
       [] { return rowShowing(u"Visit date"_s, QString(), new PaintedChip(u"NEW"_s)); },
       u"does not say \"NEW\", which it shows"_s},
      {"a list row whose avatar shows initials",
       [] { return listOfModel(new AvatarRows(QString(), u"John Carter"_s)); },
       {}},
      {"a list row with a tag in capitals beside the avatar it does not say",
       [] { return listOfModel(new AvatarRows(u"PDF"_s, u"John Carter"_s)); },
       u"names/0 \\(34\\) does not say \"PDF\", which it shows \"John Carter\""_s},
      {"a row beside a switch of its own, each saying its words",
       [] {
         QWidget* row = rowShowing(u"Visit date"_s, QString());
         auto* toggle = new HalvorenSwitch(row);
         toggle->setAccessibleName(u"Remind me"_s);
         toggle->setOnChanged([](bool) {});
         row->layout()->addWidget(toggle);
         return row;
       },
       {}},
      {"a list row whose glyph tells a status its name leaves out",
       [] { return listOfModel(new StatusRows(u"In progress"_s, u"Book the bus"_s)); },
       u"names/0 \\(34\\) does not say \"In progress\", which it shows \"Book the bus\""_s},
      {"a list row that says the status of its glyph",
       [] { return listOfModel(new StatusRows(u"In progress"_s, u"Book the bus, In progress"_s)); },
       {}},
      {"a list row painting a state mark without the words it tells",
       [] { return listOfModel(new StatusRows(QString(), u"Book the bus"_s, Icons::star)); },
       u"names/0 \\(34\\) paints a mark \\(U\\+E46A\\) without the words it tells, which it shows \"Book the bus\""_s},
      {"a list row whose mark tells a state its name leaves out",
       [] { return listOfModel(new StatusRows(u"Muted"_s, u"Book the bus"_s, Icons::bellSlash)); },
       u"names/0 \\(34\\) does not say \"Muted\""_s},
      {"a list row that says what its mark tells",
       [] { return listOfModel(new StatusRows(u"Muted"_s, u"Book the bus, muted"_s, Icons::bellSlash)); },
       {}},
      {"a list row painting a glyph that marks no state",
       [] { return listOfModel(new StatusRows(QString(), u"Book the bus"_s, Icons::caretRight)); },
       {}},
      {"a list whose rows have names",
       [] {
         return listOf({u"Anna"_s, u"Vera"_s, u"Boris"_s});
       },
       {}},
      {"a button inside a tap target that taps nothing, which stays enabled for it",
       [] {
         auto* holder = new TapTarget;
         holder->setAccessibleName(u"INN"_s);
         new QVBoxLayout(holder);
         holder->layout()->addWidget(named(new QPushButton, u"Copy: INN"_s));
         return holder;
       },
       {}},
      {"a link inside a tap target that taps nothing (no Tab stop), disabled with it",
       [] {
         auto* holder = new TapTarget;
         holder->setObjectName(u"holder"_s);
         holder->setAccessibleName(u"INN, Copy: INN"_s);
         new QVBoxLayout(holder);
         auto* link = new KitLabel(u"Copy: INN"_s, TextStyles::body, labelColor(false));
         link->setObjectName(u"control"_s);
         link->setFocusPolicy(Qt::ClickFocus);
         link->setCursor(Qt::PointingHandCursor);
         holder->layout()->addWidget(link);
         return holder;
       },
       u"control \\(\\d+, halvoren::KitLabel\\) disabled with holder, a tap target that taps nothing \"Copy: INN\""_s},
      {"a button disabled on its own inside a tap target that taps nothing",
       [] {
         auto* holder = new TapTarget;
         holder->setAccessibleName(u"INN"_s);
         new QVBoxLayout(holder);
         QWidget* button = named(new QPushButton, u"Copy: INN"_s);
         button->setEnabled(false);
         holder->layout()->addWidget(button);
         return holder;
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget screen;
    screen.resize(320, 200);
    auto* layout = new QVBoxLayout(&screen);
    QWidget* control = c.build();
    control->setParent(&screen);
    layout->addWidget(control);
    screen.show();
    foundation::testing::settleUi();
    const QStringList bad = badlyReadControls(&screen) + unsaidShownWords(&screen);
    if (c.fault.isEmpty()) {
      EXPECT_EQ(bad, QStringList());
    } else {
      EXPECT_EQ(bad.size(), 1) << bad.join(u'\n').toStdString();
      if (bad.isEmpty()) continue;
      EXPECT_TRUE(bad.front().contains(QRegularExpression(c.fault))) << bad.front().toStdString();
    }
  }
}

// A pane a full reader enters, read as a pane (the role the kit gives a screen and its page) under the name
// "Service times".
class PaneAccessible : public QAccessibleWidget {
 public:
  explicit PaneAccessible(QWidget* pane) : QAccessibleWidget(pane, QAccessible::Pane) {}
};

QWidget* paneHolding(const std::function<void(QWidget* pane, QVBoxLayout* column)>& fill,
                     const QString& name = u"Service times"_s) {
  static const bool installed = [] {
    QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
      auto* widget = qobject_cast<QWidget*>(object);
      return widget && widget->objectName() == u"pane" ? new PaneAccessible(widget) : nullptr;
    });
    return true;
  }();
  (void)installed;
  installKitAccessibility();
  auto* pane = new QWidget;
  pane->setObjectName(u"pane"_s);
  pane->setAccessibleName(name);
  fill(pane, new QVBoxLayout(pane));
  return pane;
}

// A full reader says a pane the keyboard enters by its name and then every text inside it that shows,
// relates to nothing and runs to three words: one such text is said as surely as a page of them. Related to
// a control (a buddy) or to the pane (the kit's label), too short, hidden, or the pane's own name, it is not.
TEST_F(AccessibilityCheckTest, SeesAPaneSaidWithOneTextThatLabelsNothing) {
  const QString said = u"a pane said with texts inside it that label nothing"_s;
  const std::vector<Case> cases = {
      {"a four-word text related to nothing",
       [] {
         return paneHolding([](QWidget* pane, QVBoxLayout* column) {
           column->addWidget(new QLabel(u"Doors open at six"_s, pane));
         });
       },
       said + uR"( \("Doors open at six"\) "Service times")"_s},
      {"the same text as the label of a button",
       [] {
         return paneHolding([](QWidget* pane, QVBoxLayout* column) {
           auto* label = new QLabel(u"Doors open at six"_s, pane);
           auto* button = named(new QPushButton(u"Remind me"_s, pane), u"Remind me"_s);
           label->setBuddy(button);
           column->addWidget(label);
           column->addWidget(button);
         });
       },
       {}},
      {"the same text as the kit's label, which labels the pane",
       [] {
         return paneHolding([](QWidget* pane, QVBoxLayout* column) {
           column->addWidget(new KitLabel(u"Doors open at six"_s, TextStyles::body, labelColor(false), pane));
         });
       },
       {}},
      {"a two-word text",
       [] {
         return paneHolding([](QWidget* pane, QVBoxLayout* column) {
           column->addWidget(new QLabel(u"Doors open"_s, pane));
         });
       },
       {}},
      {"three words split across lines",
       [] {
         return paneHolding([](QWidget* pane, QVBoxLayout* column) {
           column->addWidget(new QLabel(u"Doors\nopen\nearly"_s, pane));
         });
       },
       said},
      {"a hidden text",
       [] {
         return paneHolding([](QWidget* pane, QVBoxLayout* column) {
           auto* label = new QLabel(u"Doors open at six"_s, pane);
           column->addWidget(label);
           label->hide();
         });
       },
       {}},
      {"a text that repeats the pane's name",
       [] {
         return paneHolding(
             [](QWidget* pane, QVBoxLayout* column) {
               column->addWidget(new QLabel(u"Sunday service times"_s, pane));
             },
             u"Sunday service times"_s);
       },
       {}},
      // A nameless pane is layout to a reader, which says its texts with the named pane around it, once.
      {"a text in a nameless pane inside the named one",
       [] {
         return paneHolding([](QWidget* pane, QVBoxLayout* column) {
           QWidget* inner = paneHolding(
               [](QWidget* within, QVBoxLayout* lines) {
                 lines->addWidget(new QLabel(u"Doors open at six"_s, within));
               },
               QString());
           inner->setParent(pane);
           column->addWidget(inner);
         });
       },
       said + uR"( \("Doors open at six"\) "Service times")"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget screen;
    screen.resize(320, 200);
    auto* layout = new QVBoxLayout(&screen);
    QWidget* pane = c.build();
    pane->setParent(&screen);
    layout->addWidget(pane);
    screen.show();
    foundation::testing::settleUi();
    const QStringList found = talkativePanes(&screen);
    if (c.fault.isEmpty()) {
      EXPECT_EQ(found, QStringList());
    } else {
      EXPECT_EQ(found.size(), 1)
          << "a full reader says \"Service times\" with the text, but the check found: "
          << (found.isEmpty() ? "nothing" : found.join(u'\n').toStdString());
      if (found.isEmpty()) continue;
      EXPECT_TRUE(found.front().contains(QRegularExpression(c.fault))) << found.front().toStdString();
    }
  }
}

}  // namespace
}  // namespace halvoren::testing
