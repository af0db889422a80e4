// The contact picker over a scripted address book: the rows each mode lists and what a tap on them does, the
// strip that follows the caller's selection while the user searches, the leading rows, and the loading,
// error and empty states with the scope's "Show all contacts".
#include "app/features/contacts/presentation/contact_picker_list.h"

#include "app/core/lists/effective_chat_scope.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStackedWidget>

#include <algorithm>
#include <stdexcept>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

Contact listPerson(qint64 id, QString first, std::optional<qint64> userId, QList<qint64> workspaces = {}) {
  Contact c;
  c.id = id;
  c.firstName = std::move(first);
  c.userId = userId;
  c.workspaceIds = std::move(workspaces);
  return c;
}

// Ann (user 11) and Bo (12) of space 1, Carl (13) of space 2, Dan without an account.
QList<Contact> listBook() {
  return {listPerson(1, u"Ann"_s, 11, {1}), listPerson(2, u"Bo"_s, 12, {1}),
          listPerson(3, u"Carl"_s, 13, {2}), listPerson(4, u"Dan"_s, std::nullopt, {1})};
}

QCoro::Task<ListScope> scopeNow(ListScope scope) { co_return scope; }

class ContactPickerListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    std::shared_ptr<foundation::Clock> clock = clock_;
    auto stream = list_.stream();
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(clock),
        contactsListProvider.overrideWith([stream](foundation::Ref&) { return stream; }),
        listScopeFilterAvailableProvider.overrideWith([this](foundation::Ref&) { return filterAvailable_; }),
        effectiveContactScopeProvider.overrideWith([this](foundation::Ref) { return scopeNow(scope_); }),
        activeWorkspaceIdProvider.overrideWith([](foundation::Ref&) { return std::optional<qint64>(1); }),
    });
  }
  void TearDown() override {
    picker_.reset();
    container_.reset();
    clearApplicationTheme();
  }
  ContactPickerList* open(ContactPickerOptions options) {
    options.searchHint = u"Search"_s;
    options.emptyText = u"Nobody found"_s;
    options.errorText = u"Failed to load contacts."_s;
    // The previous picker goes first, so that the providers it watched are built again.
    picker_.reset();
    settle();
    picker_ = std::make_unique<ContactPickerList>(*container_, std::move(options));
    picker_->resize(400, 700);
    picker_->show();
    settle();
    return picker_.get();
  }
  ContactPickerOptions multi() {
    ContactPickerOptions options;
    options.selectedUserIds = QList<qint64>{};
    options.onToggle = [this](const Contact& c) {
      toggled_.append(*c.userId);
      // The caller owns the selection and hands it back.
      if (chosen_.contains(*c.userId)) {
        chosen_.removeAll(*c.userId);
      } else {
        chosen_.append(*c.userId);
      }
      picker_->setSelectedUserIds(chosen_);
    };
    return options;
  }
  void settle() {
    clock_->advance(std::chrono::milliseconds(0));
    foundation::testing::settleUi();
  }
  void publish(QList<Contact> contacts) {
    list_.add(std::move(contacts));
    settle();
  }
  void type(const QString& text) {
    picker_->searchController()->setText(text);
    settle();
  }
  QString page() const {
    auto* stack = picker_->findChild<QStackedWidget*>();
    QWidget* current = stack ? stack->currentWidget() : nullptr;
    if (!current) return {};
    if (current->objectName().isEmpty()) {
      if (auto* label = current->findChild<KitLabel*>()) return label->objectName();
    }
    return current->objectName();
  }
  QStringList chips() const {
    QStringList out;
    for (auto* chip : picker_->findChildren<TapTarget*>()) {
      if (chip->objectName().startsWith(u"selected-chip-"_s) && chip->isVisibleTo(picker_.get()))
        out.append(chip->objectName());
    }
    // Chips stand left to right in the caller's order.
    std::sort(out.begin(), out.end(), [this](const QString& a, const QString& b) {
      return picker_->findChild<QWidget*>(a)->x() < picker_->findChild<QWidget*>(b)->x();
    });
    return out;
  }
  void clickRow(const QString& key) {
    VirtualListView* list = picker_->list();
    list->layoutNow();
    const std::optional<QRectF> box = list->rowRect(key);
    ASSERT_TRUE(box) << key.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box->center().toPoint());
    settle();
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  foundation::StreamController<QList<Contact>> list_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<ContactPickerList> picker_;
  bool filterAvailable_ = false;
  ListScope scope_ = ListScope::all;
  QList<qint64> toggled_;
  QList<qint64> chosen_;
};

