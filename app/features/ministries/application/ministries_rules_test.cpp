// The ministries as tree rows and as search rows, the name order, the interim order of a pin change, and who
// may manage a ministry's members.
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/application/ministry_tree.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

Ministry ministry(qint64 id, const QString& name, std::optional<qint64> parentId = std::nullopt,
                  bool pinned = false) {
  Ministry m;
  m.id = id;
  m.name = name;
  m.parentId = parentId;
  m.isPinned = pinned;
  return m;
}

// "D0 A0 B1 …": each row's name and depth.
QString shape(const QList<MinistryTreeRow>& rows) {
  QStringList parts;
  for (const MinistryTreeRow& row : rows) parts.append(row.ministry.name + QString::number(row.depth));
  return parts.join(u' ');
}

QString names(const QList<Ministry>& ministries) {
  QStringList parts;
  for (const Ministry& m : ministries) parts.append(m.name + (m.isPinned ? u"*"_s : QString()));
  return parts.join(u' ');
}

TEST(MinistryTreeTest, RowsAndDepths) {
  struct Case {
    const char* what;
    QList<Ministry> input;
    QString rows;
  };
  const Case cases[] = {
      {"roots pinned first then by name, children by name, an unknown parent makes a root",
       {ministry(2, u"B"_s, 1), ministry(5, u"E"_s, 999), ministry(1, u"A"_s), ministry(3, u"C"_s, 1),
        ministry(4, u"D"_s, std::nullopt, true)},
       u"D0 A0 B1 C1 E0"_s},
      {"a ministry that is its own parent is a root",
       {ministry(1, u"Self"_s, 1), ministry(2, u"Kid"_s, 1)},
       u"Self0 Kid1"_s},
      {"a cycle follows all roots, starting from the first by name",
       {ministry(2, u"Y"_s, 1), ministry(1, u"X"_s, 2), ministry(3, u"Root"_s)},
       u"Root0 X0 Y1"_s},
      {"one hanging below a cycle that sorts first starts at depth 0 too",
       {ministry(1, u"X"_s, 2), ministry(2, u"Y"_s, 1), ministry(3, u"A"_s, 2)},
       u"A0 X0 Y1"_s},
      {"a pinned child keeps its place among its siblings",
       {ministry(1, u"Top"_s), ministry(2, u"Zed"_s, 1, true), ministry(3, u"Ann"_s, 1)},
       u"Top0 Ann1 Zed1"_s},
      {"names are lower-cased first: a small a before a capital B",
       {ministry(1, u"Bravo"_s), ministry(2, u"alpha"_s), ministry(3, u"Charlie"_s)},
       u"alpha0 Bravo0 Charlie0"_s},
      {"deep chains have no depth limit",
       {ministry(1, u"L0"_s), ministry(2, u"L1"_s, 1), ministry(3, u"L2"_s, 2), ministry(4, u"L3"_s, 3)},
       u"L00 L11 L22 L33"_s},
      {"no ministries, no rows", {}, u""_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shape(buildMinistryTree(c.input)), c.rows);
  }
}

TEST(MinistryTreeTest, ARepeatedIdAppearsOnce) {
  const QList<MinistryTreeRow> rows = buildMinistryTree({ministry(1, u"A"_s), ministry(1, u"A again"_s)});
  EXPECT_EQ(rows.size(), 1);
}

TEST(MinistryTreeTest, CompareByName) {
  struct Case {
    QString a;
    QString b;
    int sign;
  };
  const Case cases[] = {
      {u"Choir"_s, u"choir"_s, 0},
      {u"alpha"_s, u"Bravo"_s, -1},
      {u"Zeta"_s, u"alpha"_s, 1},
      {u"Ёлка"_s, u"ёлка"_s, 0},
      // Code units, not the alphabet: "ё" (U+0451) comes after "я" (U+044F).
      {u"ёж"_s, u"яхта"_s, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.a + u" / "_s + c.b).toStdString());
    const int got = compareMinistriesByName(ministry(1, c.a), ministry(2, c.b));
    EXPECT_EQ((got > 0) - (got < 0), c.sign);
  }
}

TEST(MinistryTreeTest, ASearchFlattensTheTreePinnedFirstInTheListsOrder) {
  const QList<Ministry> list = {ministry(4, u"Youth band"_s, 1, true), ministry(1, u"Music"_s),
                                ministry(2, u"Kids music"_s, 1), ministry(3, u"Band"_s, std::nullopt, true)};
  struct Case {
    const char* what;
    QString query;
    QString rows;
  };
  const Case cases[] = {
      {"a blank query gives the tree", u"   "_s, u"Band0 Music0 Kids music1 Youth band1"_s},
      {"matches at depth 0, pinned first", u" BAND"_s, u"Youth band0 Band0"_s},
      {"a child whose parent does not match stands alone", u"kids"_s, u"Kids music0"_s},
      {"nothing matches", u"choir"_s, u""_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(shape(ministryListRows(list, c.query)), c.rows);
  }
}

TEST(MinistryPinOrderTest, APinChangeSortsPinnedFirstThenByDescendingId) {
  const QList<Ministry> list = {ministry(2, u"B"_s, std::nullopt, true), ministry(1, u"A"_s),
                                ministry(3, u"C"_s), ministry(5, u"E"_s)};
  EXPECT_EQ(names(withMinistryPin(list, 3, true)), u"C* B* E A"_s);
  EXPECT_EQ(names(withMinistryPin(list, 2, false)), u"E C B A"_s);
  EXPECT_EQ(names(withMinistryPin(list, 9, true)), u"B* E C A"_s) << "an unknown id only reorders";
}

TEST(MinistryPermissionsTest, WhoMayManageAMinistrysMembers) {
  const QString members = QString::fromUtf16(kMinistryMembersManagePermission);
  const QString ministries = QString::fromUtf16(kMinistriesManagePermission);
  struct Case {
    const char* what;
    std::optional<qint64> user;
    QSet<QString> permissions;
    bool allowed;
  };
  const Case cases[] = {
      {"both permissions, any ministry", 9, {members, ministries}, true},
      {"both permissions, no user id", std::nullopt, {members, ministries}, true},
      {"members only, a leader", 3, {members}, true},
      {"members only, a responsible", 4, {members}, true},
      {"members only, someone else", 9, {members}, false},
      {"members only, no user id", std::nullopt, {members}, false},
      {"a leader without the members permission", 3, {ministries}, false},
      {"nothing", 3, {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(canManageMinistryMembers(c.user, {3}, c.permissions, {4}), c.allowed) << c.what;
  }
}

}  // namespace
}  // namespace halvoren
