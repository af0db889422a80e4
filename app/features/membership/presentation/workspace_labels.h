// The localised labels of a workspace: its kind (the administrators' label, else its type's), its type and
// the user's role in it.
//
//   workspaceKindLabel(WorkspacesStrings::of(this), workspace);      // "Youth club", or "Church"
//   workspaceRoleLabel(s, u"Admin"_s);                               // "Администратор" in Russian
//
// Types and roles outside the tables come back as they are. Pure; UI thread (the catalogue's texts).
#pragma once

#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QString>

namespace halvoren {

class WorkspacesStrings;

QString workspaceRoleLabel(const WorkspacesStrings& s, const QString& role);
// "RELIGIOUS" and "CHURCH" are a church; "ORGANIZATION" an organization.
QString workspaceTypeLabel(const WorkspacesStrings& s, const QString& type);
QString workspaceKindLabel(const WorkspacesStrings& s, const api::WorkspaceListItemResponse& workspace);

}  // namespace halvoren