TEST_F(ContactPickerListTest, MultiModeTogglesThroughTheCallerAndTheStripFollowsItsSelection) {
  ContactPickerOptions options = multi();
  options.excludeUserIds = {12};
  open(std::move(options));
  EXPECT_EQ(page(), u"contact-picker-loading"_s);
  publish(listBook());
  EXPECT_EQ(page(), u"contact-picker-list"_s);
  EXPECT_EQ(picker_->rowKeys(), (QStringList{u"participant-row-11"_s, u"participant-row-13"_s}))
      << "no contact without an account, nobody excluded";

  clickRow(u"participant-row-13"_s);
  clickRow(u"participant-row-11"_s);
  EXPECT_EQ(toggled_, (QList<qint64>{13, 11}));
  EXPECT_EQ(chips(), (QStringList{u"selected-chip-13"_s, u"selected-chip-11"_s}));

  // A search that matches neither keeps both chips while the list shows the matches.
  type(u"ca"_s);
  EXPECT_EQ(picker_->rowKeys(), QStringList{u"participant-row-13"_s});
  type(u"zz"_s);
  EXPECT_EQ(page(), u"contact-picker-empty"_s);
  EXPECT_EQ(chips(), (QStringList{u"selected-chip-13"_s, u"selected-chip-11"_s}));

  // A tap on a chip hands the person to the caller, who removes them.
  picker_->findChild<TapTarget*>(u"selected-chip-13"_s)->tap();
  settle();
  EXPECT_EQ(toggled_, (QList<qint64>{13, 11, 13}));
  EXPECT_EQ(chips(), QStringList{u"selected-chip-11"_s});

  // The caller's new exclusions drop a chosen person from the strip and the list.
  picker_->setExcludeUserIds({11, 12});
  type(QString());
  EXPECT_TRUE(chips().isEmpty());
  EXPECT_EQ(picker_->rowKeys(), QStringList{u"participant-row-13"_s});
}

// Space on a chip lets its person go and keeps the keyboard in the strip: on the chip that took its place,
// and on the search once none is left, rather than on the next control of the sheet.
TEST_F(ContactPickerListTest, RemovingAChipByKeyboardKeepsTheKeyboardAmongTheChips) {
  open(multi());
  publish(listBook());
  clickRow(u"participant-row-13"_s);
  clickRow(u"participant-row-11"_s);
  ASSERT_EQ(chips(), (QStringList{u"selected-chip-13"_s, u"selected-chip-11"_s}));
  QApplication::setActiveWindow(picker_.get());
  for (QWidget* chip : picker_->findChildren<QWidget*>(u"selected-chip-13"_s))
    if (chip->isVisible()) chip->setFocus(Qt::TabFocusReason);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  settle();
  EXPECT_EQ(chips(), QStringList{u"selected-chip-11"_s});
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr) << "the keyboard went nowhere";
  EXPECT_EQ(focused->objectName(), u"selected-chip-11"_s);
  QTest::keyClick(focused, Qt::Key_Space);
  settle();
  EXPECT_TRUE(chips().isEmpty());
  focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr) << "the keyboard went nowhere";
  EXPECT_TRUE(picker_->findChild<QWidget*>(u"contact-picker-search"_s)->isAncestorOf(focused))
      << "the keyboard is on " << focused->objectName().toStdString();
  EXPECT_EQ(toggled_, (QList<qint64>{13, 11, 13, 11}));
}

