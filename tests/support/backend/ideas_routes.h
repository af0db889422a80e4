// IdeasRoutes: the public idea board and the users' own submissions on the local test backend.
//
//   GET    /api/v1/ideas/board?scope=&folder=&sort=&cursor=&size=   cards of a folder: OPEN (stage OPEN),
//          IN_PROGRESS (PLANNED), RELEASED (DONE and RELEASED); no folder: every stage but DECLINED; scope
//          ALL, IDEA or BUG; sort TOP (votes, then newest) or NEW; 20 a page, the cursor the next offset
//   GET    /api/v1/ideas/board/counts        per folder, and "mine": the caller's submissions
//   GET    /api/v1/ideas/board/similar?query=&type=   up to 5 cards whose title words share the query's words
//   GET    /api/v1/ideas/board/{id}          one card (404 IDEA.BOARD_ITEM_NOT_FOUND)
//   PUT    /api/v1/ideas/board/{id}/vote     and DELETE: the caller's vote; 409 IDEA.VOTING_CLOSED unless the
//          stage is OPEN or PLANNED; 429 IDEA.VOTE_RATE_LIMIT past 30 votes a minute
//   GET    /api/v1/ideas?cursor=&size=       the caller's submissions, newest first
//   GET    /api/v1/ideas/{id}                one of them (404 IDEA.NOT_FOUND for anyone else's)
//   POST   /api/v1/ideas                     a new submission (status NEW): 400 VALIDATION.FAILED without a
//          type BUG or IDEA, a title or a description; 400 IDEA.INVALID_ATTACHMENT for an upload id that is not
//          the caller's confirmed IDEA_IMAGE or IDEA_VIDEO, or more than 10; 429 IDEA.RATE_LIMIT past 5 an
//          hour; a repeated Idempotency-Key gets the first reply
//   GET    /api/v1/media/idea/{id}           without sign-in: the bytes of a medium attached to a card or a
//          submission (the board's pictures load like any public image)
//
//   IdeasRoutes ideas(chats, uploads);
//   ideas.load(seed);                                    // demo_ideas.json
//   if (auto reply = ideas.publicRoute(request)) return *reply;   // before the sign-in check
//   if (auto reply = ideas.route(call)) return *reply;
//
// A card's votes are its seeded count of other voters plus the users who voted. Test equipment; UI thread
// only; the store and the uploads outlive it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/chat_store.h"
#include "tests/support/backend/upload_routes.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <map>
#include <optional>

namespace halvoren::testing {

struct BackendIdeaMedia {
  qint64 mediaUploadId = 0;
  QString kind;  // IDEA_IMAGE or IDEA_VIDEO
  // Set for a medium kept outside the backend (a seeded video); otherwise served by the media route.
  std::optional<QString> url;
};

struct BackendBoardItem {
  qint64 id = 0;
  QString type;  // IDEA or BUG
  QString title;
  QString description;
  QString status;  // OPEN, PLANNED, DONE, RELEASED or DECLINED
  qint64 otherVotes = 0;
  QSet<qint64> voters;
  std::optional<QString> fixedInVersion;
  QList<BackendIdeaMedia> attachments;
  foundation::DateTime publishedAt;
  // The submitter of the idea the card grew out of.
  std::optional<qint64> authorUserId;

  qint64 voteCount() const { return otherVotes + voters.size(); }
};

struct BackendIdea {
  qint64 id = 0;
  qint64 userId = 0;
  QString type;
  QString title;
  QString description;
  QString status;  // NEW, ACCEPTED, MERGED, SYNCED, IN_PROGRESS, CANCELLED or SYNC_FAILED
  std::optional<QString> githubIssueUrl;
  std::optional<qint64> publicItemId;
  QList<BackendIdeaMedia> attachments;
  foundation::DateTime createdAt;
};

class IdeasRoutes {
 public:
  static constexpr int pageSize = 20;
  static constexpr int similarLimit = 5;
  static constexpr int votesPerMinute = 30;
  static constexpr int ideasPerHour = 5;
  static constexpr int attachmentLimit = 10;

  IdeasRoutes(ChatStore& chats, const UploadRoutes& uploads)
      : chats_(chats), state_(chats.state()), uploads_(uploads) {}

  // Reads "boardItems" and "ideas" of the seed; seeded pictures take the demo photo's bytes.
  void load(const foundation::Json& seed, const QByteArray& demoPhoto);
  std::optional<BackendReply> publicRoute(const BackendRequest& request);
  std::optional<BackendReply> route(const BackendCall& call);
  // {"board": every card with its voter ids, "submissions": every submission with its user id}.
  foundation::Json inspect() const;
  // The global search's ideas (GlobalSearchIdeaHit) for a query.
  foundation::Json searchHits(const QString& query) const;

  std::map<qint64, BackendBoardItem> board;
  std::map<qint64, BackendIdea> ideas;

 private:
  BackendReply list(const BackendCall& call);
  BackendReply counts(const BackendCall& call);
  BackendReply similar(const BackendCall& call);
  BackendReply vote(const BackendCall& call, qint64 itemId, bool add);
  BackendReply myIdeas(const BackendCall& call);
  BackendReply create(const BackendCall& call);
  BackendReply media(qint64 mediaUploadId);

  foundation::Json mediaJson(const BackendIdeaMedia& media) const;
  foundation::Json cardJson(const BackendBoardItem& card, qint64 viewer) const;
  foundation::Json ideaJson(const BackendIdea& idea) const;
  // Keeps the instants of the last hour or minute of a user's actions; false once `limit` of them are newer
  // than `window`.
  bool allow(QHash<qint64, QList<foundation::DateTime>>& log, qint64 userId, int limit,
             std::chrono::seconds window);

  ChatStore& chats_;
  BackendState& state_;
  const UploadRoutes& uploads_;
  QHash<qint64, QList<foundation::DateTime>> votesLog_;
  QHash<qint64, QList<foundation::DateTime>> ideasLog_;
  QHash<QString, BackendReply> idempotentReplies_;  // "<user>:<key>" → the first reply
  QSet<qint64> usedUploads_;
  qint64 nextIdeaId_ = 1;
};

}  // namespace halvoren::testing
