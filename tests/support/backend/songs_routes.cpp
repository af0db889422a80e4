#include "tests/support/backend/songs_routes.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

QString fold(const QString& text) {
  QString out = text.toCaseFolded();
  out.replace(u'ё', u'е');
  return out;
}

bool boolQuery(const BackendCall& call, const char* key) {
  return call.query(QString::fromLatin1(key)).value_or(QString()) == u"true"_s;
}

// The lyric line holding the query with the match between U+0002 and U+0003; none when no line holds it.
std::optional<QString> snippetOf(const QStringList& lines, const QString& foldedQuery) {
  for (const QString& line : lines) {
    const qsizetype at = fold(line).indexOf(foldedQuery);
    if (at < 0) continue;
    return line.left(at) + QChar(0x0002) + line.mid(at, foldedQuery.size()) + QChar(0x0003) +
           line.mid(at + foldedQuery.size());
  }
  return std::nullopt;
}

bool titleMatch(const BackendSong& song, const QString& q) {
  return fold(song.title).contains(q) || fold(song.originalTitle.value_or(QString())).contains(q) ||
         fold(song.authors.value_or(QString())).contains(q);
}

struct Filters {
  bool activeOnly = false;
  bool hasChords = false;
  std::optional<QString> language;
  std::optional<QString> theme;
};

bool passes(const BackendSong& song, const Filters& f) {
  if (song.hidden) return false;
  if (f.activeOnly && !song.active) return false;
  if (f.hasChords && !SongsStore::hasChords(song)) return false;
  if (f.language && !f.language->isEmpty() && song.language != *f.language) return false;
  if (f.theme && !f.theme->isEmpty() && !song.themes.contains(*f.theme)) return false;
  return true;
}

std::optional<qint64> parseSeq(const QString& text) {
  if (!text.startsWith(u'v')) return std::nullopt;
  bool ok = false;
  const qint64 n = text.mid(1).toLongLong(&ok);
  return ok && n >= 0 ? std::optional(n) : std::nullopt;
}

}  // namespace

std::optional<std::pair<int, QString>> SongsRoutes::chordProFault(const QString& body) {
  const QStringList lines = body.split(QRegularExpression(u"\r\n|\r|\n"_s));
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    int open = 0;
    for (QChar c : line) {
      if (c == u'[') {
        if (open > 0) return std::pair(i + 1, u"A chord opens inside another"_s);
        ++open;
      } else if (c == u']') {
        if (open == 0) return std::pair(i + 1, u"A chord closes that was never opened"_s);
        --open;
      }
    }
    if (open > 0) return std::pair(i + 1, u"A chord is not closed"_s);
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u'{') && !trimmed.endsWith(u'}'))
      return std::pair(i + 1, u"A directive is not closed"_s);
  }
  return std::nullopt;
}

BackendReply SongsRoutes::withEnvelope(const Json& data, const Json& extra) {
  BackendReply reply = state_.ok(data);
  Json body = foundation::parseJson(reply.body);
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
  reply.body = foundation::dumpJson(body);
  return reply;
}

std::optional<BackendReply> SongsRoutes::route(const BackendCall& call) {
  if (!call.request().path.startsWith(u"/api/v1/songs"_s)) return std::nullopt;
  if (call.workspaceId() == 0) return state_.fail(403, u"USER.NO_WORKSPACE"_s, u"No active workspace"_s);
  if (call.match("GET", "songs")) return list(call);
  if (call.match("GET", "songs/sync")) return sync(call);
  if (call.match("GET", "songs/catalog-settings")) return settings(call);
  if (call.match("GET", "songs/themes")) return themes(call);
  if (auto a = call.match("POST", "songs/*/arrangements")) return createArrangement(call, a->text(0));
  if (auto a = call.match("PATCH", "songs/*/arrangements/#"))
    return updateArrangement(call, a->text(0), a->id(1));
  if (auto a = call.match("PUT", "songs/*/default-arrangement")) return setDefault(call, a->text(0));
  if (auto a = call.match("GET", "songs/*")) {
    const BackendSong* song = store_.find(call.workspaceId(), a->text(0));
    if (!song || song->hidden) return state_.fail(404, u"SONG.NOT_FOUND"_s, u"Song not found"_s);
    return state_.ok(store_.detailJson(*song));
  }
  return std::nullopt;
}

