#include "app/core/storage/db/app_database.h"

#include "app/core/storage/db/ownerless_queue.h"
#include "app/core/storage/db/schema_migration.h"
#include "app/core/storage/db/schema_repair.h"

#include "foundation/async/error.h"
#include "foundation/files/private_files.h"
#include "foundation/sql/sql_error.h"
#include "foundation/sql/text_contains.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

#include <sqlite3.h>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;

namespace {
QString supportFolder(const std::function<QString()>& supportDirectory) {
  return supportDirectory ? supportDirectory()
                          : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString locateDatabaseFile(const std::function<QString()>& supportDirectory, std::optional<unsigned> owner) {
  const QString dir = supportFolder(supportDirectory);
  if (dir.isEmpty()) throw Error(u"The platform has no application support directory"_s);
  // Another user's folder could already hold a database, or links, of theirs: it is never used.
  const QString problem = foundation::makePrivateFolder(dir, owner.value_or(foundation::processUserId()),
                                                        foundation::FolderLinks::followedToOwnFolder);
  if (!problem.isEmpty()) throw Error(u"The application support directory cannot be used: "_s + problem);
  return dir + u"/"_s + AppDatabase::fileName;
}

QCoro::Task<QString> locateDatabaseFileTask(std::function<QString()> supportDirectory,
                                            std::optional<unsigned> owner) {
  co_return locateDatabaseFile(supportDirectory, owner);
}
}  // namespace

std::shared_ptr<AppDatabase> AppDatabase::atFile(AppDatabaseOptions options) {
  return std::shared_ptr<AppDatabase>(new AppDatabase(std::move(options)));
}

AppDatabase::AppDatabase(AppDatabaseOptions options)
    : AppDatabaseTables(*this),
      options_(std::move(options)),
      report_(std::make_shared<SchemaReport>()),
      connection_(
          {.locateFile = [directory = options_.supportDirectory,
                          owner = options_.folderOwner] { return locateDatabaseFileTask(directory, owner); },
           .onOpen = [report = report_, budget = options_.healthCheckBudget](
                         SqlConnection& c) { openSchema(c, *report, budget); },
           .clock = options_.clock,
           .faults = options_.faults}) {}

AppDatabase::~AppDatabase() = default;

QCoro::Task<QString> AppDatabase::databaseFile() const {
  return locateDatabaseFileTask(options_.supportDirectory, options_.folderOwner);
}

DatabaseProblem AppDatabase::problemOf(const std::exception_ptr& error) const {
  return databaseProblemOf(error, supportFolder(options_.supportDirectory));
}

void AppDatabase::openSchema(SqlConnection& c, SchemaReport& report, std::chrono::milliseconds budget) {
  foundation::registerTextContains(c);
  // Pages overwritten inside a file that still opens: found before anything is written into them, and the
  // file goes the way of one SQLite cannot open.
  const auto health = c.quickCheck(budget);
  if (health.verdict == SqlConnection::HealthCheck::Verdict::damaged)
    throw foundation::SqlError(u"The local database file is damaged: "_s + health.detail, SQLITE_CORRUPT);
  if (health.verdict == SqlConnection::HealthCheck::Verdict::unfinished)
    c.debugPrint(
        u"Local DB check left unfinished after %1 ms: the file is used unchecked"_s.arg(budget.count()));
  const int version = c.userVersion();
  // One small write now, so a file that cannot be written (its folder read-only, the disk full) fails the
  // open, where start-up names the cause and Retry tries again, instead of the member's next send.
  // The version it already holds: a newer client's stamp stays its own.
  c.setUserVersion(version);
  if (version > schemaVersion) {
    // Written by a newer client: its schema is not ours to change, and stamping it 26 would make that client
    // skip its own steps later.
    c.debugPrint(
        u"Local DB schema v%1 is newer than v%2: left as it is (no upgrade, repair or version change)"_s
            .arg(version)
            .arg(schemaVersion));
    return;
  }
  if (version == 0) {
    SchemaMigration::createSchema(c);
  } else if (version != schemaVersion) {
    c.transaction([&] { SchemaMigration::upgradeSchema(c, version); });
  }
  SchemaRepair::run(c, report);
  if (version != 0 && version != schemaVersion) noteUpgradeForOwnerlessQueue(c, version);
  if (version != schemaVersion) c.setUserVersion(schemaVersion);
}

}  // namespace halvoren
