#include "tests/support/backend/song_sets_routes.h"

#include <QtCore/QSet>

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

std::optional<foundation::DateTime> songSetsDate(const Json& body, const char* key) {
  const std::optional<QString> text = jsonText(body, key);
  if (!text) return std::nullopt;
  return foundation::DateTime::tryParse(*text);
}

std::optional<QString> songSetsTrimmed(const Json& body, const char* key) {
  std::optional<QString> text = jsonText(body, key);
  if (text) *text = text->trimmed();
  return text;
}

}  // namespace

std::optional<BackendReply> SongSetsRoutes::route(const BackendCall& call) {
  if (!call.request().path.startsWith(u"/api/v1/song-sets"_s)) return std::nullopt;
  if (call.workspaceId() == 0) return state_.fail(403, u"USER.NO_WORKSPACE"_s, u"No active workspace"_s);
  if (call.match("GET", "song-sets")) return list(call);
  if (call.match("POST", "song-sets")) return create(call);

  std::optional<RouteArgs> args;
  for (const char* pattern :
       {"song-sets/#", "song-sets/#/items", "song-sets/#/items/order", "song-sets/#/items/#"}) {
    for (const char* method : {"GET", "POST", "PATCH", "PUT", "DELETE"}) {
      if (!args) args = call.match(method, pattern);
    }
  }
  if (!args) return std::nullopt;
  BackendSongSet* set = store_.find(args->id(0));
  if (!set || !SongSetsStore::visibleTo(*set, call.userId(), call.workspaceId()))
    return state_.fail(404, u"SONG_SET.NOT_FOUND"_s, u"Song set not found"_s);
  if (call.match("GET", "song-sets/#")) return state_.ok(store_.detailJson(*set, call.userId()));
  if (!SongSetsStore::editableBy(*set, call.userId()))
    return state_.fail(403, u"SONG_SET.FORBIDDEN"_s, u"Only the set's author may change it"_s);
  if (call.match("PATCH", "song-sets/#")) return update(call, *set);
  if (call.match("DELETE", "song-sets/#")) {
    const qint64 id = set->id;
    store_.sets().removeIf([id](const BackendSongSet& s) { return s.id == id; });
    return state_.ok(nullptr);
  }
  if (call.match("POST", "song-sets/#/items")) return addItems(call, *set);
  if (call.match("PUT", "song-sets/#/items/order")) return reorder(call, *set);
  if (auto a = call.match("PATCH", "song-sets/#/items/#")) return updateItem(call, *set, a->id(1));
  if (auto a = call.match("DELETE", "song-sets/#/items/#")) return removeItem(call, *set, a->id(1));
  return std::nullopt;
}

BackendReply SongSetsRoutes::list(const BackendCall& call) {
  QList<const BackendSongSet*> visible;
  for (const BackendSongSet& set : store_.sets()) {
    if (SongSetsStore::visibleTo(set, call.userId(), call.workspaceId())) visible.append(&set);
  }
  std::sort(visible.begin(), visible.end(), [](const BackendSongSet* a, const BackendSongSet* b) {
    const foundation::DateTime da = a->serviceDate.value_or(a->createdAt);
    const foundation::DateTime db = b->serviceDate.value_or(b->createdAt);
    if (!da.isAtSameMomentAs(db)) return db.isBefore(da);
    return a->id > b->id;
  });
  const qint64 size = std::clamp<qint64>(call.queryInt(u"size"_s).value_or(100), 1, 100);
  const qint64 offset = std::max<qint64>(0, call.query(u"cursor"_s).value_or(u"0"_s).toLongLong());
  Json page = Json::array();
  const qint64 total = visible.size();
  for (qint64 i = offset; i < std::min(total, offset + size); ++i)
    page.push_back(store_.summaryJson(*visible[i], call.userId()));
  const bool hasMore = offset + size < total;
  return state_.page(page, hasMore ? std::optional(QString::number(offset + size)) : std::nullopt, hasMore);
}

BackendReply SongSetsRoutes::create(const BackendCall& call) {
  const Json body = call.body().value_or(Json::object());
  const QString title = songSetsTrimmed(body, "title").value_or(QString());
  if (title.isEmpty()) return state_.fail(400, u"VALIDATION.FAILED"_s, u"A set needs a title"_s);
  BackendSongSet set{.id = store_.nextSetId(),
                     .workspaceId = call.workspaceId(),
                     .title = title,
                     .description = songSetsTrimmed(body, "description"),
                     .serviceDate = songSetsDate(body, "serviceDate"),
                     .visibility = jsonText(body, "visibility").value_or(u"PERSONAL"_s),
                     .createdBy = call.userId(),
                     .createdAt = store_.now(),
                     .updatedAt = store_.now()};
  store_.sets().append(set);
  return state_.ok(store_.detailJson(set, call.userId()));
}

