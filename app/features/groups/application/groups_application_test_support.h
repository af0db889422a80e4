// Test fixture of the groups services: the team server fixture (a signed-in session on the real local
// database against a scripted server, app/core/teams/data/team_server_test_support.h) and a group as the
// server sends it. Tests only (include from *_test.cpp).
#pragma once

#include "app/core/teams/data/team_server_test_support.h"

#include "foundation/json/json.h"

#include <QtCore/QString>

namespace halvoren::testing {

inline foundation::Json groupReplyJson(qint64 id, const QString& name, const char* role = "LEADER") {
  return {{"id", id},
          {"workspaceId", 1},
          {"name", name.toStdString()},
          {"attendanceEnabled", true},
          {"isCrossChurch", false},
          {"createdAt", "2025-01-01T10:00:00Z"},
          {"leaderUserIds", foundation::Json::array({3})},
          {"responsibleUserIds", foundation::Json::array()},
          {"viewerRole", role},
          {"reminderOffsetMinutes", 90},
          {"isPinned", false},
          {"memberCount", 4}};
}

class GroupsServerFixture : public TeamServerFixture {};

}  // namespace halvoren::testing