// A reader hears whether each person of a picker of several is picked, as the row's checked state that the
// painted mark shows; the rows of a single pick carry no such state.
TEST_F(ContactPickerListTest, ARowOfSeveralSaysWhetherItsPersonIsPicked) {
  const auto heard = [this] {
    QStringList rows;
    picker_->list()->layoutNow();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(picker_->list()->viewport());
    for (int i = 0; list && i < list->childCount(); ++i) {
      const QAccessibleInterface* row = list->child(i);
      const QAccessible::State state = row->state();
      rows << row->text(QAccessible::Name) + (!state.checkable ? u""_s
                                              : state.checked  ? u", checked"_s
                                                               : u", not checked"_s);
    }
    return rows;
  };
  open(multi());
  publish(listBook());
  EXPECT_EQ(heard(), (QStringList{u"Ann, not checked"_s, u"Bo, not checked"_s, u"Carl, not checked"_s}));
  clickRow(u"participant-row-12"_s);
  EXPECT_EQ(heard(), (QStringList{u"Ann, not checked"_s, u"Bo, checked"_s, u"Carl, not checked"_s}));
  picker_->findChild<TapTarget*>(u"selected-chip-12"_s)->tap();
  settle();
  EXPECT_EQ(heard(), (QStringList{u"Ann, not checked"_s, u"Bo, not checked"_s, u"Carl, not checked"_s}))
      << "letting go by the chip unchecks the row";

  // By keyboard: Return on the row picks its person, and the reader hears the row it is on checked, once.
  QApplication::setActiveWindow(picker_.get());
  picker_->list()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(picker_->list(), Qt::Key_Down);
  settle();
  {
    testing::AccessibleEventRecorder told;
    QTest::keyClick(picker_->list(), Qt::Key_Return);
    settle();
    EXPECT_EQ(toggled_.last(), 11);
    QStringList checkedRows;
    for (const auto& e : told.events())
      if (e.type == QAccessible::StateChanged && e.state.checked) checkedRows << e.name;
    EXPECT_EQ(checkedRows, QStringList{u"Ann"_s});
  }
  EXPECT_EQ(picker_->list()->keyboardRow(), u"participant-row-11"_s) << "the keyboard stays on the row";

  ContactPickerOptions single;
  single.onPick = [](const Contact&) {};
  open(std::move(single));
  publish(listBook());
  EXPECT_EQ(heard(), (QStringList{u"Ann"_s, u"Bo"_s, u"Carl"_s})) << "a single pick is no check box";
}

TEST_F(ContactPickerListTest, SingleModePicksLinkedContactsAndShowsTheUnlinkedOnlyWhenAsked) {
  for (const bool showUnlinked : {false, true}) {
    QList<QString> picked;
    ContactPickerOptions options;
    options.onPick = [&picked](const Contact& c) { picked.append(c.shownName()); };
    options.showUnlinked = showUnlinked;
    open(std::move(options));
    publish(listBook());
    QStringList expected{u"contact-row-p1"_s, u"contact-row-p2"_s, u"contact-row-p3"_s};
    if (showUnlinked) expected.append(u"contact-row-p4"_s);
    EXPECT_EQ(picker_->rowKeys(), expected) << showUnlinked;
    if (showUnlinked) {
      clickRow(u"contact-row-p4"_s);
      EXPECT_TRUE(picked.isEmpty()) << "a contact without an account is only shown";
    }
    clickRow(u"contact-row-p2"_s);
    EXPECT_EQ(picked, QList<QString>{u"Bo"_s});
    EXPECT_TRUE(chips().isEmpty());
  }
}

TEST_F(ContactPickerListTest, LeadingRowsStandAboveTheContactsUntilTheUserTypes) {
  ContactPickerOptions options;
  options.onPick = [](const Contact&) {};
  auto* action = new QWidget;
  action->setObjectName(u"compose-new-group"_s);
  options.leading = {action};
  open(std::move(options));
  publish({});
  auto* leading = picker_->findChild<QWidget*>(u"contact-picker-leading"_s);
  ASSERT_NE(leading, nullptr);
  EXPECT_TRUE(leading->isVisibleTo(picker_.get())) << "leading rows show even with no contacts";
  EXPECT_NE(page(), u"contact-picker-empty"_s);
  publish(listBook());
  type(u"   "_s);
  EXPECT_TRUE(leading->isVisibleTo(picker_.get())) << "a blank query filters nothing";
  type(u"a"_s);
  EXPECT_FALSE(leading->isVisibleTo(picker_.get()));
  EXPECT_EQ(picker_->rowKeys(), (QStringList{u"contact-row-p1"_s, u"contact-row-p3"_s}));
}

