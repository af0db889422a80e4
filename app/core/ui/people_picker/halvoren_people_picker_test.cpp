#include "app/core/ui/people_picker/halvoren_people_picker.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/testing/focus_trail_testing.h"
#include "foundation/testing/widget_keys.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

const PickerPerson anna{.id = 1, .name = QStringLiteral("Anna Petrova"), .subtitle = QStringLiteral("Youth")};
const PickerPerson boris{.id = 2, .name = QStringLiteral("Boris")};
const PickerPerson joanna{.id = 3, .name = QStringLiteral("Joanna Ivanova")};
const PickerPerson alyona{.id = 4, .name = QStringLiteral("Алёна Фёдорова")};
const QList<PickerPerson> everyone{anna, boris, joanna, alyona};

QList<qint64> idsOf(const QList<PickerPerson>& people) {
  QList<qint64> ids;
  for (const auto& p : people) ids << p.id;
  return ids;
}

TEST(PickerPersonTest, ListedPeopleMatchTheTrimmedFoldedQueryInOrder) {
  struct Case {
    const char* query;
    bool screenFilters;
    QList<qint64> ids;
  };
  const Case cases[] = {
      {"", false, {1, 2, 3, 4}},  {"   ", false, {1, 2, 3, 4}}, {"ann", false, {1, 3}},
      {"  ANNA ", false, {1, 3}}, {"ova", false, {1, 3}},       {"ова", false, {4}},
      {"zzz", false, {}},         {"zzz", true, {1, 2, 3, 4}},  {"bor", false, {2}},
      {"алена", false, {4}},      {" ФЕДОР", false, {4}},       {"фёд", false, {4}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(idsOf(pickerListedPeople(everyone, QString::fromUtf8(c.query), c.screenFilters)), c.ids)
        << "query '" << c.query << "'";
  }
}

TEST(PickerPersonTest, ChipCaptionIsTheFirstWord) {
  EXPECT_EQ(pickerChipCaption(QStringLiteral("Anna Petrova")), QStringLiteral("Anna"));
  EXPECT_EQ(pickerChipCaption(QStringLiteral("Boris")), QStringLiteral("Boris"));
  EXPECT_EQ(pickerChipCaption(QStringLiteral(" Anna")), QString())
      << "a leading space leaves nothing before it";
}

class PeoplePickerTest : public ::testing::Test {
 protected:
  PeoplePickerTest() {
    setApplicationTheme(HalvorenTheme::light());
    window_.resize(400, 700);
    picker_ = new HalvorenPeoplePicker(&window_);
    picker_->setGeometry(0, 0, 400, 700);
    picker_->setEmptyText(QStringLiteral("Nobody found"));
    picker_->setPeople(everyone);
    // The screen owns the selection and rebuilds the picker with it.
    picker_->setOnToggle([this](const PickerPerson& person) {
      toggled_ << person.id;
      if (chosenIds_.contains(person.id)) {
        chosenIds_.remove(person.id);
        chosen_.removeIf([&](const PickerPerson& p) { return p.id == person.id; });
      } else {
        chosenIds_.insert(person.id);
        chosen_ << person;
      }
      picker_->setSelection(chosen_, chosenIds_);
    });
    window_.show();
  }
  ~PeoplePickerTest() override { clearApplicationTheme(); }

  // The widgets the user can see now (replaced parts are deleted later).
  template <typename T = QWidget>
  T* visible(const QString& key) {
    return foundation::testing::findShownKey<T>(window_, key);
  }
  void click(const QString& key) { foundation::testing::clickCentre(visible(key), key); }

  QWidget window_;
  HalvorenPeoplePicker* picker_ = nullptr;
  QList<PickerPerson> chosen_;
  QSet<qint64> chosenIds_;
  QList<qint64> toggled_;
};

TEST_F(PeoplePickerTest, RowsAndChipsToggleThroughTheSameCallback) {
  EXPECT_EQ(visible(QStringLiteral("people-picker-strip")), nullptr) << "nothing chosen: no strip";
  const int searchTopWithoutStrip = picker_->searchField()->mapTo(&window_, QPoint()).y();
  EXPECT_EQ(searchTopWithoutStrip, 0) << "and no gap above the search field";

  click(QStringLiteral("pick-3"));
  click(QStringLiteral("pick-1"));
  EXPECT_EQ(toggled_, (QList<qint64>{3, 1}));
  ASSERT_NE(visible(QStringLiteral("people-picker-strip")), nullptr);
  EXPECT_NE(visible(QStringLiteral("selected-chip-3")), nullptr);
  EXPECT_NE(visible(QStringLiteral("pick-mark-on")), nullptr);
  EXPECT_EQ(visible<QWidget>(QStringLiteral("pick-1"))->findChild<QWidget*>(QStringLiteral("pick-mark-on")) !=
                nullptr,
            true);
  EXPECT_NE(visible<QWidget>(QStringLiteral("pick-2"))->findChild<QWidget*>(QStringLiteral("pick-mark-off")),
            nullptr);

  click(QStringLiteral("selected-chip-3"));
  EXPECT_EQ(toggled_, (QList<qint64>{3, 1, 3}));
  EXPECT_EQ(visible(QStringLiteral("selected-chip-3")), nullptr);
  EXPECT_NE(visible(QStringLiteral("selected-chip-1")), nullptr);
}

// A reader hears each row as a check box by the person's name, checked while the person is picked, and a
// press on it (the reader's own toggle) picks or lets go as a click does.
TEST_F(PeoplePickerTest, ARowSaysWhetherItsPersonIsPicked) {
  const auto read = [this](const QString& key) {
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(visible(key));
    if (!row) return QStringLiteral("<none>");
    if (row->role() != QAccessible::CheckBox || !row->state().checkable)
      return row->text(QAccessible::Name) + QStringLiteral(" (no check box)");
    return row->text(QAccessible::Name) +
           (row->state().checked ? QStringLiteral(", checked") : QStringLiteral(", not checked"));
  };
  EXPECT_EQ(read(QStringLiteral("pick-1")), QStringLiteral("Anna Petrova, Youth, not checked"));
  click(QStringLiteral("pick-1"));
  EXPECT_EQ(read(QStringLiteral("pick-1")), QStringLiteral("Anna Petrova, Youth, checked"));
  EXPECT_EQ(read(QStringLiteral("pick-2")), QStringLiteral("Boris, not checked"));
  QAccessibleInterface* boris = QAccessible::queryAccessibleInterface(visible(QStringLiteral("pick-2")));
  ASSERT_NE(boris->actionInterface(), nullptr);
  boris->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(toggled_, (QList<qint64>{1, 2}));
  EXPECT_EQ(read(QStringLiteral("pick-2")), QStringLiteral("Boris, checked"));
  click(QStringLiteral("selected-chip-1"));
  EXPECT_EQ(read(QStringLiteral("pick-1")), QStringLiteral("Anna Petrova, Youth, not checked"))
      << "letting go by the chip unchecks the row";
}

// Space on a row picks its person and leaves the keyboard on that row, built again, where a reader hears it
// checked and nothing else on the way (not the search field, not a row on its way out), in the list as it
// stands in a form and in the picker's own scrolled list; the search field keeps the keyboard as the list
// narrows under it.
TEST_F(PeoplePickerTest, TheKeyboardStaysOnTheRowItPicked) {
  QApplication::setActiveWindow(&window_);
  for (const bool fillHeight : {false, true}) {
    SCOPED_TRACE(fillHeight ? "its own scrolled list" : "a list in a form");
    picker_->setFillHeight(fillHeight);
    chosen_.clear();
    chosenIds_.clear();
    toggled_.clear();
    picker_->setSelection(chosen_, chosenIds_);
    visible(QStringLiteral("pick-2"))->setFocus(Qt::TabFocusReason);
    const testing::FocusTrail trail;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(toggled_, QList<qint64>{2});
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "the keyboard went nowhere";
    EXPECT_EQ(focused->objectName(), QStringLiteral("pick-2"));
    EXPECT_EQ(focused, visible(QStringLiteral("pick-2"))) << "the row shown now, not the one let go";
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(focused)->state().checked);
    EXPECT_EQ(trail.heard(), QStringList{QStringLiteral("Boris")})
        << "heard on the way: " << trail.heard().join(QStringLiteral(" | ")).toStdString();
  }

  picker_->searchField()->input()->editor()->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(picker_->searchField()->input()->editor(), QStringLiteral("bo"));
  EXPECT_TRUE(picker_->searchField()->isAncestorOf(QApplication::focusWidget()));
}

