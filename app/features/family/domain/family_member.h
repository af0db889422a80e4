// MyFamily and FamilyMember: the user's family as the server returned it last — who is in it, in the server's
// order, with their role ("HEAD", "SPOUSE", "CHILD", "DEPENDENT" or another word passed through) and whether
// the user may change them. Birth dates are calendar dates, never shifted by a time zone.
//
//   for (const FamilyMember& m : family.members) if (m.role == u"CHILD" && m.editableByMe) …
//
// Values; any thread.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct FamilyMember {
  qint64 personId = 0;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> middleName;
  std::optional<QDate> birthDate;
  std::optional<QString> sex;  // "MALE", "FEMALE"
  std::optional<QString> phone;
  QString role;
  std::optional<QString> relationship;
  bool hasAccount = false;
  bool isSelf = false;
  bool editableByMe = false;

  bool operator==(const FamilyMember&) const = default;
};

struct MyFamily {
  std::optional<qint64> familyId;
  std::optional<QString> familyName;
  qint64 selfPersonId = 0;
  QList<FamilyMember> members;

  bool operator==(const MyFamily&) const = default;
};

// What a child form sends: the names trimmed, absent where empty; the phone in international form. An edit
// sends the empty text for a middle name or phone the child had and the user emptied (it clears the field);
// an absent one leaves the stored value.
struct ChildDetails {
  QDate birthDate;
  QString firstName;
  QString lastName;
  std::optional<QString> middleName;
  std::optional<QString> phone;
  QString sex;

  bool operator==(const ChildDetails&) const = default;
};

}  // namespace halvoren
