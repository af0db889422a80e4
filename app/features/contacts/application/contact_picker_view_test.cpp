// The picking rules of the contact picker: who may be listed in each mode, the search and its leading rows,
// the strip of chosen people beside a search, and what the workspace scope hides.
#include "app/features/contacts/application/contact_picker_view.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

Contact pickerPerson(qint64 id, QString first, std::optional<qint64> userId, QList<qint64> workspaces = {}) {
  Contact c;
  c.id = id;
  c.firstName = std::move(first);
  c.userId = userId;
  c.workspaceIds = std::move(workspaces);
  return c;
}

QStringList pickerNames(const QList<Contact>& contacts) {
  QStringList out;
  for (const Contact& c : contacts) out.append(c.shownName());
  return out;
}

// Ann (user 11) and Bo (12) of space 1, Carl (13) and Cora (14) of space 2, Dan without an account, Эля (16)
// of no particular space.
QList<Contact> pickerBook() {
  return {pickerPerson(1, u"Ann"_s, 11, {1}),           pickerPerson(2, u"Bo"_s, 12, {1}),
          pickerPerson(3, u"Carl"_s, 13, {2}),          pickerPerson(4, u"Cora"_s, 14, {2}),
          pickerPerson(5, u"Dan"_s, std::nullopt, {1}), pickerPerson(6, u"Эля"_s, 16, {})};
}

TEST(ContactPickerViewTest, EachModeListsThePickableContactsOnly) {
  struct Case {
    const char* what;
    std::optional<QList<qint64>> selected;
    bool showUnlinked;
    QSet<qint64> excluded;
    QStringList listed;
  };
  const Case cases[] = {
      {"multi mode never lists a contact without an account",
       QList<qint64>{},
       false,
       {},
       {u"Ann"_s, u"Bo"_s, u"Carl"_s, u"Cora"_s, u"Эля"_s}},
      {"multi mode ignores showUnlinked",
       QList<qint64>{},
       true,
       {},
       {u"Ann"_s, u"Bo"_s, u"Carl"_s, u"Cora"_s, u"Эля"_s}},
      {"multi mode leaves out the excluded users",
       QList<qint64>{},
       false,
       {12, 16},
       {u"Ann"_s, u"Carl"_s, u"Cora"_s}},
      {"single mode leaves out contacts without an account",
       std::nullopt,
       false,
       {},
       {u"Ann"_s, u"Bo"_s, u"Carl"_s, u"Cora"_s, u"Эля"_s}},
      {"single mode with showUnlinked lists them",
       std::nullopt,
       true,
       {},
       {u"Ann"_s, u"Bo"_s, u"Carl"_s, u"Cora"_s, u"Dan"_s, u"Эля"_s}},
      {"an excluded user is not listed in single mode either",
       std::nullopt,
       true,
       {11},
       {u"Bo"_s, u"Carl"_s, u"Cora"_s, u"Dan"_s, u"Эля"_s}},
  };
  for (const Case& c : cases) {
    ContactPickerViewInputs in{.contacts = pickerBook()};
    in.selectedUserIds = c.selected;
    in.showUnlinked = c.showUnlinked;
    in.excludeUserIds = c.excluded;
    const ContactPickerView view = contactPickerView(in);
    EXPECT_EQ(pickerNames(view.visible), c.listed) << c.what;
    EXPECT_EQ(view.multi, c.selected.has_value()) << c.what;
    EXPECT_EQ(view.hidden, 0) << c.what;
  }
}

