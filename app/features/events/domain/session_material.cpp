#include "app/features/events/domain/session_material.h"

#include "app/core/utils/record_text_form.h"

#include "foundation/di/family_key.h"
#include "halvoren_api/model/event_registration_models.h"

#include <tuple>

namespace halvoren {

SessionMaterial SessionMaterial::fromResponse(const api::EventSessionMaterialResponse& response) {
  return {.id = response.id,
          .kind = response.kind,
          .title = response.title,
          .ordering = response.ordering,
          .url = response.url,
          .mediaKey = response.mediaKey,
          .fileName = response.fileName,
          .contentType = response.contentType,
          .sizeBytes = response.sizeBytes};
}

QString SessionMaterial::toString() const {
  return RecordTextForm(u"SessionMaterial")
      .field(u"id", id)
      .field(u"kind", kind)
      .field(u"title", title)
      .field(u"ordering", ordering)
      .field(u"url", url)
      .field(u"mediaKey", mediaKey)
      .field(u"fileName", fileName)
      .field(u"contentType", contentType)
      .field(u"sizeBytes", sizeBytes)
      .text();
}

size_t qHash(const SessionMaterial& value, size_t seed) {
  return foundation::hashValue(std::tie(value.id, value.kind, value.title, value.ordering, value.url,
                                        value.mediaKey, value.fileName, value.contentType, value.sizeBytes),
                               seed);
}

}  // namespace halvoren
