// The errors of the SQL layer.
//
// SqlError: SQLite refused or failed a statement (or the open); carries SQLite's result codes so that callers
// can tell a damaged file from a busy one. SqlInvalidDataError: a write that the table's integrity check
// refused before it reached SQLite. SqlReadError: a result row that cannot become a row object.
//
//   try { co_await db.run(...); }
//   catch (const SqlError& e) { if (e.isDamagedFile()) quarantine(); }
//
// Value types; thrown on the worker and rethrown unchanged on the UI thread.
#pragma once

#include "foundation/async/error.h"

namespace halvoren::foundation {

class SqlError : public Error {
 public:
  SqlError(QString message, int extendedCode) : Error(std::move(message)), extendedCode_(extendedCode) {}

  // SQLITE_BUSY, SQLITE_CORRUPT, … (the low byte of the extended code).
  int code() const { return extendedCode_ & 0xff; }
  int extendedCode() const { return extendedCode_; }
  // SQLite found the file damaged or not a database at all (SQLITE_CORRUPT, SQLITE_NOTADB). Busy, locked,
  // full, read-only or I/O failures are not: the file may be perfectly fine.
  bool isDamagedFile() const;

 private:
  int extendedCode_;
};

class SqlInvalidDataError : public Error {
 public:
  using Error::Error;
};

class SqlReadError : public Error {
 public:
  using Error::Error;
};

}  // namespace halvoren::foundation
