#include "tests/support/backend/song_sets_store.h"

#include "foundation/async/clock.h"

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

void songSetsPut(Json& j, const char* key, const std::optional<QString>& value) {
  if (value) j[key] = wireText(*value);
}

}  // namespace

BackendSongSet* SongSetsStore::find(qint64 id) {
  for (BackendSongSet& set : sets_) {
    if (set.id == id) return &set;
  }
  return nullptr;
}

foundation::DateTime SongSetsStore::now() const { return state_.clock.now(); }

bool SongSetsStore::visibleTo(const BackendSongSet& set, qint64 userId, qint64 workspaceId) {
  if (set.workspaceId != workspaceId) return false;
  return set.createdBy == userId || set.visibility == u"WORKSPACE"_s;
}

int SongSetsStore::songCount(const BackendSongSet& set) {
  int count = 0;
  for (const BackendSongSetItem& item : set.items) {
    if (item.type == u"SONG"_s) ++count;
  }
  return count;
}

Json SongSetsStore::summaryJson(const BackendSongSet& set, qint64 userId) {
  Json j = {{"id", set.id},
            {"title", wireText(set.title)},
            {"visibility", wireText(set.visibility)},
            {"itemCount", songCount(set)},
            {"mine", set.createdBy == userId},
            {"createdBy", set.createdBy},
            {"createdAt", wireTime(set.createdAt)},
            {"updatedAt", wireTime(set.updatedAt)}};
  songSetsPut(j, "description", set.description);
  if (set.serviceDate) j["serviceDate"] = wireTime(*set.serviceDate);
  return j;
}

Json SongSetsStore::itemJson(const BackendSongSet& set, const BackendSongSetItem& item, int position) {
  Json j = {{"id", item.id}, {"position", position}, {"type", wireText(item.type)}, {"available", true}};
  songSetsPut(j, "title", item.title);
  songSetsPut(j, "songKey", item.songKey);
  songSetsPut(j, "note", item.note);
  if (item.songSlug) {
    j["songSlug"] = wireText(*item.songSlug);
    const BackendSong* song = songs_.find(set.workspaceId, *item.songSlug);
    if (!song || song->hidden) {
      j["available"] = false;
    } else {
      j["songTitle"] = wireText(song->title);
      songSetsPut(j, "songAuthors", song->authors);
      j["hasChords"] = SongsStore::hasChords(*song);
      if (const BackendSongArrangement* shown = SongsStore::preferred(*song)) {
        j["arrangementId"] = item.arrangementId.value_or(shown->id);
        const std::optional<QString> key = shown->key ? shown->key : song->defaultKey;
        songSetsPut(j, "arrangementKey", key);
      }
    }
  }
  return j;
}

Json SongSetsStore::detailJson(const BackendSongSet& set, qint64 userId) {
  Json j = summaryJson(set, userId);
  Json detail = Json::object();
  for (auto it = j.begin(); it != j.end(); ++it) {
    detail[it.key()] = it.value();
    if (it.key() == "mine") detail["canEdit"] = editableBy(set, userId);
  }
  Json items = Json::array();
  for (int i = 0; i < set.items.size(); ++i) items.push_back(itemJson(set, set.items[i], i + 1));
  detail["items"] = items;
  return detail;
}

Json SongSetsStore::inspect() {
  Json out = Json::array();
  for (const BackendSongSet& set : sets_) {
    Json items = Json::array();
    for (const BackendSongSetItem& item : set.items) {
      Json i = {{"id", item.id}, {"type", wireText(item.type)}};
      songSetsPut(i, "title", item.title);
      songSetsPut(i, "songSlug", item.songSlug);
      songSetsPut(i, "songKey", item.songKey);
      items.push_back(i);
    }
    out.push_back({{"id", set.id},
                   {"workspaceId", set.workspaceId},
                   {"title", wireText(set.title)},
                   {"visibility", wireText(set.visibility)},
                   {"createdBy", set.createdBy},
                   {"items", items}});
  }
  return out;
}

