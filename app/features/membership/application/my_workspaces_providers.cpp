#include "app/features/membership/application/my_workspaces_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/lists/list_scope_store.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/membership/application/members_repository_providers.h"
#include "app/features/membership/domain/membership_status.h"

#include "foundation/async/async_mutex.h"
#include "foundation/async/error.h"
#include "foundation/async/spawn.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "halvoren_api/api/workspace_core_api.h"
#include "halvoren_api/api/workspace_member_api.h"

namespace halvoren {
namespace {

using api::WorkspaceListItemResponse;
using foundation::Json;

// A session that can ask the server for the user's workspaces.
bool signedIn(const AuthState& state) {
  return state.kind() == AuthState::Kind::Authenticated ||
         state.kind() == AuthState::Kind::AuthenticatedNoWorkspace;
}

std::optional<qint64> activeIdOf(const AuthState& state) {
  if (state.kind() != AuthState::Kind::Authenticated) return std::nullopt;
  bool ok = false;
  const qint64 id = state.workspaceId().toLongLong(&ok);
  return ok ? std::optional<qint64>(id) : std::nullopt;
}

std::optional<WorkspaceListItemResponse> entryWithId(const std::optional<WorkspaceList>& list, qint64 id) {
  if (!list) return std::nullopt;
  for (const WorkspaceListItemResponse& w : *list) {
    if (w.id == id) return w;
  }
  return std::nullopt;
}

QList<WorkspaceScopeDefaults> scopeDefaultsOf(const WorkspaceList& list) {
  QList<WorkspaceScopeDefaults> out;
  out.reserve(list.size());
  for (const WorkspaceListItemResponse& w : list)
    out.append(WorkspaceScopeDefaults{w.id, w.chatsOwnWorkspaceOnly, w.contactsOwnWorkspaceOnly});
  return out;
}

bool loadedSetHolds(foundation::Ref& ref, const QString& code) {
  const foundation::AsyncValue<QSet<QString>> value = ref.watch(myWorkspacePermissionsProvider);
  if (value.hasError()) return false;
  const QSet<QString>* codes = value.valueOrNull();
  return codes != nullptr && codes->contains(code);
}

QCoro::Task<QString> currentWorkspaceSlug(foundation::Ref ref) {
  const std::optional<qint64> active = ref.watch(activeWorkspaceIdProvider);
  if (!active) throw foundation::StateError(QStringLiteral("No active workspace"));
  const WorkspaceList list = co_await ref.future(myWorkspacesProvider);
  for (const WorkspaceListItemResponse& workspace : list) {
    if (workspace.id == *active) co_return workspace.slug;
  }
  throw foundation::StateError(QStringLiteral("Active workspace is not in the membership list"));
}

QCoro::Task<std::optional<qint64>> membershipIdForSlug(foundation::Ref ref, QString slug) {
  const AuthState state = ref.watch(authStateControllerProvider);
  if (!signedIn(state)) co_return std::nullopt;
  const WorkspaceList list = co_await ref.future(myWorkspacesProvider);
  for (const WorkspaceListItemResponse& w : list) {
    if (w.slug == slug) co_return w.id;
  }
  co_return std::nullopt;
}

QCoro::Task<QSet<QString>> myWorkspacePermissions(foundation::Ref ref) {
  const MyWorkspaceMembership membership = co_await ref.future(myWorkspaceMembershipProvider);
  co_return membership.permissions;
}

QCoro::Task<QList<api::WorkspaceMemberResponse>> workspaceMembersSearch(foundation::Ref ref, QString query) {
  const api::WorkspaceMemberApi api(ref.watch(apiClientProvider));
  const QString needle = query.trimmed();
  std::optional<QString> search;
  if (!needle.isEmpty()) search = needle;
  QList<api::MembershipStatus> statuses = nonGuestMembershipStatuses();
  const auto reply = co_await api.listWorkspaceMembers(50, std::move(search), std::move(statuses), 0);
  co_return reply.data ? reply.data->data : QList<api::WorkspaceMemberResponse>();
}

QCoro::Task<std::optional<QString>> activeWorkspaceName(foundation::Ref ref) {
  const std::optional<qint64> id = ref.watch(activeWorkspaceIdProvider);
  if (!id) co_return std::nullopt;
  if (const auto active = ref.watch(activeWorkspaceProvider)) {
    const QString name = active->name.trimmed();
    if (!name.isEmpty()) co_return name;
  }
  auto store = ref.watch(workspaceNameStoreProvider);
  co_return co_await store->nameOf(*id);
}

QCoro::Task<std::optional<WorkspaceKindView>> activeWorkspaceKind(foundation::Ref ref) {
  const std::optional<qint64> id = ref.watch(activeWorkspaceIdProvider);
  if (!id) co_return std::nullopt;
  if (const auto active = ref.watch(activeWorkspaceProvider)) {
    if (auto kind = WorkspaceKindView::fromApi(active->kind)) co_return kind;
  }
  auto store = ref.watch(workspaceNameStoreProvider);
  co_return co_await store->kindOf(*id);
}

}  // namespace

QCoro::Task<WorkspaceList> fetchMyWorkspaces(foundation::Ref ref) {
  const AuthState state = ref.watch(authStateControllerProvider);
  auto client = ref.watch(apiClientProvider);
  if (!signedIn(state)) co_return WorkspaceList();
  // The copies serve the next start before the server answers; their failures are printed by the stores.
  auto names = ref.read(workspaceNameStoreProvider);
  auto scopes = ref.read(listScopeStoreProvider);
  const WriteTicket ticket = ref.read(kvDaoProvider)->ticket();
  const api::WorkspaceCoreApi api(client);
  const auto reply = co_await api.listWorkspaces();
  WorkspaceList list = reply.data ? reply.data->data : WorkspaceList();
  foundation::spawn(names->remember(list, ticket), QStringLiteral("[workspace]"));
  foundation::spawn(scopes->rememberDefaults(scopeDefaultsOf(list)), QStringLiteral("[list-scope]"));
  co_return list;
}

std::optional<WorkspaceList> currentWorkspaces(foundation::Ref& ref) {
  const foundation::AsyncValue<WorkspaceList> value = ref.watch(myWorkspacesProvider);
  if (const WorkspaceList* list = value.valueOrNull()) return *list;
  return std::nullopt;
}

namespace {

const QString kStoredPermissionsKey = QStringLiteral("workspace.permissions");

// The stored object: decimal workspace id -> the permission codes; an unreadable one reads as empty.
Json storedPermissionsObject(const std::optional<QString>& stored) {
  if (!stored) return Json::object();
  try {
    Json object = foundation::parseJson(stored->toUtf8());
    return object.is_object() ? object : Json::object();
  } catch (const std::exception&) {
    return Json::object();
  }
}

QCoro::Task<> rememberPermissions(std::shared_ptr<KvDao> kv, QString workspaceId, QSet<QString> codes,
                                  WriteTicket ticket) {
  // One rewrite of the stored object at a time, so that two workspaces fetched close together both stay.
  static foundation::AsyncMutex writes;
  auto guard = co_await writes.lock();
  QStringList sorted(codes.cbegin(), codes.cend());
  sorted.sort();
  Json list = Json::array();
  for (const QString& code : sorted) list.push_back(code.toStdString());
  Json object = storedPermissionsObject(co_await kv->getString(kStoredPermissionsKey));
  if (object.contains(workspaceId.toStdString()) && object[workspaceId.toStdString()] == list) co_return;
  object[workspaceId.toStdString()] = list;
  co_await kv->setStringFor(kStoredPermissionsKey, QString::fromStdString(object.dump()), ticket);
}

QCoro::Task<StoredWorkspacePermissions> readStoredPermissions(foundation::Ref ref) {
  auto kv = ref.watch(kvDaoProvider);
  const Json object = storedPermissionsObject(co_await kv->getString(kStoredPermissionsKey));
  StoredWorkspacePermissions stored;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (!it.value().is_array()) continue;
    QSet<QString> codes;
    for (const Json& code : it.value()) {
      if (code.is_string()) codes.insert(QString::fromStdString(code.get<std::string>()));
    }
    stored.insert(QString::fromStdString(it.key()), codes);
  }
  co_return stored;
}

}  // namespace

