// TeamRepositoryBase<Api, Dao>: what a team feature's repository (groups, ministries) holds: its generated
// API, the DAO of its workspace mirror, the key-value table of its sync cursor, the clock, the session and the
// book of Idempotency-Keys its creates use; where its listing's sync writes (TeamListingTarget); and the step
// every chat create shares.
//
//   class GroupsRepository : public TeamRepositoryBase<api::GroupCoreApi, SmallGroupsDao> {
//    public:
//     using TeamRepositoryBase::TeamRepositoryBase;
//   };
//   return chatLinkOf(sendTeamChatCreate<api::CreateGroupChatRequest>(attempts_, target(u"group-chat:1"), ...));
//
// Without a book given, the repository keeps its own. UI thread.
#pragma once

#include "app/core/api/idempotency_attempts.h"
#include "app/core/auth/session_stamp.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/async/task.h"
#include "foundation/json/json.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class KvDao;

// Where a team listing's sync writes and what it checks: the cursor's key is `keyPrefix` and the workspace.
template <typename Dao>
struct TeamListingTarget {
  std::shared_ptr<Dao> dao;
  std::shared_ptr<KvDao> kv;
  std::shared_ptr<foundation::Clock> clock;
  SessionStamp stamp;
  WriteTicket ticket;  // taken with the stamp
  QString workspaceId;
  QString keyPrefix;
  int maxPages = 5;
};

// `what` of the session's active workspace: the server answers for the token's, so a create's attempt is kept
// per workspace.
QString teamCallTarget(const SessionSource& session, QStringView what);

template <typename Api, typename Dao>
class TeamRepositoryBase {
 public:
  TeamRepositoryBase(std::shared_ptr<Api> api, std::shared_ptr<Dao> dao, std::shared_ptr<KvDao> kv,
                     std::shared_ptr<foundation::Clock> clock, SessionSource session,
                     std::shared_ptr<IdempotencyAttempts> attempts = nullptr)
      : api_(std::move(api)),
        dao_(std::move(dao)),
        kv_(std::move(kv)),
        clock_(std::move(clock)),
        session_(std::move(session)),
        attempts_(attempts ? std::move(attempts) : std::make_shared<IdempotencyAttempts>()) {}

 protected:
  QString target(QStringView what) const { return teamCallTarget(session_, what); }
  // A sync of the workspace's listing, stamped with the session it starts under.
  TeamListingTarget<Dao> listingTarget(QString workspaceId, QString keyPrefix, int maxPages) const {
    return TeamListingTarget<Dao>{.dao = dao_,
                                  .kv = kv_,
                                  .clock = clock_,
                                  .stamp = SessionStamp::take(session_),
                                  .ticket = dao_->ticket(),
                                  .workspaceId = std::move(workspaceId),
                                  .keyPrefix = std::move(keyPrefix),
                                  .maxPages = maxPages};
  }

  std::shared_ptr<Api> api_;
  std::shared_ptr<Dao> dao_;
  std::shared_ptr<KvDao> kv_;
  std::shared_ptr<foundation::Clock> clock_;
  SessionSource session_;
  // The creates carry the key of their attempt: a retry after no reply is stored once.
  std::shared_ptr<IdempotencyAttempts> attempts_;
};

// A new chat of a team, sent once per attempt under `target`: `send(key, request)` makes the call.
template <typename Request, typename Participants, typename Send>
auto sendTeamChatCreate(std::shared_ptr<IdempotencyAttempts> attempts, QString target, QString title,
                        Participants participantUserIds, std::optional<bool> includeSelf, Send send) {
  Request request;
  request.title = std::move(title);
  request.participantUserIds = std::move(participantUserIds);
  request.includeSelf = includeSelf;
  const foundation::Json content = request.toJson();
  return sendOnce(std::move(attempts), std::move(target), content,
                  [send = std::move(send), request = std::move(request)](const QString& key) {
                    return send(key, request);
                  });
}

}  // namespace halvoren