BackendReply SongsRoutes::list(const BackendCall& call) {
  const BackendSongCatalog& catalog = store_.catalog(call.workspaceId());
  const Filters filters{.activeOnly = boolQuery(call, "activeOnly"),
                        .hasChords = boolQuery(call, "hasChords"),
                        .language = call.query(u"language"_s),
                        .theme = call.query(u"theme"_s)};
  const QString query = fold(call.query(u"q"_s).value_or(QString()).trimmed());
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(100), 1, 200);
  const qint64 offset = std::max<qint64>(0, call.query(u"cursor"_s).value_or(u"0"_s).toLongLong());

  QList<const BackendSong*> songs;
  for (const BackendSong& s : catalog.songs) songs.append(&s);
  std::sort(songs.begin(), songs.end(), [](const BackendSong* a, const BackendSong* b) {
    const int c = QString::compare(fold(a->title), fold(b->title));
    return c != 0 ? c < 0 : a->slug < b->slug;
  });

  auto hitJson = [&](const BackendSong& song) -> std::optional<Json> {
    Json j = store_.summaryJson(song);
    if (query.isEmpty()) return j;
    if (titleMatch(song, query)) {
      j["matchedIn"] = "TITLE";
      return j;
    }
    const BackendSongArrangement* shown = SongsStore::preferred(song);
    if (!shown) return std::nullopt;
    const std::optional<QString> snippet = snippetOf(SongsStore::lyricLines(shown->body), query);
    if (!snippet) return std::nullopt;
    j["matchedIn"] = "LYRICS";
    j["snippet"] = snippet->toStdString();
    return j;
  };

  Json matching = Json::array();
  Json beyond = Json::array();
  qint64 beyondTotal = 0;
  for (const BackendSong* song : songs) {
    const std::optional<Json> hit = hitJson(*song);
    if (!hit) continue;
    if (passes(*song, filters)) {
      matching.push_back(*hit);
    } else if (!song->hidden) {
      ++beyondTotal;
      if (beyond.size() < 10) beyond.push_back(*hit);
    }
  }
  const qint64 total = static_cast<qint64>(matching.size());
  Json page = Json::array();
  for (qint64 i = offset; i < std::min(total, offset + size); ++i)
    page.push_back(matching[static_cast<size_t>(i)]);
  const bool hasMore = offset + size < total;
  Json pagination = {{"hasMore", hasMore}, {"total", total}};
  if (hasMore) pagination["cursor"] = QString::number(offset + size).toStdString();
  Json extra = {{"pagination", pagination}};
  if (boolQuery(call, "beyondFilters") && !query.isEmpty())
    extra["beyond"] = {{"total", beyondTotal}, {"items", beyond}};
  return withEnvelope(page, extra);
}

