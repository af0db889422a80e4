#include "tests/support/backend/songs_store.h"

#include "foundation/async/clock.h"

#include <QtCore/QRegularExpression>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

Json text(const QString& s) { return Json(s.toStdString()); }

Json textList(const QStringList& list) {
  Json out = Json::array();
  for (const QString& s : list) out.push_back(text(s));
  return out;
}

void putIfPresent(Json& object, const char* key, const std::optional<QString>& value) {
  if (value) object[key] = text(*value);
}

}  // namespace

BackendSongCatalog& SongsStore::catalog(qint64 workspaceId) {
  for (BackendSongCatalog& c : catalogs_) {
    if (c.workspaceId == workspaceId) return c;
  }
  catalogs_.append(BackendSongCatalog{.workspaceId = workspaceId});
  return catalogs_.last();
}

QList<BackendSong> SongsStore::catalogOf(qint64 workspaceId) const {
  for (const BackendSongCatalog& c : catalogs_) {
    if (c.workspaceId == workspaceId) return c.songs;
  }
  return {};
}

BackendSong* SongsStore::find(qint64 workspaceId, const QString& slug) {
  for (BackendSong& s : catalog(workspaceId).songs) {
    if (s.slug == slug) return &s;
  }
  return nullptr;
}

void SongsStore::touch(BackendSongCatalog& catalog, BackendSong& song) {
  song.changedSeq = ++catalog.seq;
  song.updatedAt = state_.clock.now();
}

const BackendSongArrangement* SongsStore::preferred(const BackendSong& song) {
  for (const auto& a : song.arrangements) {
    if (a.isWorkspaceDefault) return &a;
  }
  for (const auto& a : song.arrangements) {
    if (a.isCanonical) return &a;
  }
  return song.arrangements.isEmpty() ? nullptr : &song.arrangements.first();
}

bool SongsStore::hasChords(const BackendSong& song) {
  static const QRegularExpression chord(u"\\[[A-H][^\\]\\s]*\\]"_s);
  for (const auto& a : song.arrangements) {
    if (chord.match(a.body).hasMatch()) return true;
  }
  return false;
}

QStringList SongsStore::lyricLines(const QString& body) {
  static const QRegularExpression chord(u"\\[[^\\]]*\\]"_s);
  QStringList lines;
  for (QString line : body.split(QRegularExpression(u"\r\n|\r|\n"_s))) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u'{') && trimmed.endsWith(u'}')) continue;
    line.remove(chord);
    line = line.simplified();
    if (!line.isEmpty()) lines.append(line);
  }
  return lines;
}

Json SongsStore::summaryJson(const BackendSong& song) const {
  Json j = {{"slug", text(song.slug)},         {"title", text(song.title)},
            {"language", text(song.language)}, {"themes", textList(song.themes)},
            {"origin", text(song.origin)},     {"isFavorite", song.isFavorite},
            {"hidden", song.hidden},           {"active", song.active},
            {"hasChords", hasChords(song)},    {"updatedAt", text(song.updatedAt.toIso8601String())}};
  putIfPresent(j, "originalTitle", song.originalTitle);
  putIfPresent(j, "defaultKey", song.defaultKey);
  return j;
}

Json SongsStore::arrangementJson(const BackendSong& song, const BackendSongArrangement& a) {
  Json j = {{"id", a.id},
            {"songSlug", text(song.slug)},
            {"scope", text(a.scope)},
            {"body", text(a.body)},
            {"isCanonical", a.isCanonical},
            {"isWorkspaceDefault", a.isWorkspaceDefault},
            {"updatedAt", text(a.updatedAt.toIso8601String())}};
  putIfPresent(j, "title", a.title);
  putIfPresent(j, "key", a.key);
  putIfPresent(j, "label", a.label);
  if (a.basedOnArrangementId) j["basedOnArrangementId"] = *a.basedOnArrangementId;
  return j;
}

Json SongsStore::detailJson(const BackendSong& song) const {
  Json arrangements = Json::array();
  std::optional<qint64> canonical;
  std::optional<qint64> workspaceDefault;
  for (const auto& a : song.arrangements) {
    arrangements.push_back(arrangementJson(song, a));
    if (a.isCanonical && !canonical) canonical = a.id;
    if (a.isWorkspaceDefault && !workspaceDefault) workspaceDefault = a.id;
  }
  Json audio = Json::array();
  for (const auto& r : song.audio) {
    Json a = {{"id", r.id},
              {"title", text(r.title)},
              {"contentType", text(r.contentType)},
              {"sizeBytes", r.sizeBytes},
              {"position", r.position},
              {"createdAt", text(song.updatedAt.toIso8601String())}};
    putIfPresent(a, "mediaKey", r.mediaKey);
    if (r.durationMs) a["durationMs"] = *r.durationMs;
    audio.push_back(a);
  }
  Json j = {{"slug", text(song.slug)},
            {"title", text(song.title)},
            {"language", text(song.language)},
            {"themes", textList(song.themes)},
            {"origin", text(song.origin)},
            {"status", "PUBLISHED"},
            {"isFavorite", song.isFavorite},
            {"publicVisible", true},
            {"hidden", song.hidden},
            {"active", song.active},
            {"arrangements", arrangements},
            {"audio", audio},
            {"updatedAt", text(song.updatedAt.toIso8601String())}};
  putIfPresent(j, "originalTitle", song.originalTitle);
  putIfPresent(j, "authors", song.authors);
  putIfPresent(j, "defaultKey", song.defaultKey);
  if (canonical) j["canonicalArrangementId"] = *canonical;
  if (workspaceDefault) j["defaultArrangementId"] = *workspaceDefault;
  return j;
}

Json SongsStore::inspect() const {
  Json out = Json::array();
  for (const BackendSongCatalog& c : catalogs_) {
    Json songs = Json::array();
    for (const BackendSong& s : c.songs) {
      Json arrangements = Json::array();
      for (const auto& a : s.arrangements)
        arrangements.push_back({{"id", a.id}, {"scope", text(a.scope)}, {"default", a.isWorkspaceDefault}});
      songs.push_back({{"slug", text(s.slug)}, {"title", text(s.title)}, {"arrangements", arrangements}});
    }
    out.push_back({{"workspaceId", c.workspaceId},
                   {"catalogMode", text(c.catalogMode)},
                   {"catalogLanguage", wireText(c.catalogLanguage)},
                   {"seq", c.seq},
                   {"songs", songs}});
  }
  return out;
}

}  // namespace halvoren::testing
