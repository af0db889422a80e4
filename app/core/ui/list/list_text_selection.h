// A text selection across the rows of a list: from the point where the drag began (anchor) to where it is now
// (focus), each a row key and a caret position in that row's selectable text. Keys, not indexes, so that the
// selection survives rows added above or below it.
//
//   ListTextSelection s{{u"msg-1"_s, 4}, {u"msg-3"_s, 2}};
//   selectedSpan({order of the row, length}, ordered.first, ordered.second);   // [4, length) of msg-1
//
// Plain values and pure functions; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <utility>

namespace halvoren {

struct ListTextPoint {
  QString key;
  int position = 0;
  bool operator==(const ListTextPoint&) const = default;
};

struct ListTextSelection {
  ListTextPoint anchor;
  ListTextPoint focus;
  bool operator==(const ListTextSelection&) const = default;
};

// A point placed in reading order: `order` grows from the first row a reader meets to the last.
struct ListTextSpot {
  qint64 order = 0;
  int position = 0;
};

// The two ends of a selection, the one read first first.
std::pair<ListTextSpot, ListTextSpot> readingOrdered(ListTextSpot a, ListTextSpot b);

// The selected characters [first, second) of a row at reading place `order` whose text has `length`
// characters, for a selection from `start` to `end` (reading order); none when the row holds none of it.
std::optional<std::pair<int, int>> selectedSpan(qint64 order, int length, ListTextSpot start,
                                                ListTextSpot end);

}  // namespace halvoren
