#include "app/features/ideas/domain/board_item.h"

#include "halvoren_api/model/idea_board_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

BoardItem BoardItem::fromResponse(const api::BoardItemResponse& reply) {
  BoardItem out;
  out.id = reply.id;
  out.type = ideaTypeFromRaw(reply.type);
  out.rawType = reply.type;
  out.title = reply.title;
  out.description = reply.description;
  out.status = reply.status;
  out.voteCount = reply.voteCount;
  out.votedByMe = reply.votedByMe;
  out.isMine = reply.isMine;
  out.fixedInVersion = reply.fixedInVersion;
  out.attachments.reserve(reply.attachments.size());
  for (const api::IdeaAttachment& a : reply.attachments)
    out.attachments.append(IdeaAttachmentItem::fromResponse(a));
  out.publishedAt = reply.publishedAt;
  return out;
}

bool BoardItem::isVotingOpen() const {
  const QString stage = status.toUpper();
  return stage == u"OPEN"_s || stage == u"PLANNED"_s;
}

BoardItem BoardItem::copyWith(qint64 newVoteCount, bool newVotedByMe) const {
  BoardItem out = *this;
  out.voteCount = newVoteCount;
  out.votedByMe = newVotedByMe;
  return out;
}

}  // namespace halvoren
