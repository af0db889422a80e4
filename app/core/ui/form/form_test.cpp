#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/form/form_card_rows.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/halvoren_info_row.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/media/deferred_avatar_images_testing.h"
#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override { clearApplicationTheme(); }
};

TEST_F(FormTest, CardDrawsADividerBetweenNeighboursOnly) {
  EXPECT_EQ(HalvorenFormCard({new QWidget}).dividerCount(), 0);
  EXPECT_EQ(HalvorenFormCard({new QWidget, new QWidget, new QWidget}).dividerCount(), 2);
  EXPECT_EQ(HalvorenFormCard({}).dividerCount(), 0);
}

// Tab goes down a card's rows in the order they stand, also when some of them were made inside the page
// before the card (a row wrapped in its selection tint, as the settings' section rows are) and the others
// only joined it with the card.
TEST_F(FormTest, TabGoesDownACardsRowsInTheOrderTheyStand) {
  using namespace Qt::StringLiterals;
  QWidget window;
  window.resize(400, 400);
  auto* column = new QWidget(&window);
  auto* layout = new QVBoxLayout(column);
  column->resize(400, 400);
  window.show();
  QApplication::setActiveWindow(&window);
  const QStringList labels{u"Security"_s, u"Chat folders"_s, u"Privacy"_s, u"Blocked"_s, u"Appearance"_s};
  QList<QWidget*> rows;
  for (int i = 0; i < labels.size(); ++i) {
    auto* row = new HalvorenFormRow(labels[i]);
    row->setObjectName(labels[i]);
    row->setOnTap([] {});
    if (i % 2 == 0) {
      rows.append(row);
      continue;
    }
    auto* tint = new QWidget(column);  // made inside the page, as a selection tint is
    auto* inside = new QVBoxLayout(tint);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(row);
    rows.append(tint);
  }
  layout->addWidget(new HalvorenFormCard(rows, column));
  foundation::testing::settleUi();
  column->findChild<QWidget*>(labels.first())->setFocus(Qt::TabFocusReason);
  QStringList walked{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
  for (int i = 1; i < labels.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walked.append(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
  }
  EXPECT_EQ(walked, labels);
}

TEST(FormRowWidthsTest, TitleAndValueShareTheRow) {
  // W = 300 − 8 = 292.
  const FormRowWidths noValue = formRowWidths(300, false, false, 50, 0);
  EXPECT_DOUBLE_EQ(noValue.title, 300);
  const FormRowWidths longValue = formRowWidths(300, true, false, 50, 1000);
  EXPECT_DOUBLE_EQ(longValue.value, 0.85 * 292);
  EXPECT_DOUBLE_EQ(longValue.title, 292 - 0.85 * 292);
  const FormRowWidths shortValue = formRowWidths(300, true, false, 50, 60);
  EXPECT_DOUBLE_EQ(shortValue.value, 60);
  const FormRowWidths flexible = formRowWidths(300, true, true, 1000, 40);
  EXPECT_DOUBLE_EQ(flexible.title, 0.6 * 292);
  EXPECT_DOUBLE_EQ(flexible.value, 292 - 0.6 * 292);
}

TEST_F(FormTest, RowsReactOnlyWithACallback) {
  QWidget window;
  auto* row = new HalvorenFormRow(QStringLiteral("Language"), &window);
  row->setObjectName(QStringLiteral("settings-language"));
  row->setGeometry(0, 0, 375, 52);
  window.show();
  EXPECT_FALSE(row->isEnabled());
  int taps = 0;
  int longPresses = 0;
  row->setOnTap([&] { ++taps; });
  row->setOnLongPress([&] { ++longPresses; });
  QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("settings-language")), Qt::LeftButton);
  EXPECT_EQ(taps, 1);

  HalvorenInfoRow info(QStringLiteral("Phone"), QStringLiteral("+7"));
  EXPECT_FALSE(info.isEnabled());
  EXPECT_GE(info.heightForWidth(375), 68);
}

