// The shapes of the board's and the submissions' replies beyond one record: a cursor page of either, the
// per-folder counts and the votes of a card right after a vote.
//
//   BoardPage page = co_await board->listBoard(BoardFolder::open, BoardScope::all, BoardSort::top);
//   if (page.hasMore) nextCursor = page.nextCursor;
//
// Values; any thread.
#pragma once

#include "app/features/ideas/domain/board_item.h"
#include "app/features/ideas/domain/idea.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct BoardCountsResponse;
struct BoardVoteResponse;
}  // namespace api

struct IdeaPage {
  QList<Idea> items;
  // Where the next page starts; none on the last page.
  std::optional<QString> nextCursor;
  // False also when the reply had no body.
  bool hasMore = false;
  bool operator==(const IdeaPage&) const = default;
};

struct BoardPage {
  QList<BoardItem> items;
  std::optional<QString> nextCursor;
  bool hasMore = false;
  bool operator==(const BoardPage&) const = default;
};

struct BoardCounts {
  qint64 open = 0;
  qint64 inProgress = 0;
  qint64 released = 0;
  qint64 mine = 0;
  static BoardCounts fromResponse(const api::BoardCountsResponse& reply);
  bool operator==(const BoardCounts&) const = default;
};

struct BoardVoteResult {
  qint64 voteCount = 0;
  bool votedByMe = false;
  static BoardVoteResult fromResponse(const api::BoardVoteResponse& reply);
  bool operator==(const BoardVoteResult&) const = default;
};

}  // namespace halvoren
