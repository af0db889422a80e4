// cursorListingPage: one page of a cursor-paged workspace listing read for a capped pass (capped_listing.h):
// the page's items appended to `items`, where the next page starts, and a failure passed on as an outage (no
// reply came: the sync backs off and tries again) or as what `mapFailure` makes of it.
//
//   ListingFetch fetch = [api, groups](std::optional<QString> cursor) {
//     return cursorListingPage(api->listGroups(cursor), groups, mapGroupsHttpException);
//   };
//
// UI thread.
#pragma once

#include "app/core/errors/classify_error.h"
#include "app/core/offline/capped_listing.h"

#include "foundation/async/task.h"
#include "foundation/http/http_exception.h"
#include "halvoren_api/src/api/api_reply.h"

#include <QtCore/QList>

#include <memory>
#include <optional>
#include <variant>

namespace halvoren {

// No reply came (the network, a timeout): what a sync loop backs off from. A reply that came but could not be
// read is a server fault, never an outage, or the list would show "offline" and retry without end.
inline bool isListingOutage(const foundation::HttpException& failure) {
  if (failure.response()) return false;
  return std::holds_alternative<NetworkUiError>(classifyHttpError(failure));
}

template <typename Envelope, typename Item, typename MapFailure>
QCoro::Task<ListingPage> cursorListingPage(QCoro::Task<api::ApiReply<Envelope>> call,
                                           std::shared_ptr<QList<Item>> items, MapFailure mapFailure) {
  std::optional<foundation::HttpException> failure;
  std::optional<api::ApiReply<Envelope>> reply;
  try {
    reply = co_await std::move(call);
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  if (failure) {
    if (isListingOutage(*failure)) throw *failure;
    throw mapFailure(*failure);
  }
  // A reply without a body ends the listing, but is no proof of what the server no longer has.
  if (!reply->data) co_return ListingPage{};
  items->append(reply->data->data);
  const auto& pagination = reply->data->pagination;
  co_return ListingPage{!pagination.hasMore, pagination.hasMore ? pagination.cursor : std::nullopt};
}

}  // namespace halvoren
