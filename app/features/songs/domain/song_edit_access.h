// SongEditAccess: whether the current member may edit lyrics in the church's name — unknown while the
// member's permissions have no value yet.
//
//   if (ref.watch(songEditAccessProvider) == SongEditAccess::allowed) showEditButton();
//
// Any thread.
#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class SongEditAccess { unknown, allowed, denied };

// "SongEditAccess.allowed".
QString toString(SongEditAccess access);

// unknown without permissions; allowed when they hold "songs:song:edit"; denied otherwise.
SongEditAccess songEditAccessFor(const std::optional<QSet<QString>>& permissions);

}  // namespace halvoren
