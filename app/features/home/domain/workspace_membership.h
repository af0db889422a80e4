// MyWorkspaceMembership: what the server says about the signed-in user in the active workspace — the
// permission codes, the membership status and the module map (access and release stage per server module
// code) — decoded from the permissions reply ("/api/v1/workspace/me/permissions").
//
//   auto m = MyWorkspaceMembership::fromPermissionsPayload(reply["data"]);
//   m.moduleAccess.value(u"TASKS"_s);        // "DISABLED", "MEMBERS", … or empty when absent
//   m.isGuest();                              // status "GUEST" or "EXTERNAL_GUEST"
//
// The providers below are the membership's seam: the workspace membership area supplies the fetch by
// overriding myWorkspaceMembershipProvider (its recipe must fetch, so that invalidating it fetches again).
// Until then reading it fails, and every rule that reads it treats the membership as unknown: all modules
// available, none present, all at general availability, not a guest, no permissions.
// Value type; providers UI thread only.
#pragma once

#include "foundation/async/error.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"
#include "foundation/json/json.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct MyWorkspaceMembership {
  QSet<QString> permissions;
  std::optional<QString> membershipStatus;
  // Server module code -> access value ("DISABLED", "MEMBERS", …).
  QHash<QString, QString> moduleAccess;
  // Server module code -> stage value ("COMING_SOON", "BETA", "NEW", …).
  QHash<QString, QString> moduleStage;

  bool operator==(const MyWorkspaceMembership&) const = default;

  // From the reply's `data`; a value that is not an object gives an empty membership. Module entries whose
  // "module" and the field in question are not both texts are skipped for that map.
  static MyWorkspaceMembership fromPermissionsPayload(const foundation::Json& data);

  bool isGuest() const;
};

// The permission that opens the membership module.
inline const QString kMemberReadPermission = QStringLiteral("workspace:member:read");

// Raised by the default membership source: nothing fetches the membership in this build yet.
class WorkspaceMembershipUnavailable : public Error {
 public:
  using Error::Error;
};

QCoro::Task<MyWorkspaceMembership> membershipNotWired(foundation::Ref ref);

extern const foundation::FutureProvider<MyWorkspaceMembership> myWorkspaceMembershipProvider;

// The membership's value while it has one (also while it reloads); none while loading from nothing or failed.
std::optional<MyWorkspaceMembership> currentMembership(foundation::Ref& ref);

// The user's status in the active workspace is "GUEST" or "EXTERNAL_GUEST"; false while not loaded.
extern const foundation::Provider<bool> isGuestInActiveWorkspaceProvider;

// The user may view the membership module; false while not loaded.
extern const foundation::Provider<bool> canViewMembershipModuleProvider;

}  // namespace halvoren
