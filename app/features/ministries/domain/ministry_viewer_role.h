// MinistryViewerRole: how the viewer stands in a ministry, read from the ministry reply's `viewerRole` text.
//
//   if (parseMinistryViewerRole(reply.viewerRole) == MinistryViewerRole::leader) …
//
// The reply's word is compared exactly: "ADMIN", "RESPONSIBLE", "LEADER", "MEMBER"; a word in another case or
// any other text is `unknown`. Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class MinistryViewerRole { admin, responsible, leader, member, unknown };

MinistryViewerRole parseMinistryViewerRole(const QString& wire);

// "MinistryViewerRole.admin", …
QString toString(MinistryViewerRole role);

}  // namespace halvoren
