#include "app/features/chat/domain/system_message_meta.h"

#include "app/features/chat/domain/message_content_json.h"

namespace halvoren {

std::optional<SystemMessageMeta> SystemMessageMeta::fromBody(const foundation::Json* body) {
  if (!body || !body->is_object()) return std::nullopt;
  SystemMessageMeta meta{bodyOptionalInt(body, "actorId"), bodyTrimmedText(body, "actorName"),
                         bodyOptionalInt(body, "targetUserId"), bodyTrimmedText(body, "targetName"),
                         bodyTrimmedText(body, "title")};
  if (meta == SystemMessageMeta{}) return std::nullopt;
  return meta;
}

}  // namespace halvoren