BackendReply SongsRoutes::sync(const BackendCall& call) {
  BackendSongCatalog& catalog = store_.catalog(call.workspaceId());
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(100), 1, 500);
  const QString token = call.query(u"syncToken"_s).value_or(QString());
  qint64 since = 0;
  qint64 offset = 0;
  bool fullResync = false;
  if (!token.isEmpty()) {
    const QStringList parts = token.split(u':');
    const std::optional<qint64> seq = parseSeq(parts.first());
    if (!seq || *seq > catalog.seq) {
      fullResync = true;
    } else {
      since = *seq;
      if (parts.size() > 1) offset = std::max<qint64>(0, parts.at(1).toLongLong());
    }
  }

  QList<const BackendSong*> changed;
  for (const BackendSong& s : catalog.songs) {
    if (s.changedSeq > since) changed.append(&s);
  }
  std::sort(changed.begin(), changed.end(),
            [](const BackendSong* a, const BackendSong* b) { return a->changedSeq < b->changedSeq; });
  Json songs = Json::array();
  Json arrangements = Json::array();
  const qint64 end = std::min<qint64>(changed.size(), offset + size);
  for (qint64 i = offset; i < end; ++i) {
    const BackendSong& song = *changed.at(i);
    songs.push_back(store_.summaryJson(song));
    for (const BackendSongArrangement& a : song.arrangements)
      arrangements.push_back(SongsStore::arrangementJson(song, a));
  }
  const bool hasMore = end < changed.size();
  Json deletedSongs = Json::array();
  Json deletedArrangements = Json::array();
  if (!hasMore && !fullResync) {
    for (const auto& [slug, seq] : catalog.deletedSongs) {
      if (seq > since) deletedSongs.push_back(slug.toStdString());
    }
    for (const auto& [id, seq] : catalog.deletedArrangements) {
      if (seq > since) deletedArrangements.push_back(id);
    }
  }
  Json data = {{"songs", songs},
               {"arrangements", arrangements},
               {"favorites", Json::array()},
               {"deletedSongSlugs", deletedSongs},
               {"deletedArrangementIds", deletedArrangements},
               {"catalogMode", catalog.catalogMode.toStdString()}};
  if (catalog.catalogLanguage) data["catalogLanguage"] = catalog.catalogLanguage->toStdString();
  Json pagination = {{"hasMore", hasMore}, {"fullResync", fullResync && offset == 0}};
  const QString base = u"v"_s + QString::number(since);
  if (hasMore) {
    pagination["cursor"] = (base + u":"_s + QString::number(end)).toStdString();
  } else {
    pagination["syncToken"] = (u"v"_s + QString::number(catalog.seq)).toStdString();
  }
  return withEnvelope(data, {{"pagination", pagination}});
}

BackendReply SongsRoutes::settings(const BackendCall& call) {
  const BackendSongCatalog& catalog = store_.catalog(call.workspaceId());
  QMap<QString, qint64> counts;
  for (const BackendSong& s : catalog.songs) {
    if (!s.hidden) ++counts[s.language];
  }
  Json languages = Json::array();
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    languages.push_back({{"code", it.key().toStdString()}, {"count", it.value()}});
  Json data = {{"catalogMode", catalog.catalogMode.toStdString()}, {"availableLanguages", languages}};
  if (catalog.catalogLanguage) data["catalogLanguage"] = catalog.catalogLanguage->toStdString();
  return state_.ok(data);
}

BackendReply SongsRoutes::themes(const BackendCall& call) {
  QMap<QString, qint64> counts;
  for (const BackendSong& s : store_.catalog(call.workspaceId()).songs) {
    for (const QString& t : s.themes) ++counts[t];
  }
  Json out = Json::array();
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    out.push_back({{"key", it.key().toStdString()}, {"count", it.value()}});
  return state_.ok(out);
}

BackendReply SongsRoutes::createArrangement(const BackendCall& call, const QString& slug) {
  BackendSong* song = store_.find(call.workspaceId(), slug);
  if (!song) return state_.fail(404, u"SONG.NOT_FOUND"_s, u"Song not found"_s);
  const Json body = call.body().value_or(Json::object());
  const std::optional<QString> text = jsonText(body, "body");
  if (!text) return state_.fail(400, u"REQUEST.INVALID"_s, u"body is required"_s);
  if (const auto fault = chordProFault(*text)) {
    BackendReply reply = state_.fail(422, u"SONG.INVALID_CHORDPRO"_s, u"The sheet cannot be read"_s);
    Json error = foundation::parseJson(reply.body);
    error["error"]["payload"] = {{"line", fault->first}, {"reason", fault->second.toStdString()}};
    reply.body = foundation::dumpJson(error);
    return reply;
  }
  BackendSongArrangement a;
  a.id = store_.nextArrangementId();
  a.scope = u"WORKSPACE"_s;
  a.title = jsonText(body, "title");
  a.key = jsonText(body, "key");
  a.label = jsonText(body, "label");
  a.body = *text;
  a.basedOnArrangementId = jsonInt(body, "basedOnArrangementId");
  a.updatedAt = state_.clock.now();
  song->arrangements.append(a);
  store_.touch(store_.catalog(call.workspaceId()), *song);
  return state_.ok(SongsStore::arrangementJson(*song, a));
}

