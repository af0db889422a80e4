// SongsStore: the song catalogues of the local test backend, one per workspace — songs with their
// arrangements (ChordPro bodies), recordings and themes, the church's catalogue settings, and the change
// numbers the sync feed walks (deleted songs and arrangements are kept as tombstones for it); with the JSON
// forms the song routes answer with.
//
//   SongsStore songs(core);
//   loadSongsDemoSeed(songs);                       // 60 songs for Grace Church, 12 for the second church
//   const BackendSong* s = songs.find(1, u"vecherniy-gimn"_s);
//   Json detail = songs.detailJson(*s);             // SongDetailResponse
//
// Test equipment; UI thread only; the state outlives it.
#pragma once

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"
#include "tests/support/backend/backend_state.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren::testing {

struct BackendSongArrangement {
  qint64 id = 0;
  QString scope = QStringLiteral("CATALOG");  // "WORKSPACE": the church's own
  std::optional<QString> title;
  std::optional<QString> key;
  std::optional<QString> label;
  QString body;
  std::optional<qint64> basedOnArrangementId;
  bool isCanonical = false;
  bool isWorkspaceDefault = false;
  foundation::DateTime updatedAt;
};

struct BackendSongAudio {
  qint64 id = 0;
  QString title;
  std::optional<QString> mediaKey;
  QString contentType = QStringLiteral("audio/mpeg");
  qint64 sizeBytes = 0;
  std::optional<qint64> durationMs;
  qint64 position = 0;
};

struct BackendSong {
  QString slug;
  QString title;
  std::optional<QString> originalTitle;
  std::optional<QString> authors;
  QString language;
  std::optional<QString> defaultKey;
  QStringList themes;
  QString origin = QStringLiteral("CATALOG");
  bool isFavorite = false;
  bool active = true;
  bool hidden = false;
  QList<BackendSongArrangement> arrangements;
  QList<BackendSongAudio> audio;
  foundation::DateTime updatedAt;
  qint64 changedSeq = 0;  // the catalogue's change number of its last change
};

struct BackendSongCatalog {
  qint64 workspaceId = 0;
  QString catalogMode = QStringLiteral("ALL");
  std::optional<QString> catalogLanguage;
  QList<BackendSong> songs;
  QList<std::pair<QString, qint64>> deletedSongs;        // slug, change number
  QList<std::pair<qint64, qint64>> deletedArrangements;  // id, change number
  qint64 seq = 0;
};

class SongsStore {
 public:
  explicit SongsStore(BackendState& state) : state_(state) {}

  BackendState& state() { return state_; }
  BackendSongCatalog& catalog(qint64 workspaceId);
  // The songs of a workspace's catalogue; none when it has none.
  QList<BackendSong> catalogOf(qint64 workspaceId) const;
  BackendSong* find(qint64 workspaceId, const QString& slug);
  // A new arrangement id, unique over every catalogue.
  qint64 nextArrangementId() { return ++lastArrangementId_; }
  // Marks the song changed now (its change number and updatedAt).
  void touch(BackendSongCatalog& catalog, BackendSong& song);

  // The arrangement a church sees: its default, else the canonical one, else the first.
  static const BackendSongArrangement* preferred(const BackendSong& song);
  static bool hasChords(const BackendSong& song);
  // The lyrics of a body: directives and chords left out, one line per lyric line.
  static QStringList lyricLines(const QString& body);

  foundation::Json summaryJson(const BackendSong& song) const;
  foundation::Json detailJson(const BackendSong& song) const;
  static foundation::Json arrangementJson(const BackendSong& song, const BackendSongArrangement& arrangement);
  foundation::Json inspect() const;

 private:
  BackendState& state_;
  QList<BackendSongCatalog> catalogs_;
  qint64 lastArrangementId_ = 1000;
};

// The demo catalogues: 60 songs in English and Russian for workspace 1 (Grace Church), 12 for workspace 2.
bool loadSongsDemoSeed(SongsStore& store);

}  // namespace halvoren::testing
