#include "app/core/ui/list/list_text_selection.h"

#include <algorithm>

namespace halvoren {

std::pair<ListTextSpot, ListTextSpot> readingOrdered(ListTextSpot a, ListTextSpot b) {
  if (a.order < b.order || (a.order == b.order && a.position <= b.position)) return {a, b};
  return {b, a};
}

std::optional<std::pair<int, int>> selectedSpan(qint64 order, int length, ListTextSpot start,
                                                ListTextSpot end) {
  if (order < start.order || order > end.order || length <= 0) return std::nullopt;
  const int from = order == start.order ? std::clamp(start.position, 0, length) : 0;
  const int to = order == end.order ? std::clamp(end.position, 0, length) : length;
  if (from >= to) return std::nullopt;
  return std::pair{from, to};
}

}  // namespace halvoren
