// The user's workspaces and the active one, for every screen that depends on the active workspace:
// - myWorkspacesProvider: the workspace list from the server, fetched again on every session change (its
//   names, kinds and scope defaults are copied to the key-value table in the background);
// - activeWorkspaceIdProvider / activeWorkspaceProvider / myWorkspaceByIdProvider(id): the session's
//   workspace id (none for an id that is no number) and its list entry (none before the list has a value);
// - myWorkspaceMembershipIdForSlugProvider(slug): the id of my workspace with that slug, once the list came;
// - currentWorkspaceSlugProvider: the active workspace's slug from the list; fails with StateError "No active
//   workspace" without one and "Active workspace is not in the membership list" when the list lacks it;
// - fetchMyWorkspaceMembership: the recipe of myWorkspaceMembershipProvider (the user's permission codes and
//   status in the active workspace); myWorkspacePermissionsProvider and the permission flags derive from it;
// - workspaceMembersSearchProvider(query): the first 50 non-guest members matching a query, from the server;
// - listScopeFilterAvailableProvider: more than one workspace, so the lists offer the scope filter;
// - activeWorkspaceNameProvider / activeWorkspaceKindProvider: from the list, else from the stored copies.
//
//   const auto active = ref.watch(activeWorkspaceProvider);          //
//   std::optional<WorkspaceListItemResponse> const QSet<QString> codes = co_await
//   ref.future(myWorkspacePermissionsProvider);
//
// A provider whose list has not loaded answers none rather than waiting; the current value stays while a
// fetch runs again. All auto-dispose; UI thread only.
#pragma once

#include "app/core/lists/workspace_scope_defaults.h"
#include "app/features/membership/domain/workspace_kind_view.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"
#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct MyWorkspaceMembership;

using WorkspaceList = QList<api::WorkspaceListItemResponse>;

QCoro::Task<WorkspaceList> fetchMyWorkspaces(foundation::Ref ref);
extern const foundation::FutureProvider<WorkspaceList> myWorkspacesProvider;

// The list's value while it has one (also while it reloads or after a failed reload); none otherwise.
std::optional<WorkspaceList> currentWorkspaces(foundation::Ref& ref);

extern const foundation::Provider<std::optional<qint64>> activeWorkspaceIdProvider;
extern const foundation::Provider<std::optional<api::WorkspaceListItemResponse>> activeWorkspaceProvider;
extern const foundation::ProviderFamily<std::optional<api::WorkspaceListItemResponse>, qint64>
    myWorkspaceByIdProvider;
extern const foundation::FutureFamily<std::optional<qint64>, QString> myWorkspaceMembershipIdForSlugProvider;
extern const foundation::FutureProvider<QString> currentWorkspaceSlugProvider;

// GET /api/v1/workspace/me/permissions for the session's active workspace; a body that is no JSON object
// gives the empty membership. Without a signed-in workspace it asks nothing and gives the empty membership.
QCoro::Task<MyWorkspaceMembership> fetchMyWorkspaceMembership(foundation::Ref ref);

// The permission codes last fetched for each workspace (by its id as text), kept in the key-value table
// ("workspace.permissions"). Read once at start, before the session settles, so that the home shell offers
// the membership module from its first frame instead of adding it (and moving the items below it) when the
// server answers.
using StoredWorkspacePermissions = QHash<QString, QSet<QString>>;
extern const foundation::FutureProvider<StoredWorkspacePermissions> storedWorkspacePermissionsProvider;
// The membership module is offered: by the membership the server gave, else by the stored codes.
bool membershipModuleVisible(foundation::Ref& ref);

// The membership's permission codes; fails when the membership failed.
extern const foundation::FutureProvider<QSet<QString>> myWorkspacePermissionsProvider;

inline const QString kRoleManagePermission = QStringLiteral("workspace:role:manage");
inline const QString kStatusChangePermission = QStringLiteral("workspace:status:change");

// True only while the loaded permission set holds the code.
extern const foundation::Provider<bool> canManageMemberRoleProvider;
extern const foundation::Provider<bool> canChangeMembershipStatusProvider;

extern const foundation::FutureFamily<QList<api::WorkspaceMemberResponse>, QString>
    workspaceMembersSearchProvider;

extern const foundation::Provider<bool> listScopeFilterAvailableProvider;

// The list's scope defaults as the list scopes read them live (the override of the core's seam).
std::optional<QList<WorkspaceScopeDefaults>> watchWorkspaceScopeDefaults(foundation::Ref& ref);

extern const foundation::FutureProvider<std::optional<QString>> activeWorkspaceNameProvider;
extern const foundation::FutureProvider<std::optional<WorkspaceKindView>> activeWorkspaceKindProvider;

}  // namespace halvoren
