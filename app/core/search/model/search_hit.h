// SearchHit: one item that global search found — what a row shows, where opening it goes, and the typed
// argument that location takes.
//
//   SearchHit hit{SearchScope::tasks, u"t-9"_s, u"Budget"_s, std::nullopt, std::nullopt, u"/tasks/9"_s, {}};
//   hit == otherHitWithSameScopeAndId;     // equality and hash look at scope and id only
//
// A subtitle is what someone else wrote (a contact's job title, a song's authors, a group's district) unless
// `subtitleComposed` says it is already set in the client's words with each received text a run of its own
// (a chat's preview, a message's excerpt); the row that shows the hit sets an uncomposed one apart whole.
//
// An immutable value; copy freely. `extra` is handed to the router as the location's typed argument.
#pragma once

#include "app/core/search/model/search_scope.h"

#include <QtCore/QString>

#include <any>
#include <optional>

namespace halvoren {

struct SearchHit {
  SearchScope scope = SearchScope::chats;  // never `everywhere`
  QString id;                              // unique within the scope
  QString title;
  std::optional<QString> subtitle;
  std::optional<QString> avatarUrl;
  QString route;
  std::any extra;
  // Set only where the subtitle is built from the client's words and received runs (receivedRun, namedLine,
  // a catalogue text's name arguments): set apart once more, its isolates would show as "_".
  bool subtitleComposed = false;

  bool operator==(const SearchHit& other) const { return scope == other.scope && id == other.id; }
  // "SearchHit(" + scope name + "#" + id + ", title: " + title + ", route: " + route + ")"
  QString debugText() const;
};

inline size_t qHash(const SearchHit& hit, size_t seed = 0) {
  return qHashMulti(seed, static_cast<int>(hit.scope), hit.id);
}

}  // namespace halvoren
