// SongsRoutes: the song catalogue of the caller's active workspace on the local test backend — the list and
// search (filters by language, scope, chords and theme; matches in titles and lyrics with marked snippets and
// the matches the filters hide), one song with its arrangements and recordings, the sync feed (pages of
// changes after a sync token, with cursors), the catalogue settings and themes, and the arrangement edits
// (fork, patch, default switch); plus the songs part of the global search.
//
//   SongsRoutes songRoutes(songs);
//   if (auto reply = songRoutes.route(call)) return *reply;
//
// List pages are by cursor (the offset as text). Sync tokens are "v<change number>", cursors
// "v<change number>:<offset>"; a token the catalogue cannot read answers everything with fullResync. A body
// that is no valid ChordPro (a chord or directive left open) is refused with 422 SONG.INVALID_CHORDPRO whose
// payload names the line and the reason; SONG.NOT_FOUND, SONG.ARRANGEMENT_NOT_FOUND (404) and
// SONG.ARRANGEMENT_NOT_EDITABLE (409, patching an arrangement that is not the church's) as the client maps
// them. Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/songs_store.h"

#include <optional>

namespace halvoren::testing {

class SongsRoutes {
 public:
  explicit SongsRoutes(SongsStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);
  // The global search's songs (GlobalSearchSongHit): those of the user's workspaces whose title, original
  // title or authors contain `query`, at most 10.
  foundation::Json songsSearchHits(const QString& query, qint64 userId) const;

  // The first line (1-based) of `body` that leaves a chord or a directive open, with the reason; none when
  // the body reads.
  static std::optional<std::pair<int, QString>> chordProFault(const QString& body);

 private:
  BackendReply list(const BackendCall& call);
  BackendReply sync(const BackendCall& call);
  BackendReply settings(const BackendCall& call);
  BackendReply themes(const BackendCall& call);
  BackendReply createArrangement(const BackendCall& call, const QString& slug);
  BackendReply updateArrangement(const BackendCall& call, const QString& slug, qint64 arrangementId);
  BackendReply setDefault(const BackendCall& call, const QString& slug);
  BackendReply withEnvelope(const foundation::Json& data, const foundation::Json& extra);

  SongsStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
