// The local mirror of a workspace's teams (its groups, its ministries) that a team repository keeps: one row
// per team holding the server's whole object as JSON, read back into the feature's records, and the capped
// sync that fills it (capped_listing.h, workspace_listing_read.h).
//
//   return teamCacheRow<AppSmallGroupsCompanion>(workspaceId, reply, syncedAtMs);
//   return teamRecordsStream<SmallGroup, api::GroupResponse>(dao_->watchWorkspace(ws), u"A cached group ...");
//   co_await syncTeamListing<api::GroupResponse>(listingTarget(ws, u"groups:listing:"_s, 5), listPage, map, rowOf);
//
// UI thread; the database work runs on the DAO's worker.
#pragma once

#include "app/core/offline/capped_listing.h"
#include "app/core/offline/cursor_listing_page.h"
#include "app/core/offline/workspace_listing_read.h"
#include "app/core/teams/data/team_repository_base.h"

#include "foundation/async/clock.h"
#include "foundation/async/error.h"
#include "foundation/async/task.h"
#include "foundation/json/json.h"
#include "foundation/reactive/stream.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <memory>

namespace halvoren {

// The mirror's row of one team reply, stamped with `syncedAtMs`.
template <typename Companion, typename Response>
Companion teamCacheRow(const QString& workspaceId, const Response& reply, qint64 syncedAtMs) {
  typename Companion::InsertOptions options;
  options.isPinned = reply.isPinned;
  options.syncedAtMs = syncedAtMs;
  return Companion::insert(workspaceId, reply.id, reply.name,
                           QString::fromUtf8(foundation::dumpJson(reply.toJson())), options);
}

// The record of one mirror row; an Error saying `notObject` when its payload is no JSON object.
template <typename Record, typename Response, typename Entity>
Record teamRecordOfRow(const Entity& row, const QString& notObject) {
  const foundation::Json payload = foundation::parseJson(row.payload.toUtf8());
  if (!payload.is_object()) throw Error(notObject);
  return Record::fromResponse(Response::fromJson(payload));
}

// The records of the mirror's rows, again after every change; a row that is no readable record makes the
// stream deliver that error in place of the list.
template <typename Record, typename Response, typename Entity>
foundation::Stream<QList<Record>> teamRecordsStream(foundation::Stream<QList<Entity>> rows,
                                                    QString notObject) {
  return rows.template transform<QList<Record>>([notObject](auto& out, const QList<Entity>& entities) {
    QList<Record> records;
    records.reserve(entities.size());
    try {
      for (const Entity& row : entities) records.append(teamRecordOfRow<Record, Response>(row, notObject));
    } catch (...) {
      out.addError(std::current_exception());
      return;
    }
    out.add(std::move(records));
  });
}

// One capped pass over the workspace's teams: `listPage(cursor)` asks for a page, `mapFailure` makes the
// feature's exception of a failure that is no outage, `rowOf(workspaceId, item, nowMs)` makes a row.
template <typename Response, typename Dao, typename ListPage, typename MapFailure, typename RowOf>
QCoro::Task<> syncTeamListing(TeamListingTarget<Dao> to, ListPage listPage, MapFailure mapFailure,
                              RowOf rowOf) {
  auto items = std::make_shared<QList<Response>>();
  ListingFetch fetch = [listPage, items, mapFailure](std::optional<QString> cursor) {
    return cursorListingPage(listPage(std::move(cursor)), items, mapFailure);
  };
  std::function<ListingRead()> collect = [items, dao = to.dao, clock = to.clock, workspaceId = to.workspaceId,
                                          rowOf] {
    const qint64 now = clock->nowMs();
    return workspaceListingRead(dao, workspaceId, *items,
                                [&](const Response& item) { return rowOf(workspaceId, item, now); });
  };
  const QString key = to.keyPrefix + to.workspaceId;
  co_await syncCappedListing(std::move(to.kv), key, std::move(fetch), to.maxPages, to.stamp, to.ticket,
                             to.workspaceId, std::move(collect));
}

}  // namespace halvoren
