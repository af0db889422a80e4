#include "app/features/songs/domain/songs_search_state.h"

namespace halvoren {

QString clampSongsSearchQuery(const QString& text) {
  int codePoints = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    if (codePoints == kSongsSearchQueryMaxCodePoints) return text.left(i);
    const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    i += pair ? 2 : 1;
    ++codePoints;
  }
  return text;
}

}  // namespace halvoren
