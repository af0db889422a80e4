// GlobalSearchResponse: what global search takes from the server's answer to "/api/v1/search" — the lists of
// groups, ministries, songs, events, forms and ideas that its six gateway sources turn into hits. (The
// answer's people, families and districts are not shown by global search.)
//
//   GlobalSearchResponse r;  r.songs.append({u"amazing-grace"_s, u"Amazing Grace"_s, u"J. Newton"_s});
//
// Plain values; copy freely.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct GlobalSearchGroupItem {
  qint64 id = 0;
  QString name;
  std::optional<QString> districtName;
  bool operator==(const GlobalSearchGroupItem&) const = default;
};

struct GlobalSearchMinistryItem {
  qint64 id = 0;
  QString name;
  std::optional<QString> parentName;
  bool operator==(const GlobalSearchMinistryItem&) const = default;
};

struct GlobalSearchSongItem {
  QString slug;
  QString title;
  std::optional<QString> authors;
  bool operator==(const GlobalSearchSongItem&) const = default;
};

struct GlobalSearchEventItem {
  qint64 id = 0;
  QString title;
  std::optional<QString> venue;
  bool operator==(const GlobalSearchEventItem&) const = default;
};

// A form or an idea: an id and a title.
struct GlobalSearchTitledItem {
  qint64 id = 0;
  QString title;
  bool operator==(const GlobalSearchTitledItem&) const = default;
};

struct GlobalSearchResponse {
  QList<GlobalSearchGroupItem> groups;
  QList<GlobalSearchMinistryItem> ministries;
  QList<GlobalSearchSongItem> songs;
  QList<GlobalSearchEventItem> events;
  QList<GlobalSearchTitledItem> forms;
  QList<GlobalSearchTitledItem> ideas;
  bool operator==(const GlobalSearchResponse&) const = default;
};

}  // namespace halvoren
