// How an insert treats a row whose key (or unique column) already exists.
//
//   plain      fails on the conflict (SqlError, SQLITE_CONSTRAINT)
//   orReplace  INSERT OR REPLACE: the old row is deleted and the new one inserted (absent columns take
//              defaults)
//   orIgnore   INSERT OR IGNORE: the old row stays, nothing is written
//
// Insert-or-update of the supplied columns only is SqlConnection::upsert (see SqlUpsert).
#pragma once

namespace halvoren::foundation {

enum class InsertMode { plain, orReplace, orIgnore };

}  // namespace halvoren::foundation
