#include "app/features/home/domain/workspace_membership.h"

namespace halvoren {

namespace {

std::optional<QString> textOf(const foundation::Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

}  // namespace

MyWorkspaceMembership MyWorkspaceMembership::fromPermissionsPayload(const foundation::Json& data) {
  MyWorkspaceMembership out;
  if (!data.is_object()) return out;
  if (auto it = data.find("permissions"); it != data.end() && it->is_array()) {
    for (const auto& p : *it) {
      if (p.is_string()) out.permissions.insert(QString::fromStdString(p.get<std::string>()));
    }
  }
  out.membershipStatus = textOf(data, "membershipStatus");
  if (auto it = data.find("modules"); it != data.end() && it->is_array()) {
    for (const auto& entry : *it) {
      if (!entry.is_object()) continue;
      const auto module = textOf(entry, "module");
      if (!module) continue;
      if (const auto access = textOf(entry, "access")) out.moduleAccess.insert(*module, *access);
      if (const auto stage = textOf(entry, "stage")) out.moduleStage.insert(*module, *stage);
    }
  }
  return out;
}

bool MyWorkspaceMembership::isGuest() const {
  return membershipStatus == QStringLiteral("GUEST") || membershipStatus == QStringLiteral("EXTERNAL_GUEST");
}

QCoro::Task<MyWorkspaceMembership> membershipNotWired(foundation::Ref) {
  throw WorkspaceMembershipUnavailable(
      QStringLiteral("No workspace membership source: myWorkspaceMembershipProvider is not overridden"));
  co_return MyWorkspaceMembership{};
}

std::optional<MyWorkspaceMembership> currentMembership(foundation::Ref& ref) {
  const auto value = ref.watch(myWorkspaceMembershipProvider);
  if (const auto* membership = value.valueOrNull()) return *membership;
  return std::nullopt;
}

const foundation::FutureProvider<MyWorkspaceMembership> myWorkspaceMembershipProvider =
    foundation::FutureProvider<MyWorkspaceMembership>::autoDispose(
        QStringLiteral("myWorkspaceMembershipProvider"), membershipNotWired);

const foundation::Provider<bool> isGuestInActiveWorkspaceProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("isGuestInActiveWorkspaceProvider"), [](foundation::Ref& ref) {
      const auto membership = currentMembership(ref);
      return membership && membership->isGuest();
    });

const foundation::Provider<bool> canViewMembershipModuleProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("canViewMembershipModuleProvider"), [](foundation::Ref& ref) {
      const auto membership = currentMembership(ref);
      return membership && membership->permissions.contains(kMemberReadPermission);
    });

}  // namespace halvoren
