// The people of a ministry as its screens list them:
// - MinistryMember: one person on the roster (leaders included); an external guest is a member whose
//   `origin` is exactly "EXTERNAL_GUEST";
// - MinistryResponsible: one person responsible for the ministry;
// - MinistryMemberCandidate: a workspace member who may be added (the add-members picker).
//
//   for (const MinistryMember& m : roster) addRow(m.displayName(), m.isLeader);
//
// Values; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct MinistryMemberCandidateResponse;
struct MinistryMemberResponse;
struct MinistryResponsibleProfileResponse;
}  // namespace api

struct MinistryMember {
  qint64 userId = 0;
  bool isLeader = false;
  bool isExternalGuest = false;
  std::optional<QString> membershipStatus;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;

  static MinistryMember fromResponse(const api::MinistryMemberResponse& reply);

  // The non-blank first and last names joined by one blank, else "@" and the username, else empty.
  QString displayName() const;

  bool operator==(const MinistryMember&) const = default;
};

struct MinistryResponsible {
  qint64 userId = 0;
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;

  static MinistryResponsible fromResponse(const api::MinistryResponsibleProfileResponse& reply);

  // As MinistryMember::displayName.
  QString displayName() const;

  bool operator==(const MinistryResponsible&) const = default;
};

struct MinistryMemberCandidate {
  qint64 userId = 0;
  QString firstName;
  std::optional<QString> lastName;
  std::optional<QString> avatarUrl;
  std::optional<QString> displayTitle;
  QString membershipStatus;

  static MinistryMemberCandidate fromResponse(const api::MinistryMemberCandidateResponse& reply);

  // The non-blank first and last names joined by one blank (may be empty: the picker has its fallback).
  QString displayName() const;

  bool operator==(const MinistryMemberCandidate&) const = default;
};

}  // namespace halvoren
