// The order of a family's lists and the facts a child row shows: adults by role (head, spouse, others), then
// name; children oldest first, those without a birth date last; ties by name (last, first, middle, lower-cased,
// compared by code units) and then person id. A child's age in whole years, and the phone of the child form in
// the international form it is sent in.
//
//   const QList<FamilyMember> kids = sortFamilyChildren(children);
//   familyAgeYears(QDate(2019, 5, 4), QDate(2026, 5, 3));   // 6
//   normalizedChildPhone(u"+7 (900) 000-00-00"_s);           // "+79000000000"
//
// Pure functions; any thread.
#pragma once

#include "app/features/family/domain/family_member.h"

#include <QtCore/QDate>
#include <QtCore/QList>

#include <optional>

namespace halvoren {

QList<FamilyMember> sortFamilyChildren(QList<FamilyMember> members);
QList<FamilyMember> sortFamilyAdults(QList<FamilyMember> members);

// Whole years from `birthDate` to `today`; none for a birth date after today.
std::optional<int> familyAgeYears(const QDate& birthDate, const QDate& today);

// The trimmed text's digits, with the "+" kept when it started with one; none when blank.
std::optional<QString> normalizedChildPhone(const QString& text);
// Whether a normalised phone is "+" and 7 to 15 digits and a valid number of its country's plan; what is sent
// is the parser's international form.
std::optional<QString> childPhoneToSend(const QString& normalized);
// What an edit sends for an optional field: the value when there is one; the empty text, which the server
// takes as "remove it", when the child had a value the user emptied; none (the key left out) otherwise.
std::optional<QString> childFieldToSend(const std::optional<QString>& value,
                                        const std::optional<QString>& stored);

}  // namespace halvoren
