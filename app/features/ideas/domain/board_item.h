// BoardItem: one card of the public idea board as the feed, the card's page and the similar-idea list show
// it. A card changes only through copyWith (its votes); everything else is the server's.
//
//   BoardItem card = BoardItem::fromResponse(reply);
//   if (card.isVotingOpen()) showVotePill(card.voteCount, card.votedByMe);
//   BoardItem voted = card.copyWith(card.voteCount + 1, true);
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
struct BoardItemResponse;
}  // namespace api

struct BoardItem {
  qint64 id = 0;
  IdeaType type = IdeaType::unknown;
  QString rawType;
  QString title;
  QString description;
  // "OPEN", "PLANNED", "DONE", "RELEASED", "DECLINED" or another word, in whatever case the server wrote it.
  QString status;
  qint64 voteCount = 0;
  bool votedByMe = false;
  bool isMine = false;
  std::optional<QString> fixedInVersion;
  QList<IdeaAttachmentItem> attachments;
  foundation::DateTime publishedAt;

  static BoardItem fromResponse(const api::BoardItemResponse& reply);

  // The stage, upper-cased, is OPEN or PLANNED: only then are votes offered.
  bool isVotingOpen() const;
  BoardItem copyWith(qint64 newVoteCount, bool newVotedByMe) const;

  bool operator==(const BoardItem&) const = default;
};

}  // namespace halvoren
