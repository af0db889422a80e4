// The words of the family screens: a member's role ("Head of family"; an unknown role as it came), a member's
// name (first and last, or "No name"; the middle name never counts), a child row's subtitle (the age, or the
// birth date when it lies ahead) and a date written in the language with the skeleton "yMMMMd".
//
//   row->setTitle(familyMemberName(member, ContactsFormsStrings::of(this)));
//   row->setValue(familyChildSubtitle(member, today, this).value_or(QString()));
//
// Pure apart from the language lookup; UI thread.
#pragma once

#include "app/features/family/domain/family_member.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <optional>

class QWidget;

namespace halvoren {

class ContactsFormsStrings;

QString familyRoleLabel(const QString& role, const ContactsFormsStrings& strings);
QString familyMemberName(const FamilyMember& member, const ContactsFormsStrings& strings);
// "4 May 2031" / "4 мая 2031 г.".
QString familyBirthDateText(const QDate& date, const QWidget* context);
std::optional<QString> familyChildSubtitle(const FamilyMember& member, const QDate& today,
                                           const QWidget* context);

}  // namespace halvoren
