// Ministry: one standing team of a workspace as the viewer sees it, built from the server's ministry reply.
// Its `parentId` places it in the workspace's tree of ministries. The list, the ministry page, the form and the
// routes between them work on it; a ministry travels between screens as MinistryPtr (the router's extra, the
// form's key, where the identity of the object is what counts).
//
//   MinistryPtr ministry = std::make_shared<const Ministry>(Ministry::fromResponse(reply));
//   if (ministry->canEdit()) showEditButton();
//
// Only the reply fields the feature reads are carried; the cache keeps the whole reply. Equality is by value.
// A value; any thread.
#pragma once

#include "app/core/teams/form/team_leader_profile.h"
#include "app/features/ministries/domain/ministry_viewer_role.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

namespace api {
struct MinistryResponse;
}  // namespace api

// One leader as a ministry shows them (the reply's `leaders` entries).
using MinistryLeaderProfile = TeamLeaderProfile;

struct Ministry {
  qint64 id = 0;
  qint64 workspaceId = 0;
  QString name;
  MinistryViewerRole viewerRole = MinistryViewerRole::unknown;
  bool attendanceEnabled = false;
  bool isCrossChurch = false;
  bool isPinned = false;
  qint64 memberCount = 0;
  QList<qint64> leaderUserIds;
  QList<qint64> responsibleUserIds;
  QList<MinistryLeaderProfile> leaders;
  std::optional<qint64> parentId;
  std::optional<QString> description;
  std::optional<foundation::DateTime> archivedAt;

  static Ministry fromResponse(const api::MinistryResponse& reply);

  // An admin, a responsible or a leader of the ministry may edit it.
  bool canEdit() const;

  bool operator==(const Ministry&) const = default;
};

using MinistryPtr = std::shared_ptr<const Ministry>;

}  // namespace halvoren
