// ShareTaskPrefill: the title and description that a shared payload gives a new task. The first line of the
// shared text is the title, cut at a word when it is longer than kShareTaskTitleLimit; the description keeps
// the whole first line when the title had to be cut, the rest of the text and the links, and is at most
// kShareTaskDescriptionLimit long. Lengths count UTF-16 code units, and no cut splits a surrogate pair.
//
//   ShareTaskPrefill p = ShareTaskPrefill::of(payload);   // "Buy milk\nand bread": "Buy milk" / "and bread"
//
// Pure; any thread.
#pragma once

#include "app/features/share_receive/domain/shared_payload.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

inline constexpr int kShareTaskTitleLimit = 500;
inline constexpr int kShareTaskTitleWordFloor = 250;
inline constexpr int kShareTaskDescriptionLimit = 4000;

struct ShareTaskPrefill {
  QString title;
  std::optional<QString> description;

  bool operator==(const ShareTaskPrefill&) const = default;

  static ShareTaskPrefill of(const SharedPayload& payload);
};

// A line of at most kShareTaskTitleLimit stays whole; a longer one is cut to that many units, moved back to
// its last whitespace when that lies after kShareTaskTitleWordFloor, and stripped of trailing whitespace.
QString cutShareTaskTitle(const QString& line);

}  // namespace halvoren