QCoro::Task<MyWorkspaceMembership> fetchMyWorkspaceMembership(foundation::Ref ref) {
  const AuthState state = ref.watch(authStateControllerProvider);
  auto client = ref.watch(apiClientProvider);
  if (state.kind() != AuthState::Kind::Authenticated) co_return MyWorkspaceMembership{};
  auto kv = ref.read(kvDaoProvider);
  // The codes are this session's: an answer that lands after a sign-out or a switch is not kept.
  const WriteTicket ticket = kv->ticket();
  auto options = client->compose(QStringLiteral("GET"), QStringLiteral("/api/v1/workspace/me/permissions"));
  const foundation::HttpResponse response = co_await client->fetch(options);
  const Json* body = response.data.json();
  if (body == nullptr || !body->is_object()) co_return MyWorkspaceMembership{};
  const auto data = body->find("data");
  MyWorkspaceMembership membership =
      MyWorkspaceMembership::fromPermissionsPayload(data != body->end() ? *data : Json());
  // For the next start: the shell then knows which modules to offer before the server answers.
  foundation::spawn(rememberPermissions(kv, state.workspaceId(), membership.permissions, ticket),
                    QStringLiteral("[workspace]"));
  co_return membership;
}

const foundation::FutureProvider<StoredWorkspacePermissions> storedWorkspacePermissionsProvider =
    foundation::FutureProvider<StoredWorkspacePermissions>::autoDispose(
        QStringLiteral("storedWorkspacePermissionsProvider"), readStoredPermissions);