TEST(ContactPickerViewTest, ABlankQueryKeepsTheLeadingRowsAndAnyLetterHidesThem) {
  struct Case {
    QString query;
    bool leadingShown;
    QStringList listed;
  };
  const Case cases[] = {
      {u""_s, true, {u"Ann"_s, u"Bo"_s, u"Carl"_s, u"Cora"_s, u"Эля"_s}},
      {u"   "_s, true, {u"Ann"_s, u"Bo"_s, u"Carl"_s, u"Cora"_s, u"Эля"_s}},
      {u"c"_s, false, {u"Carl"_s, u"Cora"_s}},
      {u"  COR "_s, false, {u"Cora"_s}},
      {u"эля"_s, false, {u"Эля"_s}},
      {u"zz"_s, false, {}},
  };
  for (const Case& c : cases) {
    ContactPickerViewInputs in{.contacts = pickerBook(), .query = c.query};
    in.hasLeading = true;
    const ContactPickerView view = contactPickerView(in);
    EXPECT_EQ(view.leadingShown, c.leadingShown) << c.query.toStdString();
    EXPECT_EQ(pickerNames(view.visible), c.listed) << c.query.toStdString();
    EXPECT_EQ(view.empty(), c.listed.isEmpty() && !c.leadingShown) << c.query.toStdString();
  }
}

TEST(ContactPickerViewTest, TheStripKeepsEveryChosenPickablePersonInTheCallersOrderWhileSearching) {
  ContactPickerViewInputs in{.contacts = pickerBook(), .query = u"Cor"_s};
  // 99 is in no contact, 5's contact has no account, 11 is chosen twice.
  in.selectedUserIds = QList<qint64>{16, 12, 99, 11, 11};
  ContactPickerView view = contactPickerView(in);
  EXPECT_EQ(pickerNames(view.selected), (QStringList{u"Эля"_s, u"Bo"_s, u"Ann"_s}));
  EXPECT_EQ(pickerNames(view.visible), QStringList{u"Cora"_s});

  // An excluded person drops out of the strip, though the caller still holds the id.
  in.excludeUserIds = {12};
  view = contactPickerView(in);
  EXPECT_EQ(pickerNames(view.selected), (QStringList{u"Эля"_s, u"Ann"_s}));

  // Single mode has no strip.
  in.selectedUserIds.reset();
  EXPECT_TRUE(contactPickerView(in).selected.isEmpty());
}

TEST(ContactPickerViewTest, ANarrowedScopeHidesOtherSpacesCountsTheirMatchesAndLeavesTheStripToIt) {
  ContactPickerViewInputs in{.contacts = pickerBook()};
  in.selectedUserIds = QList<qint64>{13, 11};
  in.filterAvailable = true;
  in.scope = ListScope::activeWorkspace;
  in.activeWorkspaceId = 1;
  ContactPickerView view = contactPickerView(in);
  EXPECT_TRUE(view.scopeNarrowed);
  EXPECT_EQ(pickerNames(view.visible), (QStringList{u"Ann"_s, u"Bo"_s, u"Эля"_s}));
  EXPECT_EQ(view.hidden, 2);
  // Carl of space 2 is chosen but outside the active space: not in the strip.
  EXPECT_EQ(pickerNames(view.selected), QStringList{u"Ann"_s});

  // A query that matches only people of other spaces: nothing listed, two hidden.
  in.query = u"c"_s;
  view = contactPickerView(in);
  EXPECT_TRUE(view.visible.isEmpty());
  EXPECT_EQ(view.hidden, 2);
  EXPECT_TRUE(view.empty());

  // After "Show all contacts" the same query finds them.
  in.scope = ListScope::all;
  view = contactPickerView(in);
  EXPECT_EQ(pickerNames(view.visible), (QStringList{u"Carl"_s, u"Cora"_s}));
  EXPECT_EQ(view.hidden, 0);

  // A user with one workspace never has the narrowing, whatever the stored choice.
  in.scope = ListScope::activeWorkspace;
  in.filterAvailable = false;
  view = contactPickerView(in);
  EXPECT_FALSE(view.scopeNarrowed);
  EXPECT_EQ(pickerNames(view.visible), (QStringList{u"Carl"_s, u"Cora"_s}));
  EXPECT_EQ(view.hidden, 0);
}

}  // namespace
}  // namespace halvoren
