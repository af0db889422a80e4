#include "app/core/storage/db/database_problem.h"

#include "foundation/sql/sql_error.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace halvoren {

namespace {

// Whether a file can be made in `folder`, or in the nearest folder above it that exists (the support folder
// is created on first use). access() answers for this process, a read-only mount included.
bool folderWritable(const QString& folder) {
  if (folder.isEmpty()) return true;
  QString dir = folder;
  while (!QFileInfo::exists(dir)) {
    const QString parent = QFileInfo(dir).absolutePath();
    if (parent == dir) break;
    dir = parent;
  }
#ifdef Q_OS_UNIX
  return ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) == 0;
#else
  return QFileInfo(dir).isWritable();
#endif
}

}  // namespace

DatabaseProblem databaseProblemOf(const std::exception_ptr& error, const QString& folder) {
  try {
    std::rethrow_exception(error);
  } catch (const foundation::SqlError& e) {
    switch (e.code()) {
      case SQLITE_CORRUPT:
      case SQLITE_NOTADB:
        return DatabaseProblem::damaged;
      case SQLITE_FULL:
        return DatabaseProblem::diskFull;
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        return DatabaseProblem::heldByAnother;
      case SQLITE_READONLY:
        return DatabaseProblem::folderReadOnly;
      case SQLITE_CANTOPEN:
      case SQLITE_PERM:
      case SQLITE_IOERR:
        // The same codes come from a folder that refuses new files and from a file that is simply missing
        // or unreadable: only the folder tells them apart.
        return folderWritable(folder) ? DatabaseProblem::unknown : DatabaseProblem::folderReadOnly;
      default:
        return DatabaseProblem::unknown;
    }
  } catch (...) {
    return folderWritable(folder) ? DatabaseProblem::unknown : DatabaseProblem::folderReadOnly;
  }
}

QString toString(DatabaseProblem problem) {
  switch (problem) {
    case DatabaseProblem::damaged:
      return QStringLiteral("DatabaseProblem.damaged");
    case DatabaseProblem::folderReadOnly:
      return QStringLiteral("DatabaseProblem.folderReadOnly");
    case DatabaseProblem::diskFull:
      return QStringLiteral("DatabaseProblem.diskFull");
    case DatabaseProblem::heldByAnother:
      return QStringLiteral("DatabaseProblem.heldByAnother");
    case DatabaseProblem::unknown:
      return QStringLiteral("DatabaseProblem.unknown");
  }
  return {};
}

}  // namespace halvoren
