// Helpers of the calendar records: hashes of optional values and lists folded in order, so that hashes agree
// with the records' member-wise equality, and the local time of an optional instant.
//
//   return qHashMulti(seed, value.id, hashOf(value.end), hashOf(value.tags));
//   out.end = localOf(reply.occurrenceEnd);
//
// Pure; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QList>

#include <cstddef>
#include <optional>

namespace halvoren {

template <typename T>
size_t hashOf(const std::optional<T>& value) {
  using ::qHash;
  return value ? qHash(*value, size_t(1)) : size_t(0);
}

template <typename T>
size_t hashOf(const QList<T>& values) {
  using ::qHash;
  size_t h = size_t(values.size());
  for (const T& value : values) h = qHashMulti(h, qHash(value));
  return h;
}

inline std::optional<foundation::DateTime> localOf(const std::optional<foundation::DateTime>& value) {
  if (!value) return std::nullopt;
  return value->toLocal();
}

}  // namespace halvoren
