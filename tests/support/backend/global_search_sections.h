// The global search's sections of the small groups, the ministries and the songs (GET /search), for the
// sections the client asks for: each finds in the caller's active workspace what the caller sees there whose
// name or title holds the query (case folded), at most 20 hits in the list's order.
//
//   content.addSearchSection("groups", [&](const BackendCall& call, const QString& q) {
//     return groupSearchHits(groups, call, q);
//   });
//
// Test equipment; UI thread, like the stores they read.
#pragma once

#include "foundation/json/json.h"
#include "tests/support/backend/backend_call.h"

#include <QtCore/QString>

namespace halvoren::testing {

class GroupsStore;
class MinistriesStore;
class SongsStore;

// Whether `text` holds `query`, both case folded; an empty query holds nothing.
bool searchTextHolds(const QString& text, const QString& query);

foundation::Json groupSearchHits(const GroupsStore& groups, const BackendCall& call, const QString& query);
foundation::Json ministrySearchHits(const MinistriesStore& ministries, const BackendCall& call,
                                    const QString& query);
foundation::Json songSearchHits(const SongsStore& songs, const BackendCall& call, const QString& query);

}  // namespace halvoren::testing
