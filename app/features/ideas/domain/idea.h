// Idea: one submission of the signed-in user (an idea or a bug report) with its moderation status and, once
// accepted, the board card it became. The local `ideas` table stores each as the wire reply rebuilt by
// toResponse, and reads it back through fromResponse, so a row round-trips to an equal Idea.
//
//   Idea idea = Idea::fromResponse(reply);
//   if (idea.publicItemId) openBoardCard(*idea.publicItemId);
//   QByteArray payload = foundation::dumpJson(idea.toResponse().toJson());
//
// A value; any thread.
#pragma once

#include "app/features/ideas/domain/idea_attachment_item.h"
#include "app/features/ideas/domain/idea_type.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct IdeaResponse;
}  // namespace api

struct Idea {
  qint64 id = 0;
  IdeaType type = IdeaType::unknown;
  // The type exactly as received; shown when the type is unknown and written back into the table.
  QString rawType;
  QString title;
  QString description;
  // "NEW", "ACCEPTED", "MERGED", "SYNCED", "IN_PROGRESS", "CANCELLED", "SYNC_FAILED" or another word.
  QString status;
  std::optional<QString> githubIssueUrl;
  std::optional<qint64> publicItemId;
  QList<IdeaAttachmentItem> attachments;
  foundation::DateTime createdAt;

  static Idea fromResponse(const api::IdeaResponse& reply);
  // The wire reply this submission was read from (the type from rawType).
  api::IdeaResponse toResponse() const;

  bool operator==(const Idea&) const = default;
};

}  // namespace halvoren