BackendReply SongsRoutes::updateArrangement(const BackendCall& call, const QString& slug,
                                            qint64 arrangementId) {
  BackendSong* song = store_.find(call.workspaceId(), slug);
  if (!song) return state_.fail(404, u"SONG.NOT_FOUND"_s, u"Song not found"_s);
  auto it = std::find_if(song->arrangements.begin(), song->arrangements.end(),
                         [&](const BackendSongArrangement& a) { return a.id == arrangementId; });
  if (it == song->arrangements.end())
    return state_.fail(404, u"SONG.ARRANGEMENT_NOT_FOUND"_s, u"Arrangement not found"_s);
  if (it->scope != u"WORKSPACE"_s)
    return state_.fail(409, u"SONG.ARRANGEMENT_NOT_EDITABLE"_s,
                       u"Only the church's own arrangement changes"_s);
  const Json body = call.body().value_or(Json::object());
  if (const auto text = jsonText(body, "body")) {
    if (const auto fault = chordProFault(*text)) {
      BackendReply reply = state_.fail(422, u"SONG.INVALID_CHORDPRO"_s, u"The sheet cannot be read"_s);
      Json error = foundation::parseJson(reply.body);
      error["error"]["payload"] = {{"line", fault->first}, {"reason", fault->second.toStdString()}};
      reply.body = foundation::dumpJson(error);
      return reply;
    }
    it->body = *text;
  }
  if (body.contains("title")) it->title = jsonText(body, "title");
  if (body.contains("key")) it->key = jsonText(body, "key");
  if (body.contains("label")) it->label = jsonText(body, "label");
  it->updatedAt = state_.clock.now();
  store_.touch(store_.catalog(call.workspaceId()), *song);
  return state_.ok(SongsStore::arrangementJson(*song, *it));
}

BackendReply SongsRoutes::setDefault(const BackendCall& call, const QString& slug) {
  BackendSong* song = store_.find(call.workspaceId(), slug);
  if (!song) return state_.fail(404, u"SONG.NOT_FOUND"_s, u"Song not found"_s);
  const std::optional<qint64> id = jsonInt(call.body().value_or(Json::object()), "arrangementId");
  const bool known = id && std::any_of(song->arrangements.begin(), song->arrangements.end(),
                                       [&](const BackendSongArrangement& a) { return a.id == *id; });
  if (!known) return state_.fail(404, u"SONG.ARRANGEMENT_NOT_FOUND"_s, u"Arrangement not found"_s);
  for (BackendSongArrangement& a : song->arrangements) a.isWorkspaceDefault = a.id == *id;
  store_.touch(store_.catalog(call.workspaceId()), *song);
  return state_.ok(nullptr);
}

Json SongsRoutes::songsSearchHits(const QString& query, qint64 userId) const {
  Json hits = Json::array();
  const QString q = fold(query.trimmed());
  if (q.isEmpty()) return hits;
  for (const BackendMembership& m : state_.memberships) {
    if (m.userId != userId) continue;
    for (const BackendSong& s : store_.catalogOf(m.workspaceId)) {
      if (s.hidden || !titleMatch(s, q)) continue;
      Json hit = {{"slug", s.slug.toStdString()}, {"title", s.title.toStdString()}};
      if (s.authors) hit["authors"] = s.authors->toStdString();
      hits.push_back(hit);
      if (hits.size() >= 10) return hits;
    }
  }
  return hits;
}

}  // namespace halvoren::testing
