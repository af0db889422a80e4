// SessionMaterial: a link or a file attached to a session ("LINK", "FILE" or a kind this client does not
// know, which opens like a link), built from the server's EventSessionMaterialResponse.
//
//   QList<SessionMaterial> materials = co_await repository->getSessionMaterials(eventId, sessionId);
//
// Value equality over every field, a hash that agrees and the text form "SessionMaterial(id: 1, kind: …)".
// Any thread.
#pragma once

#include <QtCore/QString>

#include <cstddef>
#include <optional>

namespace halvoren {

namespace api {
struct EventSessionMaterialResponse;
}  // namespace api

struct SessionMaterial {
  qint64 id = 0;
  QString kind;
  QString title;
  qint64 ordering = 0;
  std::optional<QString> url;
  std::optional<QString> mediaKey;
  std::optional<QString> fileName;
  std::optional<QString> contentType;
  std::optional<qint64> sizeBytes;

  static SessionMaterial fromResponse(const api::EventSessionMaterialResponse& response);
  QString toString() const;
  bool operator==(const SessionMaterial&) const = default;
};

size_t qHash(const SessionMaterial& value, size_t seed = 0);

}  // namespace halvoren