// An info row without a tap that ends in a button (a requisite's copy button) keeps that button working by
// mouse and by keyboard: Tab reaches the row, read as its label and value, then the button.
TEST_F(FormTest, AnInfoRowKeepsItsTrailingButtonWorking) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* row = new HalvorenInfoRow(QStringLiteral("INN"), QStringLiteral("7701234567"));
  column->addWidget(row);
  auto* copy = new HalvorenFormRow(QStringLiteral("Copy: INN"));
  copy->setFixedSize(44, 44);
  int copies = 0;
  copy->setOnTap([&] { ++copies; });
  row->setTrailing(copy);
  window.resize(375, 120);
  window.show();
  QApplication::setActiveWindow(&window);

  ASSERT_TRUE(copy->isEnabled()) << "the row took its button's input away with it";
  QTest::mouseClick(copy, Qt::LeftButton, {}, copy->rect().center());
  EXPECT_EQ(copies, 1) << "a click on the button copied nothing";

  row->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(row->hasFocus()) << "the row is no Tab stop";
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(row);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->role(), QAccessible::StaticText) << "a row that taps nothing is read as a button";
  EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("INN, 7701234567"))
      << "a reader says a text by its name alone";
  QTest::keyClick(&window, Qt::Key_Tab);
  EXPECT_TRUE(copy->hasFocus()) << "Tab from the row does not reach its button";
  QTest::keyClick(copy, Qt::Key_Return);
  EXPECT_EQ(copies, 2) << "Return on the button copied nothing";
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(copies, 2) << "a click on the row beside the button copied";
  EXPECT_FALSE(row->isPressedDown());
}

// A title longer than its row (a Russian one in the settings list) wraps onto a second line, shown whole, and
// the row grows to hold it.
TEST_F(FormTest, ALongTitleWrapsAndIsShownWhole) {
  QWidget window;
  window.setLocale(QLocale(QLocale::Russian));
  auto* row = new HalvorenFormRow(QStringLiteral("Политика конфиденциальности"), &window);
  auto* leading = new QWidget;
  leading->setFixedSize(30, 30);
  row->setLeading(leading);
  row->setChevron(true);
  const int width = 260;
  row->setGeometry(0, 0, width, row->heightForWidth(width));
  window.show();
  auto* title = qobject_cast<KitLabel*>(row->titleWidget());
  ASSERT_NE(title, nullptr);
  const QFont font = kitFont(title, TextStyles::body);
  ASSERT_GT(textWidth(title->text(), font), title->width()) << "the title does not fit one line";
  EXPECT_NEAR(title->height(), textHeight(title->text(), font, title->width(), {.maxLines = 0}), 1.0)
      << "every line of it is shown";
  EXPECT_GT(row->height(), HalvorenFormRow::kMinHeight);
}

// A screen reader hears the switch as a check box with its state, and can flip it; a row as a button it can
// press.
TEST_F(FormTest, SwitchesAndRowsAreReadWithTheirRoleStateAndAction) {
  QWidget window;
  auto* toggle = new HalvorenSwitch(&window);
  toggle->setAccessibleName(QStringLiteral("Notifications"));
  toggle->setOnChanged([toggle](bool on) { toggle->setOn(on); });
  auto* row = new HalvorenFormRow(QStringLiteral("Language"), &window);
  int rowTaps = 0;
  row->setOnTap([&] { ++rowTaps; });
  window.show();

  QAccessibleInterface* sw = QAccessible::queryAccessibleInterface(toggle);
  ASSERT_NE(sw, nullptr);
  EXPECT_EQ(sw->role(), QAccessible::CheckBox);
  EXPECT_EQ(sw->text(QAccessible::Name), QStringLiteral("Notifications"));
  EXPECT_TRUE(sw->state().checkable);
  EXPECT_FALSE(sw->state().checked);
  ASSERT_NE(sw->actionInterface(), nullptr);
  ASSERT_TRUE(sw->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  sw->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(sw->state().checked);

  QAccessibleInterface* r = QAccessible::queryAccessibleInterface(row);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->role(), QAccessible::Button);
  EXPECT_EQ(r->text(QAccessible::Name), QStringLiteral("Language"));
  r->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(rowTaps, 1);
}

