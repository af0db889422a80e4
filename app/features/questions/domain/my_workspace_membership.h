// MyWorkspaceMembership: the signed-in user's standing in the active workspace (permission codes, membership
// status, module access and stages), read from the permissions reply with fromPermissionsPayload. The record
// and myWorkspaceMembershipProvider are the home feature's; the questions feature uses them from here.
//
//   auto membership = MyWorkspaceMembership::fromPermissionsPayload(reply["data"]);
//   if (membership.isGuest()) …
//
// Value type; any thread.
#pragma once

#include "app/features/home/domain/workspace_membership.h"