bool membershipModuleVisible(foundation::Ref& ref) {
  if (const std::optional<MyWorkspaceMembership> live = currentMembership(ref)) {
    return live->permissions.contains(kMemberReadPermission);
  }
  const AuthState state = ref.watch(authStateControllerProvider);
  if (state.kind() != AuthState::Kind::Authenticated) return false;
  const foundation::AsyncValue<StoredWorkspacePermissions> stored =
      ref.watch(storedWorkspacePermissionsProvider);
  const StoredWorkspacePermissions* byWorkspace = stored.valueOrNull();
  return byWorkspace != nullptr && byWorkspace->value(state.workspaceId()).contains(kMemberReadPermission);
}

std::optional<QList<WorkspaceScopeDefaults>> watchWorkspaceScopeDefaults(foundation::Ref& ref) {
  const std::optional<WorkspaceList> list = currentWorkspaces(ref);
  if (!list) return std::nullopt;
  return scopeDefaultsOf(*list);
}

const foundation::FutureProvider<WorkspaceList> myWorkspacesProvider =
    foundation::FutureProvider<WorkspaceList>::autoDispose(QStringLiteral("myWorkspacesProvider"),
                                                           fetchMyWorkspaces);

const foundation::Provider<std::optional<qint64>> activeWorkspaceIdProvider =
    foundation::Provider<std::optional<qint64>>::autoDispose(
        QStringLiteral("activeWorkspaceIdProvider"),
        [](foundation::Ref& ref) { return ref.watch(authStateControllerProvider.select(activeIdOf)); });

const foundation::Provider<std::optional<WorkspaceListItemResponse>> activeWorkspaceProvider =
    foundation::Provider<std::optional<WorkspaceListItemResponse>>::autoDispose(
        QStringLiteral("activeWorkspaceProvider"),
        [](foundation::Ref& ref) -> std::optional<WorkspaceListItemResponse> {
          const std::optional<qint64> id = ref.watch(activeWorkspaceIdProvider);
          const std::optional<WorkspaceList> list = currentWorkspaces(ref);
          if (!id) return std::nullopt;
          return entryWithId(list, *id);
        });

const foundation::ProviderFamily<std::optional<WorkspaceListItemResponse>, qint64> myWorkspaceByIdProvider =
    foundation::ProviderFamily<std::optional<WorkspaceListItemResponse>, qint64>::autoDispose(
        QStringLiteral("myWorkspaceByIdProvider"),
        [](foundation::Ref& ref, const qint64& id) { return entryWithId(currentWorkspaces(ref), id); });

const foundation::FutureFamily<std::optional<qint64>, QString> myWorkspaceMembershipIdForSlugProvider =
    foundation::FutureFamily<std::optional<qint64>, QString>::autoDispose(
        QStringLiteral("myWorkspaceMembershipIdForSlugProvider"), membershipIdForSlug);

const foundation::FutureProvider<QString> currentWorkspaceSlugProvider =
    foundation::FutureProvider<QString>::autoDispose(QStringLiteral("currentWorkspaceSlugProvider"),
                                                     currentWorkspaceSlug);

const foundation::FutureProvider<QSet<QString>> myWorkspacePermissionsProvider =
    foundation::FutureProvider<QSet<QString>>::autoDispose(QStringLiteral("myWorkspacePermissionsProvider"),
                                                           myWorkspacePermissions);

const foundation::Provider<bool> canManageMemberRoleProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("canManageMemberRoleProvider"),
    [](foundation::Ref& ref) { return loadedSetHolds(ref, kRoleManagePermission); });

const foundation::Provider<bool> canChangeMembershipStatusProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("canChangeMembershipStatusProvider"),
    [](foundation::Ref& ref) { return loadedSetHolds(ref, kStatusChangePermission); });

const foundation::FutureFamily<QList<api::WorkspaceMemberResponse>, QString> workspaceMembersSearchProvider =
    foundation::FutureFamily<QList<api::WorkspaceMemberResponse>, QString>::autoDispose(
        QStringLiteral("workspaceMembersSearchProvider"), workspaceMembersSearch);

const foundation::Provider<bool> listScopeFilterAvailableProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("listScopeFilterAvailableProvider"), [](foundation::Ref& ref) {
      const std::optional<WorkspaceList> list = currentWorkspaces(ref);
      return list && list->size() > 1;
    });

const foundation::FutureProvider<std::optional<QString>> activeWorkspaceNameProvider =
    foundation::FutureProvider<std::optional<QString>>::autoDispose(
        QStringLiteral("activeWorkspaceNameProvider"), activeWorkspaceName);

const foundation::FutureProvider<std::optional<WorkspaceKindView>> activeWorkspaceKindProvider =
    foundation::FutureProvider<std::optional<WorkspaceKindView>>::autoDispose(
        QStringLiteral("activeWorkspaceKindProvider"), activeWorkspaceKind);

}  // namespace halvoren