TEST_F(ContactPickerListTest, TheEmptyStateSaysWhenTheWorkspaceScopeHidesTheMatches) {
  struct Case {
    const char* what;
    bool filterAvailable;
    ListScope scope;
    QString query;
    QString page;
    QString title;
    bool showAll;
  };
  const Case cases[] = {
      {"narrowed, the match is in another space", true, ListScope::activeWorkspace, u"carl"_s,
       u"contact-picker-empty"_s, u"No contacts in this space"_s, true},
      {"all spaces: the same query finds him",
       true,
       ListScope::all,
       u"carl"_s,
       u"contact-picker-list"_s,
       {},
       false},
      {"one workspace never narrows",
       false,
       ListScope::activeWorkspace,
       u"carl"_s,
       u"contact-picker-list"_s,
       {},
       false},
      {"nobody matches anywhere", true, ListScope::activeWorkspace, u"zz"_s, u"contact-picker-empty"_s,
       u"Nobody found"_s, false},
  };
  for (const Case& c : cases) {
    filterAvailable_ = c.filterAvailable;
    scope_ = c.scope;
    open(multi());
    publish(listBook());
    type(c.query);
    EXPECT_EQ(page(), c.page) << c.what;
    if (c.page != u"contact-picker-empty"_s) continue;
    auto* empty = picker_->findChild<QWidget*>(u"contact-picker-empty"_s);
    QStringList texts;
    for (auto* label : empty->findChildren<KitLabel*>()) {
      if (label->isVisibleTo(empty)) texts.append(label->text());
    }
    ASSERT_FALSE(texts.isEmpty()) << c.what;
    EXPECT_EQ(texts.first(), c.title) << c.what;
    EXPECT_EQ(picker_->findChild<QWidget*>(u"contact-picker-show-all"_s)->isVisibleTo(empty), c.showAll)
        << c.what;
  }
}

// In a sheet (the new-message sheet) one looks for a person first: the search has the keyboard as the sheet
// opens, and a screen reader hears the rows by the names they show.
TEST_F(ContactPickerListTest, InASheetTheSearchHasTheKeyboardOnOpenAndTheRowsAreReadByName) {
  QWidget window;
  window.resize(420, 760);
  auto* opener = new TapTarget(&window);
  opener->setGeometry(0, 0, 40, 40);
  opener->setOnTap([] {});
  window.show();
  QApplication::setActiveWindow(&window);
  opener->setFocus();
  ContactPickerOptions options;
  options.onPick = [](const Contact&) {};
  options.searchHint = u"Search"_s;
  auto* picker = new ContactPickerList(*container_, std::move(options));
  auto* route =
      new ModalRoute(picker, [](QWidget* content, QSize area) { content->setGeometry(QRect({}, area)); });
  route->open(AppOverlay::of(&window));
  publish(listBook());
  auto* search = picker->findChild<KitTextInput*>();
  ASSERT_NE(search, nullptr);
  QWidget* focused = QApplication::focusWidget();
  EXPECT_TRUE(focused && (focused == search || search->isAncestorOf(focused)))
      << (focused ? focused->metaObject()->className() : "nothing has the focus");

  picker->list()->layoutNow();
  QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(picker->list()->viewport());
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->role(), QAccessible::List);
  QStringList names;
  for (int i = 0; i < rows->childCount(); ++i) names.append(rows->child(i)->text(QAccessible::Name));
  EXPECT_TRUE(names.contains(u"Ann"_s) && names.contains(u"Bo"_s)) << names.join(u'|').toStdString();

  route->close();
  EXPECT_EQ(QApplication::focusWidget(), opener) << "the keyboard goes back to what opened the sheet";
}

TEST_F(ContactPickerListTest, AFailedLoadShowsTheCallersErrorAndRecoversWithData) {
  open(multi());
  list_.addError(std::make_exception_ptr(std::runtime_error("offline")));
  settle();
  EXPECT_EQ(page(), u"contact-picker-error"_s);
  EXPECT_EQ(picker_->findChild<KitLabel*>(u"contact-picker-error"_s)->text(), u"Failed to load contacts."_s);
  publish(listBook());
  EXPECT_EQ(page(), u"contact-picker-list"_s);
}

}  // namespace
}  // namespace halvoren
