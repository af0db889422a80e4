#include "app/features/calendar/domain/named_audience.h"

#include "halvoren_api/model/workspaces_models.h"

namespace halvoren {

NamedAudience NamedAudience::fromResponse(const api::AudienceResponse& reply) {
  return {.id = reply.id, .name = reply.name, .isArchived = reply.isArchived};
}

}  // namespace halvoren
