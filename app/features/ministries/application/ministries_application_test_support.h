// Test fixture of the ministries services: the team server fixture (a signed-in session on the real local
// database against a scripted server, app/core/teams/data/team_server_test_support.h) with the listing's
// route, and a ministry as the server sends it. Tests only (include from *_test.cpp).
#pragma once

#include "app/core/teams/data/team_server_test_support.h"

#include "foundation/json/json.h"

#include <QtCore/QString>

namespace halvoren::testing {

inline foundation::Json ministryReplyJson(qint64 id, const QString& name, bool pinned = false,
                                          std::optional<qint64> parentId = std::nullopt) {
  foundation::Json reply = {{"id", id},
                            {"workspaceId", 1},
                            {"name", name.toStdString()},
                            {"attendanceEnabled", true},
                            {"isCrossChurch", false},
                            {"createdAt", "2025-01-01T10:00:00Z"},
                            {"leaderUserIds", foundation::Json::array({3})},
                            {"responsibleUserIds", foundation::Json::array()},
                            {"viewerRole", "LEADER"},
                            {"isPinned", pinned},
                            {"memberCount", 4}};
  if (parentId) reply["parentId"] = *parentId;
  return reply;
}

class MinistriesServerFixture : public TeamServerFixture {
 protected:
  static constexpr const char16_t* kList = u"GET /api/v1/ministries";
};

}  // namespace halvoren::testing
