#include "foundation/sql/sql_error.h"

#include <sqlite3.h>

namespace halvoren::foundation {

bool SqlError::isDamagedFile() const { return code() == SQLITE_CORRUPT || code() == SQLITE_NOTADB; }

}  // namespace halvoren::foundation
