#include "app/features/family/domain/family_roster.h"

#include "foundation/phone/phone_number_parser.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString familyNameKey(const FamilyMember& member) {
  QStringList parts;
  for (const std::optional<QString>& part : {member.lastName, member.firstName, member.middleName}) {
    if (part && !part->trimmed().isEmpty()) parts.append(part->trimmed().toLower());
  }
  return parts.join(u' ');
}

bool familyByNameThenId(const FamilyMember& a, const FamilyMember& b) {
  const int byName = QString::compare(familyNameKey(a), familyNameKey(b), Qt::CaseSensitive);
  if (byName != 0) return byName < 0;
  return a.personId < b.personId;
}

int familyRoleRank(const QString& role) {
  if (role == u"HEAD") return 0;
  if (role == u"SPOUSE") return 1;
  return 2;
}

}  // namespace

QList<FamilyMember> sortFamilyChildren(QList<FamilyMember> members) {
  std::stable_sort(members.begin(), members.end(), [](const FamilyMember& a, const FamilyMember& b) {
    if (a.birthDate && b.birthDate) {
      if (*a.birthDate != *b.birthDate) return *a.birthDate < *b.birthDate;
      return familyByNameThenId(a, b);
    }
    if (a.birthDate.has_value() != b.birthDate.has_value()) return a.birthDate.has_value();
    return familyByNameThenId(a, b);
  });
  return members;
}

QList<FamilyMember> sortFamilyAdults(QList<FamilyMember> members) {
  std::stable_sort(members.begin(), members.end(), [](const FamilyMember& a, const FamilyMember& b) {
    const int ra = familyRoleRank(a.role);
    const int rb = familyRoleRank(b.role);
    if (ra != rb) return ra < rb;
    return familyByNameThenId(a, b);
  });
  return members;
}

std::optional<int> familyAgeYears(const QDate& birthDate, const QDate& today) {
  int years = today.year() - birthDate.year();
  if (today.month() < birthDate.month() ||
      (today.month() == birthDate.month() && today.day() < birthDate.day()))
    --years;
  if (years < 0) return std::nullopt;
  return years;
}

std::optional<QString> normalizedChildPhone(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  QString digits;
  for (const QChar c : trimmed) {
    if (c >= u'0' && c <= u'9') digits.append(c);
  }
  return trimmed.startsWith(u'+') ? u"+"_s + digits : digits;
}

std::optional<QString> childPhoneToSend(const QString& normalized) {
  static const QRegularExpression e164(u"^\\+[1-9]\\d{6,14}$"_s);
  if (!e164.match(normalized).hasMatch()) return std::nullopt;
  const std::optional<::foundation::ParsedPhoneNumber> parsed = ::foundation::parsePhoneNumber(normalized);
  if (!parsed || !parsed->valid || parsed->e164.isEmpty()) return std::nullopt;
  return parsed->e164;
}

std::optional<QString> childFieldToSend(const std::optional<QString>& value,
                                        const std::optional<QString>& stored) {
  if (value && !value->isEmpty()) return value;
  if (stored && !stored->trimmed().isEmpty()) return QString();
  return std::nullopt;
}

}  // namespace halvoren