// A row is read as one sees it: its title with its value, a row of its own views by the texts they show
// (hidden ones left out), a choice as a radio button with its state.
TEST_F(FormTest, ARowIsReadWithItsValueItsShownTextsAndItsChoice) {
  QWidget window;
  auto* valued = new HalvorenFormRow(QStringLiteral("Spaces"), &window);
  valued->setValue(QStringLiteral("Grace Church"));
  auto* retitled = new HalvorenFormRow(QStringLiteral("Language"), &window);
  retitled->setValue(QStringLiteral("English"));
  retitled->setValue(QStringLiteral("Русский"));
  auto* spinning = new HalvorenFormRow(QStringLiteral("Log out"), &window);
  spinning->setValue(QStringLiteral("Soon"));
  spinning->setValueWidget(new QWidget);
  auto* custom = new HalvorenFormRow(QString(), &window);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->addWidget(new KitLabel(QStringLiteral("10:00 – 11:00 · Seminar"), TextStyles::footnote,
                                 [](const QWidget* w) { return kitColors(w).labelSecondary; }));
  column->addWidget(new KitLabel(QStringLiteral("Prayer and fasting"), TextStyles::body,
                                 [](const QWidget* w) { return kitColors(w).labelPrimary; }));
  auto* hidden = new KitLabel(QStringLiteral("12 seats left"), TextStyles::footnote,
                              [](const QWidget* w) { return kitColors(w).labelSecondary; });
  column->addWidget(hidden);
  hidden->hide();
  custom->setTitleWidget(content);
  auto* chosen = new HalvorenFormRow(QStringLiteral("English"), &window);
  chosen->setChoice(true);
  auto* other = new HalvorenFormRow(QStringLiteral("Русский"), &window);
  other->setChoice(false);
  window.show();

  const struct {
    const char* what;
    HalvorenFormRow* row;
    QAccessible::Role role;
    QString name;
    std::optional<bool> checked;
  } cases[] = {
      {"a title and its value", valued, QAccessible::Button, QStringLiteral("Spaces, Grace Church"), {}},
      {"the value set last", retitled, QAccessible::Button, QStringLiteral("Language, Русский"), {}},
      {"a value view without text", spinning, QAccessible::Button, QStringLiteral("Log out"), {}},
      {"a title view of its own",
       custom,
       QAccessible::Button,
       QStringLiteral("10:00 – 11:00 · Seminar, Prayer and fasting"),
       {}},
      {"the chosen one of a choice", chosen, QAccessible::RadioButton, QStringLiteral("English"), true},
      {"another one of a choice", other, QAccessible::RadioButton, QStringLiteral("Русский"), false},
  };
  for (const auto& c : cases) {
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(c.row);
    ASSERT_NE(read, nullptr) << c.what;
    EXPECT_EQ(read->role(), c.role) << c.what;
    EXPECT_EQ(read->text(QAccessible::Name), c.name) << c.what;
    EXPECT_EQ(read->state().checkable, c.checked.has_value()) << c.what;
    EXPECT_EQ(read->state().checked, c.checked.value_or(false)) << c.what;
  }
}

