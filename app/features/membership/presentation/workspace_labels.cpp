#include "app/features/membership/presentation/workspace_labels.h"

#include "app/features/membership/domain/workspace_kind_view.h"
#include "app/l10n/workspaces_strings.h"

namespace halvoren {

QString workspaceRoleLabel(const WorkspacesStrings& s, const QString& role) {
  if (role == u"Owner") return s.workspaceRoleOwner();
  if (role == u"Admin") return s.workspaceRoleAdmin();
  if (role == u"Member") return s.workspaceRoleMember();
  if (role == u"Guest") return s.workspaceRoleGuest();
  return role;
}

QString workspaceTypeLabel(const WorkspacesStrings& s, const QString& type) {
  if (type == u"RELIGIOUS" || type == u"CHURCH") return s.workspaceTypeChurch();
  if (type == u"ORGANIZATION") return s.workspaceTypeOrganization();
  return type;
}

QString workspaceKindLabel(const WorkspacesStrings& s, const api::WorkspaceListItemResponse& workspace) {
  if (const auto kind = WorkspaceKindView::fromApi(workspace.kind)) return kind->label;
  return workspaceTypeLabel(s, workspace.type);
}

}  // namespace halvoren
