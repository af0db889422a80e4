// DatabaseProblem: why the local database cannot be used, told from SQLite's result codes in this one place,
// so that the splash, start-up's breadcrumbs and the recovery all name the same cause.
//
//   damaged          SQLite found the file damaged or not a database (it is moved aside, never shown here)
//   folderReadOnly   the file or its folder cannot be written (read-only, or a folder SQLite cannot create
//                    its journal in)
//   diskFull         no room left on the disk for the database to grow or keep its journal
//   heldByAnother    another program holds the file's lock (busy, locked)
//   unknown          any other failure of the open (an I/O error, the support folder unusable)
//
//   const DatabaseProblem p = databaseProblemOf(error, u"/home/ann/.local/share/halvoren"_s);
//
// A plain function of the error and the folder; the folder is looked at only for a file that could not be
// opened or written. Any thread.
#pragma once

#include <QtCore/QString>

#include <exception>

namespace halvoren {

enum class DatabaseProblem { damaged, folderReadOnly, diskFull, heldByAnother, unknown };

DatabaseProblem databaseProblemOf(const std::exception_ptr& error, const QString& folder);

QString toString(DatabaseProblem problem);

}  // namespace halvoren
