#include "app/features/family/presentation/family_labels.h"

#include "app/features/family/domain/family_roster.h"
#include "app/l10n/contacts_forms_strings.h"
#include "app/l10n/contacts_strings.h"
#include "app/l10n/locale_resolution.h"
#include "app/l10n/skeleton_date_format.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

namespace halvoren {

using namespace Qt::StringLiterals;

QString familyRoleLabel(const QString& role, const ContactsFormsStrings& strings) {
  if (role == u"HEAD") return strings.familyRoleHead();
  if (role == u"SPOUSE") return strings.familyRoleSpouse();
  if (role == u"CHILD") return strings.familyRoleChild();
  if (role == u"DEPENDENT") return strings.familyRoleDependent();
  return role;
}

QString familyMemberName(const FamilyMember& member, const ContactsFormsStrings& strings) {
  QStringList parts;
  for (const std::optional<QString>& part : {member.firstName, member.lastName}) {
    if (part && !part->trimmed().isEmpty()) parts.append(part->trimmed());
  }
  return parts.isEmpty() ? strings.familyNoName() : parts.join(u' ');
}

QString familyBirthDateText(const QDate& date, const QWidget* context) {
  const QString language = languageCodeOf(context ? context->locale().name() : QLocale().name());
  return SkeletonDateFormat(u"yMMMMd"_s, language).format(date);
}

std::optional<QString> familyChildSubtitle(const FamilyMember& member, const QDate& today,
                                           const QWidget* context) {
  if (!member.birthDate) return std::nullopt;
  const std::optional<int> years = familyAgeYears(*member.birthDate, today);
  if (!years) return familyBirthDateText(*member.birthDate, context);
  return ContactsStrings::of(context).familyChildAgeYears(*years);
}

}  // namespace halvoren
