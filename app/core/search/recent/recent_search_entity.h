// RecentSearchEntity: an item the user opened from global search, as remembered in the key-value table
// (without the hit's typed argument, which is resolved again when the item is reopened).
//
//   auto item = RecentSearchEntity::fromHit(hit);
//   Json obj = item.toJson();                   // {"s":…, "i":…, "t":…, "b"?:…, "c"?:true, "a"?:…, "r":…}
//   std::optional<RecentSearchEntity> back = RecentSearchEntity::fromJson(obj);   // none when malformed
//   SearchHit again = item.toHit(extra);
//
// An immutable value; copy freely. Equality looks at scope and id only.
#pragma once

#include "app/core/search/model/search_hit.h"

#include "foundation/json/json.h"

#include <optional>

namespace halvoren {

struct RecentSearchEntity {
  SearchScope scope = SearchScope::chats;
  QString id;
  QString title;
  std::optional<QString> subtitle;
  std::optional<QString> avatarUrl;
  QString route;
  // The hit's subtitleComposed: a remembered chat's preview is shown as composed, anything else set apart.
  bool subtitleComposed = false;

  static RecentSearchEntity fromHit(const SearchHit& hit);
  SearchHit toHit(std::any extra = {}) const;

  // Keys in the order s, i, t, b, c, a, r; "b" and "a" omitted when none, "c" (true) only for a composed
  // subtitle.
  foundation::Json toJson() const;
  // None unless "s", "i", "t" and "r" are strings and "s" names a scope; a "b" or "a" that is not a string
  // counts as none, a "c" that is not true as a subtitle to set apart (what entries stored before "c" hold).
  static std::optional<RecentSearchEntity> fromJson(const foundation::Json& value);

  bool operator==(const RecentSearchEntity& other) const { return scope == other.scope && id == other.id; }
  // "RecentSearchEntity(" + scope name + "#" + id + ", " + title + ")"
  QString debugText() const;
};

}  // namespace halvoren
