#include "app/features/ministries/domain/ministry.h"

#include "app/core/teams/form/team_reply_fields.h"

#include "halvoren_api/model/groups_models.h"
#include "halvoren_api/model/ministries_models.h"

namespace halvoren {

Ministry Ministry::fromResponse(const api::MinistryResponse& reply) {
  Ministry ministry;
  readTeamReply(ministry, reply);
  ministry.workspaceId = reply.workspaceId;
  ministry.parentId = reply.parentId;
  return ministry;
}

bool Ministry::canEdit() const { return teamViewerMayEdit(viewerRole); }

}  // namespace halvoren
