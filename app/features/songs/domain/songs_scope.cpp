#include "app/features/songs/domain/songs_scope.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(SongsScope scope) {
  return scope == SongsScope::active ? u"SongsScope.active"_s : u"SongsScope.all"_s;
}

}  // namespace halvoren