BackendReply SongSetsRoutes::update(const BackendCall& call, BackendSongSet& set) {
  const Json body = call.body().value_or(Json::object());
  if (const std::optional<QString> title = songSetsTrimmed(body, "title")) {
    if (title->isEmpty()) return state_.fail(400, u"VALIDATION.FAILED"_s, u"A set needs a title"_s);
    set.title = *title;
  }
  if (body.contains("description")) set.description = songSetsTrimmed(body, "description");
  if (const std::optional<foundation::DateTime> date = songSetsDate(body, "serviceDate"))
    set.serviceDate = date;
  if (const std::optional<QString> visibility = jsonText(body, "visibility")) set.visibility = *visibility;
  store_.touch(set);
  return state_.ok(store_.detailJson(set, call.userId()));
}

BackendReply SongSetsRoutes::addItems(const BackendCall& call, BackendSongSet& set) {
  const Json body = call.body().value_or(Json::object());
  const auto items = body.find("items");
  if (items == body.end() || !items->is_array())
    return state_.fail(400, u"VALIDATION.FAILED"_s, u"items must be a list"_s);
  for (const Json& element : *items) {
    if (!element.is_object()) continue;
    BackendSongSetItem item{.id = store_.nextItemId(),
                            .type = jsonText(element, "type").value_or(u"SONG"_s),
                            .title = songSetsTrimmed(element, "title"),
                            .songSlug = jsonText(element, "songSlug"),
                            .songKey = jsonText(element, "songKey"),
                            .arrangementId = jsonInt(element, "arrangementId"),
                            .note = jsonText(element, "note")};
    if (item.type == u"SONG"_s && !item.songSlug)
      return state_.fail(400, u"VALIDATION.FAILED"_s, u"A song entry needs a song"_s);
    set.items.append(item);
  }
  store_.touch(set);
  return state_.ok(store_.detailJson(set, call.userId()));
}

BackendReply SongSetsRoutes::updateItem(const BackendCall& call, BackendSongSet& set, qint64 itemId) {
  const Json body = call.body().value_or(Json::object());
  for (int i = 0; i < set.items.size(); ++i) {
    BackendSongSetItem& item = set.items[i];
    if (item.id != itemId) continue;
    if (body.contains("songKey")) item.songKey = jsonText(body, "songKey");
    if (body.contains("note")) item.note = jsonText(body, "note");
    if (body.contains("arrangementId")) item.arrangementId = jsonInt(body, "arrangementId");
    if (const std::optional<QString> title = songSetsTrimmed(body, "title"))
      item.title = title->isEmpty() ? std::nullopt : title;
    store_.touch(set);
    return state_.ok(store_.itemJson(set, item, i + 1));
  }
  return state_.fail(404, u"SONG_SET.ITEM_NOT_FOUND"_s, u"Entry not found"_s);
}

BackendReply SongSetsRoutes::removeItem(const BackendCall&, BackendSongSet& set, qint64 itemId) {
  const qsizetype removed =
      set.items.removeIf([itemId](const BackendSongSetItem& i) { return i.id == itemId; });
  if (removed == 0) return state_.fail(404, u"SONG_SET.ITEM_NOT_FOUND"_s, u"Entry not found"_s);
  store_.touch(set);
  return state_.ok(nullptr);
}

BackendReply SongSetsRoutes::reorder(const BackendCall& call, BackendSongSet& set) {
  if (store_.refuseReorder)
    return state_.fail(409, u"SONG_SET.ORDER_CONFLICT"_s, u"The order could not be saved"_s);
  const Json body = call.body().value_or(Json::object());
  const std::optional<QList<qint64>> ids = jsonIntList(body, "itemIds");
  QSet<qint64> known;
  for (const BackendSongSetItem& item : set.items) known.insert(item.id);
  if (!ids || ids->size() != set.items.size() || QSet<qint64>(ids->begin(), ids->end()) != known)
    return state_.fail(409, u"SONG_SET.ORDER_CONFLICT"_s, u"The ids are not the set's entries"_s);
  QList<BackendSongSetItem> ordered;
  for (qint64 id : *ids) {
    for (const BackendSongSetItem& item : set.items) {
      if (item.id == id) ordered.append(item);
    }
  }
  set.items = ordered;
  store_.touch(set);
  return state_.ok(store_.detailJson(set, call.userId()));
}

}  // namespace halvoren::testing
