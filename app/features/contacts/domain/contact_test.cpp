#include "app/core/people/contact.h"
#include "app/features/contacts/domain/contacts_sort.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

Contact named(QString first, std::optional<QString> last = std::nullopt) {
  Contact c;
  c.firstName = std::move(first);
  c.lastName = std::move(last);
  return c;
}

QStringList namesOf(const QList<Contact>& contacts) {
  QStringList out;
  for (const Contact& c : contacts) out.append(c.shownName());
  return out;
}

TEST(ContactTest, NamesFallBackToThePhoneThenAQuestionMark) {
  struct Case {
    Contact contact;
    QString shown;
    QString initials;
  };
  Contact middle = named(u"Ivan"_s, u"Sidorov"_s);
  middle.middleName = u"Petrovich"_s;
  Contact phoneOnly = named(QString());
  phoneOnly.phone = u" +7 900 "_s;
  const Case cases[] = {
      {named(u"  Anna "_s, u"Ivanova"_s), u"Anna Ivanova"_s, u"AI"_s},
      {middle, u"Ivan Petrovich Sidorov"_s, u"IS"_s},
      {phoneOnly, u"+7 900"_s, u"?"_s},
      {named(QString()), u"?"_s, u"?"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.contact.shownName(), c.shown);
    EXPECT_EQ(c.contact.initials(), c.initials) << c.shown.toStdString();
  }
}

TEST(ContactTest, TagAndAccentPreferTheirIds) {
  Contact both = named(u"Ann"_s);
  both.id = 7;
  both.userId = 42;
  EXPECT_EQ(both.heroTag(), u"contact-avatar-42"_s);
  EXPECT_EQ(both.accent(), 7);
  Contact none = named(u"Ann"_s);
  EXPECT_EQ(none.heroTag(), u"contact-avatar-Ann"_s);
  EXPECT_EQ(none.accent(), named(u"Ann"_s).accent());
  EXPECT_GE(none.accent(), 0);

  Contact linked = both;
  linked.userId = 9;
  EXPECT_EQ(linked.withUserId(5).userId, 9);
  EXPECT_EQ(named(u"Bo"_s).withUserId(5).userId, 5);
  EXPECT_EQ(linked.withCanMessage(std::nullopt).canMessage, std::nullopt);
  EXPECT_EQ(linked.withCanMessage(false).canMessage, false);
  EXPECT_FALSE(linked.withCanMessage(false).canBeMessaged());
}

TEST(ContactTest, ChurchMembershipFollowsGuestThenMemberThenSource) {
  Contact c = named(u"A"_s);
  c.source = u"WORKSPACE"_s;
  EXPECT_TRUE(c.isChurchMember());
  c.isGuest = true;
  c.isWorkspaceMember = true;
  EXPECT_FALSE(c.isChurchMember());
  c.isGuest = false;
  c.source = u"MANUAL"_s;
  EXPECT_TRUE(c.isChurchMember());
  c.isWorkspaceMember = false;
  EXPECT_FALSE(c.isChurchMember());
}

TEST(ContactTest, WorkspaceIdsColumnSkipsWhatIsNoNumber) {
  EXPECT_EQ(decodeContactWorkspaceIds(u"3,,x,15"_s), (QList<qint64>{3, 15}));
  EXPECT_EQ(decodeContactWorkspaceIds(u""_s), QList<qint64>());
  EXPECT_EQ(decodeContactWorkspaceIds(std::nullopt), QList<qint64>());
  EXPECT_EQ(encodeContactWorkspaceIds({}), u""_s);
  EXPECT_EQ(encodeContactWorkspaceIds({12, 40, 7}), u"12,40,7"_s);
}

TEST(ContactTest, ScopeKeepsUntiedContactsEverywhere) {
  Contact untied = named(u"Free"_s);
  Contact tied = named(u"Tied"_s);
  tied.workspaceIds = {3, 15};
  EXPECT_TRUE(contactInScope(untied, 4));
  EXPECT_TRUE(contactInScope(tied, 15));
  EXPECT_FALSE(contactInScope(tied, 4));
  const QList<Contact> all{untied, tied};
  EXPECT_EQ(namesOf(filterContactsByScope(all, 4)), (QStringList{u"Free"_s}));
  EXPECT_TRUE(filterContactsByScope(all, std::nullopt).isSharedWith(all));
}

TEST(ContactTest, SearchFoldsCaseAndYoAndMatchesEveryTokenAnywhere) {
  Contact petr = named(u"Пётр"_s, u"Иванов"_s);
  Contact anna = named(u"Anna"_s, u"Lee"_s);
  anna.username = u"annalee"_s;
  anna.phone = u"+7 900 111"_s;
  Contact pastor = named(u"Mark"_s);
  pastor.title = u"Pastor"_s;
  const QList<Contact> all{petr, anna, pastor};
  struct Case {
    QString query;
    QStringList found;
  };
  const Case cases[] = {
      {u"ИВАН  пет"_s, {u"Пётр Иванов"_s}},
      {u"петр"_s, {u"Пётр Иванов"_s}},
      {u"annalee"_s, {u"Anna Lee"_s}},
      {u"@annalee"_s, {}},
      {u"900"_s, {u"Anna Lee"_s}},
      {u"900111"_s, {}},
      {u"pastor"_s, {u"Mark"_s}},
      // Only the first three words count: "zzz" is dropped.
      {u"a n l zzz"_s, {u"Anna Lee"_s}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(namesOf(filterContacts(all, c.query)), c.found) << c.query.toStdString();
  EXPECT_TRUE(filterContacts(all, u"   "_s).isSharedWith(all));
}

TEST(ContactTest, OnlineFirstIsAStablePartition) {
  Contact a = named(u"A"_s), b = named(u"B"_s), c = named(u"C"_s), d = named(u"D"_s), e = named(u"E"_s);
  a.userId = 1;
  b.userId = 2;
  c.userId = 3;
  d.userId = 4;
  EXPECT_EQ(namesOf(sortContactsOnlineFirst({a, b, c, d, e}, {4, 2})),
            (QStringList{u"B"_s, u"D"_s, u"A"_s, u"C"_s, u"E"_s}));
}

}  // namespace
}  // namespace halvoren
