// Membership statuses as the member screens sort them: whether a status is a guest's, which statuses a
// filter tab lists, and which colour group a status badge takes.
//
//   isGuestMembershipStatus(u"EXTERNAL_GUEST"_s);                // true
//   statusesForFilter(MembershipFilter::guests);                  // GUEST, EXTERNAL_GUEST
//   badgeCategoryFor(u"SOMETHING_NEW"_s);                         // member: unknown texts count as members
//
// Statuses arrive as texts: a status the client does not know is kept and shown as it came. Pure; any thread.
#pragma once

#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// "GUEST" or "EXTERNAL_GUEST"; false for any other text and for none.
bool isGuestMembershipStatus(const std::optional<QString>& status);

enum class MembershipFilter { all, members, guests };

// all: none (no restriction); members: the five statuses that are not a guest's, in wire order; guests: the
// two guest statuses.
QList<api::MembershipStatus> statusesForFilter(MembershipFilter filter);

enum class MembershipBadgeCategory { guest, member, staff };

MembershipBadgeCategory badgeCategoryFor(const QString& status);

// The five statuses of people who are more than guests, in wire order (the member search leaves guests out).
QList<api::MembershipStatus> nonGuestMembershipStatuses();

}  // namespace halvoren
