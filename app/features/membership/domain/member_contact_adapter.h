// MemberContactAdapter: a workspace member seen as an address-book contact, so that the members list draws
// and names members with the contact row. The contact is made in memory and never stored.
//
//   const Contact contact = MemberContactAdapter::toContact(member);
//   contact.shownName();   // "Anna Petrova"
//
// A value; any thread.
#pragma once

#include "app/core/people/contact.h"

#include "halvoren_api/model/workspaces_models.h"

namespace halvoren {

class MemberContactAdapter {
 public:
  // The user id, names, phone, handle and avatar copied; the source "WORKSPACE", the display title as the
  // title, a workspace member who is no guest and no favourite; no server id.
  static Contact toContact(const api::WorkspaceMemberResponse& member);
};

}  // namespace halvoren
