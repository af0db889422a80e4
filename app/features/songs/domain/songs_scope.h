// SongsScope: which songs of the church's catalogue the list shows; `active` keeps only the songs the church
// marked active.
//
//   toString(SongsScope::active);   // "SongsScope.active"
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class SongsScope { all, active };
// "SongsScope.all", "SongsScope.active".
QString toString(SongsScope scope);

}  // namespace halvoren
