// SongsSectionTab: the tab the songs module opens on — the catalogue or the song sets — as the home intent's
// "songsTab" names it ("catalog", "sets").
//
//   songsSectionTabFromName(u"sets"_s);    // SongsSectionTab::sets
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class SongsSectionTab { catalog, sets };

QString songsSectionTabName(SongsSectionTab tab);
std::optional<SongsSectionTab> songsSectionTabFromName(const QString& name);

}  // namespace halvoren
