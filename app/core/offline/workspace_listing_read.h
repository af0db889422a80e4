// workspaceListingRead: the ListingRead (capped_listing.h) of a workspace mirror that keeps one row per listed
// item, keyed by the item's `id`, in a DAO with `reconcile(workspaceId, rows, keepIds)` and
// `upsertAll(workspaceId, rows)` (groups, ministries).
//
//   std::function<ListingRead()> collect = [groups, dao, workspaceId, now] {
//     return workspaceListingRead(dao, workspaceId, *groups,
//                                 [&](const api::GroupResponse& g) { return rowOf(workspaceId, g, now); });
//   };
//
// The rows are made when it is called and stored when the pass stores them. UI thread.
#pragma once

#include "app/core/offline/capped_listing.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace halvoren {

// Stores one pass's rows: with `keep`, the listing was seen whole and the rows neither here nor in it go.
template <typename Dao, typename Row>
QCoro::Task<> storeWorkspaceListingRows(std::shared_ptr<Dao> dao, QString workspaceId, QList<Row> rows,
                                        std::optional<QStringList> keep, WriteTicket ticket) {
  if (keep) {
    co_await dao->reconcile(workspaceId, std::move(rows), ticket, listingIds(*keep));
  } else if (!rows.isEmpty()) {
    co_await dao->upsertAll(workspaceId, std::move(rows), ticket);
  }
}

template <typename Dao, typename Item, typename MakeRow>
ListingRead workspaceListingRead(std::shared_ptr<Dao> dao, QString workspaceId, const QList<Item>& items,
                                 MakeRow makeRow) {
  using Row = decltype(makeRow(std::declval<const Item&>()));
  QList<Row> rows;
  ListingRead read;
  rows.reserve(items.size());
  read.seen.reserve(items.size());
  for (const Item& item : items) {
    rows.append(makeRow(item));
    read.seen.append(QString::number(item.id));
  }
  read.store = [dao = std::move(dao), workspaceId, rows = std::move(rows)](std::optional<QStringList> keep,
                                                                           WriteTicket ticket) {
    return storeWorkspaceListingRows(dao, workspaceId, rows, std::move(keep), ticket);
  };
  return read;
}

}  // namespace halvoren