// The painted card rows fade the selection tint: the newly selected row from nothing, the one it leaves
// from full, both over the pane's 200 ms.
TEST_F(FormTest, CardRowsFadeTheSelectionTintAsItMoves) {
  using namespace Qt::StringLiterals;
  foundation::FakeClock clock;
  VirtualListView view;
  setWidgetClock(&view, &clock);
  view.resize(320, 240);
  FormCardRows rows;
  const auto withSelected = [](const QString& selected) {
    QList<FormCardRows::Row> list;
    for (const QString& key : {u"a"_s, u"b"_s})
      list.append({.key = key, .title = key, .selected = key == selected});
    return list;
  };
  rows.setRows(withSelected(u"a"_s));
  view.setModel(&rows);
  view.show();
  foundation::testing::settleUi();
  const auto shade = [&view](const QString& key) {
    const QRectF box = *view.rowRect(key);
    return view.viewport()->grab().toImage().pixelColor(QPoint(int(box.right()) - 40, int(box.center().y())));
  };
  const QColor full = shade(u"a"_s);
  const QColor plain = shade(u"b"_s);
  ASSERT_NE(full, plain) << "a selection made before the first paint shows at once";

  rows.setRows(withSelected(u"b"_s));
  foundation::testing::settleUi();
  EXPECT_EQ(shade(u"a"_s), full);
  EXPECT_EQ(shade(u"b"_s), plain);
  clock.advance(std::chrono::milliseconds(100));
  foundation::testing::settleUi();
  const QColor leaving = shade(u"a"_s);
  const QColor arriving = shade(u"b"_s);
  EXPECT_NE(leaving, full);
  EXPECT_NE(leaving, plain);
  EXPECT_NE(arriving, plain);
  EXPECT_NE(arriving, full);
  clock.advance(std::chrono::milliseconds(100));
  foundation::testing::settleUi();
  EXPECT_EQ(shade(u"a"_s), plain);
  EXPECT_EQ(shade(u"b"_s), full);
}

// A leading picture is asked for once through the window's images, by the thumbnail its rule names, and
// painted in its square once it came; a source without a thumbnail asks nothing and leaves the square empty.
TEST_F(FormTest, CardRowsPaintAPictureInItsSquareOnceItCame) {
  using namespace Qt::StringLiterals;
  foundation::FakeClock clock;
  VirtualListView view;
  setWidgetClock(&view, &clock);
  auto images = std::make_shared<DeferredAvatarImages>();
  setAvatarImages(&view, images);
  view.resize(320, 240);
  FormCardRows rows;
  rows.setPictures(
      96, [](const QString& source, int size, const MediaUrlBases& bases) -> std::optional<RowThumb> {
        if (!source.startsWith(u"logo/"_s)) return std::nullopt;
        return RowThumb{.url = bases.restBaseUrl + u"/"_s + source + u"/"_s + QString::number(size),
                        .cacheKey = source};
      });
  rows.setRows({{.key = u"with"_s, .title = u"Retreat"_s, .picture = {{.source = u"logo/7"_s}}},
                {.key = u"without"_s, .title = u"Fair"_s, .picture = {{.source = u"elsewhere/8"_s}}}});
  view.setModel(&rows);
  view.show();
  foundation::testing::settleUi();
  const auto squareCentre = [&view](const QString& key) {
    const QRectF box = *view.rowRect(key);
    // The 40 px square starts at the row's 16 px inset and stands in the middle of its height.
    return view.viewport()->grab().toImage().pixelColor(
        QPoint(int(box.left()) + 16 + 20, int(box.center().y())));
  };
  const QColor empty = squareCentre(u"with"_s);
  EXPECT_EQ(images->requested, QStringList{u"https://api.test/logo/7/96"_s});
  EXPECT_EQ(images->cacheKeys, QStringList{u"logo/7"_s});
  view.viewport()->repaint();
  EXPECT_EQ(images->requested.size(), 1) << "a repaint does not ask again";

  images->arrive(u"https://api.test/logo/7/96"_s, Qt::red);
  clock.flushMicrotasks();
  foundation::testing::settleUi();
  EXPECT_EQ(squareCentre(u"with"_s), QColor(Qt::red));
  EXPECT_EQ(squareCentre(u"without"_s), empty);
  EXPECT_EQ(images->requested.size(), 1);
}

}  // namespace
}  // namespace halvoren
