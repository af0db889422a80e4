// The order of a family's lists, a child's age on the calendar and the child form's phone.
#include "app/features/family/domain/family_roster.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

FamilyMember member(qint64 id, std::optional<QString> last, std::optional<QString> first,
                    std::optional<QDate> born = std::nullopt, QString role = u"CHILD"_s) {
  FamilyMember m;
  m.personId = id;
  m.lastName = std::move(last);
  m.firstName = std::move(first);
  m.birthDate = born;
  m.role = std::move(role);
  return m;
}

QList<qint64> ids(const QList<FamilyMember>& members) {
  QList<qint64> out;
  for (const FamilyMember& m : members) out.append(m.personId);
  return out;
}

TEST(SortFamilyChildrenTest, OldestFirstThenByNameThenIdAndUndatedLast) {
  const QDate sameDay(2018, 4, 2);
  FamilyMember withMiddle = member(6, u"Lee"_s, u"Ann"_s, sameDay);
  withMiddle.middleName = u"B"_s;
  const QList<FamilyMember> children = {
      member(1, std::nullopt, u"Zed"_s),  // undated
      member(2, u"Lee"_s, u"Ann"_s, sameDay),
      member(3, u"Adams"_s, u"Tom"_s, QDate(2020, 1, 1)),  // youngest dated
      member(4, u"LEE"_s, u"ann"_s, sameDay),              // same name in another case: by id
      member(5, u"Brown"_s, u"Kim"_s, QDate(2015, 6, 7)),  // oldest
      withMiddle,
      member(7, u"Able"_s, u"Al"_s),  // undated, sorts before "zed"
  };
  EXPECT_EQ(ids(sortFamilyChildren(children)), (QList<qint64>{5, 2, 4, 6, 3, 7, 1}));
}

TEST(SortFamilyAdultsTest, HeadThenSpouseThenOtherRolesEachByName) {
  const QList<FamilyMember> adults = {member(1, u"Zhou"_s, u"A"_s, std::nullopt, u"GUARDIAN"_s),
                                      member(2, u"B"_s, u"B"_s, std::nullopt, u"SPOUSE"_s),
                                      member(3, u"Y"_s, u"Y"_s, std::nullopt, u"HEAD"_s),
                                      member(4, u"Abel"_s, u"C"_s, std::nullopt, u"OTHER"_s)};
  EXPECT_EQ(ids(sortFamilyAdults(adults)), (QList<qint64>{3, 2, 4, 1}));
}

TEST(FamilyAgeYearsTest, CountsWholeYearsOnTheCalendar) {
  const QDate today(2026, 5, 4);
  const std::vector<std::pair<QDate, std::optional<int>>> cases = {
      {QDate(2019, 5, 4), 7},             // birthday today
      {QDate(2019, 5, 5), 6},             // birthday tomorrow
      {QDate(2019, 6, 1), 6},             // a later month
      {QDate(2025, 12, 31), 0},           // under one year
      {today, 0},                         // born today
      {QDate(2026, 5, 5), std::nullopt},  // ahead
      {QDate(2031, 5, 4), std::nullopt},
  };
  for (const auto& [born, years] : cases)
    EXPECT_EQ(familyAgeYears(born, today), years) << born.toString().toStdString();
}

TEST(ChildPhoneTest, OnlyAnInternationalNumberOfAKnownPlanIsSent) {
  struct Case {
    QString typed;
    std::optional<QString> normalized;
    std::optional<QString> sent;
  };
  const std::vector<Case> cases = {
      {u"+7 (900) 000-00-00"_s, u"+79000000000"_s, u"+79000000000"_s},
      {u"8 900 000-00-00"_s, u"89000000000"_s, std::nullopt},  // no "+": the format error
      {u" +7 999 123 45 67 "_s, u"+79991234567"_s, u"+79991234567"_s},
      {u"+7 000 000 00 00"_s, u"+70000000000"_s, std::nullopt},  // the right shape, but no such number
      {u"+12"_s, u"+12"_s, std::nullopt},
      {u"   "_s, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    const std::optional<QString> normalized = normalizedChildPhone(c.typed);
    EXPECT_EQ(normalized, c.normalized);
    EXPECT_EQ(normalized ? childPhoneToSend(*normalized) : std::nullopt, c.sent);
  }
}

}  // namespace
}  // namespace halvoren
