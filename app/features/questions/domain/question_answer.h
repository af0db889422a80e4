// QuestionAnswer: one answer of a minister to the user's question, with its media split into the grid (and
// gallery: a medium's place in mediaAttachments is its gallery index) and the rows (files, deleted media).
//
//   QuestionAnswer answer = QuestionAnswer::fromResponse(dto);
//   for (int i = 0; i < answer.mediaAttachments().size(); ++i) addTile(i, answer.mediaAttachments()[i]);
//
// A value; any thread.
#pragma once

#include "app/features/questions/domain/question_attachment.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct QuestionAnswerDto;
}  // namespace api

struct QuestionAnswer {
  qint64 id = 0;
  // May be empty (an answer of media alone).
  QString answerText;
  // Local time.
  foundation::DateTime createdAt;
  std::optional<QString> ministerDisplayName;
  QList<QuestionAttachment> attachments;

  static QuestionAnswer fromResponse(const api::QuestionAnswerDto& reply);

  // Pictures and videos that are not deleted, in order.
  QList<QuestionAttachment> mediaAttachments() const;
  // Deleted media and everything that is not a picture or a video, in order.
  QList<QuestionAttachment> rowAttachments() const;

  bool operator==(const QuestionAnswer&) const = default;
};

}  // namespace halvoren
