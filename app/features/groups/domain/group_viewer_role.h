// GroupViewerRole: how the viewer stands in a group, read from the group reply's `viewerRole` text.
//
//   if (parseGroupViewerRole(reply.viewerRole) == GroupViewerRole::leader) …
//
// The reply's word is compared exactly: "ADMIN", "RESPONSIBLE", "LEADER", "MEMBER"; a word in another case or
// any other text is `unknown`. Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class GroupViewerRole { admin, responsible, leader, member, unknown };

GroupViewerRole parseGroupViewerRole(const QString& wire);

// "GroupViewerRole.admin", …
QString toString(GroupViewerRole role);

}  // namespace halvoren
