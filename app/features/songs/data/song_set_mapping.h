// Song set mapping: the cached payloads and rows of the tables song_sets and song_set_items, and the
// server's set and item models, to and from SongSet and SongSetItem.
//
//   SongSet set = songSetFromEntity(row);                  // payload JSON + the can_edit column
//   SongSetEntity row = songSetRow(detail.set, nowMs);       // sort_ms from the service date, else created
//   SongSetDetail detail = songSetDetailFromWire(reply.data->data);
//
// Reading a cached payload is tolerant (texts trimmed, numbers taken from strings too, defaults for what is
// missing); only a payload without a readable "id" throws (foundation::StateError). Pure functions; any
// thread.
#pragma once

#include "app/features/songs/domain/song_set.h"

#include "app/core/storage/db/tables/app_song_set_items.h"
#include "app/core/storage/db/tables/app_song_sets.h"

#include "foundation/json/json.h"

namespace halvoren::api {
struct SongSetSummary;
struct SongSetDetailResponse;
struct SongSetItemResponse;
}  // namespace halvoren::api

namespace halvoren {

SongSet songSetFromJson(const foundation::Json& map);
SongSetItem songSetItemFromJson(const foundation::Json& map);
// The payload's set; the row's can_edit, when not null, as `canEdit`.
SongSet songSetFromEntity(const SongSetEntity& row);
SongSetItem songSetItemFromEntity(const SongSetItemEntity& row);

SongSet songSetFromSummary(const api::SongSetSummary& summary);
SongSet songSetFromDetail(const api::SongSetDetailResponse& detail);
SongSetItem songSetItemFromWire(const api::SongSetItemResponse& item);
SongSetDetail songSetDetailFromWire(const api::SongSetDetailResponse& detail);

// Keys in a fixed order, every key written, none as null; `canEdit` is not part of it.
foundation::Json songSetToJson(const SongSet& set);
foundation::Json songSetItemToJson(const SongSetItem& item);
// can_edit left empty when `canEdit` is none, so that an upsert keeps the stored flag.
SongSetEntity songSetRow(const SongSet& set, qint64 nowMs);
SongSetItemEntity songSetItemRow(qint64 setId, const SongSetItem& item);

}  // namespace halvoren
