#include "foundation/sql/sql_column_map.h"

#include <QtCore/QHashFunctions>

namespace halvoren::foundation {

bool SqlColumnMap::contains(const QString& column) const {
  for (const auto& entry : entries_) {
    if (entry.first == column) return true;
  }
  return false;
}

SqlValue SqlColumnMap::value(const QString& column) const {
  for (const auto& entry : entries_) {
    if (entry.first == column) return entry.second;
  }
  return {};
}

QStringList SqlColumnMap::columns() const {
  QStringList names;
  for (const auto& entry : entries_) names.append(entry.first);
  return names;
}

size_t qHash(const SqlColumnMap& map, size_t seed) {
  for (const auto& [column, value] : map.entries()) {
    seed = ::qHash(column, seed);
    seed = qHash(value, seed);
  }
  return seed;
}

}  // namespace halvoren::foundation