bool loadSongSetsDemoSeed(SongSetsStore& store) {
  const foundation::DateTime now = store.now();
  // The next 12 May, as a day without a time.
  int year = now.year();
  if (QDate(year, 5, 12) < now.date()) ++year;
  const auto item = [&store](const char* type, std::optional<QString> slug, std::optional<QString> key,
                             std::optional<QString> title = std::nullopt) {
    return BackendSongSetItem{.id = store.nextItemId(),
                              .type = QString::fromLatin1(type),
                              .title = std::move(title),
                              .songSlug = std::move(slug),
                              .songKey = std::move(key)};
  };
  BackendSongSet easter{.id = store.nextSetId(),
                        .workspaceId = 1,
                        .title = u"Easter"_s,
                        .serviceDate = foundation::DateTime::utc(year, 5, 12),
                        .visibility = u"PERSONAL"_s,
                        .createdBy = 101,
                        .createdAt = now,
                        .updatedAt = now};
  easter.items = {item("SONG", u"morning-light"_s, u"A"_s), item("SONG", u"river-of-mercy"_s, std::nullopt),
                  item("BREAK", std::nullopt, std::nullopt, u"Sermon"_s),
                  item("SONG", u"lamp-unto-my-feet"_s, std::nullopt),
                  item("SONG", u"a-song-no-longer-here"_s, std::nullopt)};
  BackendSongSet sunday{.id = store.nextSetId(),
                        .workspaceId = 1,
                        .title = u"Sunday service"_s,
                        .serviceDate = foundation::DateTime::utc(year, 5, 5),
                        .visibility = u"WORKSPACE"_s,
                        .createdBy = 102,
                        .createdAt = now,
                        .updatedAt = now};
  sunday.items = {item("SONG", u"evening-psalm"_s, std::nullopt), item("SONG", u"living-water"_s, u"E"_s)};
  BackendSongSet rehearsal{.id = store.nextSetId(),
                           .workspaceId = 1,
                           .title = u"Rehearsal"_s,
                           .visibility = u"PERSONAL"_s,
                           .createdBy = 102,
                           .createdAt = now,
                           .updatedAt = now};
  store.sets() = {easter, sunday, rehearsal};
  // The church's past Sunday sets, one a week back for a quarter: enough for the list to scroll. They sort
  // below a set made today, which has no service date.
  const char* const pastTitles[] = {"Sunday morning",      "Воскресное служение",   "Communion Sunday",
                                    "Молодёжное служение", "Family service",        "Вечер хвалы",
                                    "Baptism Sunday",      "Служение благодарения", "Mission Sunday",
                                    "Воскресное утро",     "Harvest festival",      "Рождественский вечер"};
  const QList<QString> slugs = {u"morning-light"_s, u"river-of-mercy"_s, u"evening-psalm"_s,
                                u"living-water"_s, u"lamp-unto-my-feet"_s};
  QDate lastSunday = now.date();
  while (lastSunday.dayOfWeek() != Qt::Sunday) lastSunday = lastSunday.addDays(-1);
  int week = 0;
  for (const char* title : pastTitles) {
    ++week;
    const QDate day = lastSunday.addDays(-7 * week);
    BackendSongSet past{.id = store.nextSetId(),
                        .workspaceId = 1,
                        .title = QString::fromUtf8(title),
                        .serviceDate = foundation::DateTime::utc(day.year(), day.month(), day.day()),
                        .visibility = u"WORKSPACE"_s,
                        .createdBy = week % 3 == 0 ? 101 : 102,
                        .createdAt = now,
                        .updatedAt = now};
    past.items = {item("SONG", slugs[week % slugs.size()], std::nullopt),
                  item("SONG", slugs[(week + 2) % slugs.size()], std::nullopt),
                  item("BREAK", std::nullopt, std::nullopt, u"Sermon / Проповедь"_s)};
    store.sets().append(std::move(past));
  }
  return true;
}

}  // namespace halvoren::testing