// Space on a chip lets its person go and leaves the keyboard in the strip, as a chips field does: on the chip
// that took its place, on the one before it when it was the last, and on the search field once none is left.
TEST_F(PeoplePickerTest, RemovingAChipByKeyboardKeepsTheKeyboardAmongTheChips) {
  QApplication::setActiveWindow(&window_);
  for (const char* key : {"pick-1", "pick-3", "pick-2"}) click(QString::fromLatin1(key));
  struct Step {
    const char* removed;
    const char* then;
  };
  const Step steps[] = {
      {"selected-chip-3", "selected-chip-2"},  // the next chip moves into its place
      {"selected-chip-2", "selected-chip-1"},  // the last one: the chip before it
      {"selected-chip-1", ""},                 // none left: the search field
  };
  visible(QStringLiteral("selected-chip-3"))->setFocus(Qt::TabFocusReason);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.removed);
    QWidget* chip = QApplication::focusWidget();
    ASSERT_NE(chip, nullptr);
    ASSERT_EQ(chip->objectName(), QString::fromLatin1(step.removed));
    QTest::keyClick(chip, Qt::Key_Space);
    EXPECT_EQ(visible(QString::fromLatin1(step.removed)), nullptr) << "the chip is gone";
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "the keyboard went nowhere";
    if (*step.then) {
      EXPECT_EQ(focused, visible(QString::fromLatin1(step.then)))
          << "the keyboard is on " << focused->objectName().toStdString();
    } else {
      EXPECT_EQ(focused, picker_->searchField()->input()->editor())
          << "the keyboard is on " << focused->objectName().toStdString();
    }
  }
  EXPECT_EQ(toggled_, (QList<qint64>{1, 3, 2, 3, 2, 1}));
}

TEST_F(PeoplePickerTest, TypingFiltersByNameAndShowsTheEmptyText) {
  picker_->searchController()->setText(QStringLiteral("ANN"));
  EXPECT_NE(visible(QStringLiteral("pick-1")), nullptr);
  EXPECT_EQ(visible(QStringLiteral("pick-2")), nullptr);
  EXPECT_NE(visible(QStringLiteral("pick-3")), nullptr);
  picker_->searchController()->setText(QStringLiteral("   "));
  EXPECT_NE(visible(QStringLiteral("pick-2")), nullptr) << "spaces list everybody";
  picker_->searchController()->setText(QStringLiteral("zzz"));
  auto* empty = visible<KitLabel>(QStringLiteral("people-picker-empty"));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->text(), QStringLiteral("Nobody found"));
  EXPECT_EQ(visible(QStringLiteral("people-picker-card")), nullptr);
}

TEST_F(PeoplePickerTest, AScreenThatHearsTheQueryFiltersItself) {
  QStringList heard;
  picker_->setOnQueryChanged([&](const QString& q) {
    heard << q;
    EXPECT_EQ(picker_->query(), q) << "stored before the screen hears it";
  });
  QTest::keyClicks(picker_->searchField()->input()->editor(), QStringLiteral(" zz"));
  picker_->searchController()->setText(QStringLiteral(" zz"));  // the same text again: nothing to report
  EXPECT_EQ(heard, (QStringList{QStringLiteral(" "), QStringLiteral(" z"), QStringLiteral(" zz")}));
  EXPECT_NE(visible(QStringLiteral("pick-2")), nullptr) << "nobody is hidden locally";
  picker_->setPeople({boris});
  EXPECT_EQ(visible(QStringLiteral("pick-1")), nullptr);
  EXPECT_NE(visible(QStringLiteral("pick-2")), nullptr);
}

TEST_F(PeoplePickerTest, FillHeightScrollsItsOwnList) {
  picker_->setFillHeight(true);
  auto* scroll = visible<QScrollArea>(QStringLiteral("people-picker-scroll"));
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->isAncestorOf(visible(QStringLiteral("pick-2"))));
  click(QStringLiteral("pick-2"));
  EXPECT_EQ(visible<QScrollArea>(QStringLiteral("people-picker-scroll")), scroll)
      << "the list survives a toggle";
}

}  // namespace
}  // namespace halvoren
