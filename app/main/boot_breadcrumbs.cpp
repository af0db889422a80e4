#include "app/main/boot_breadcrumbs.h"

#include "app/core/storage/db/app_database.h"

namespace halvoren {
namespace {

std::optional<QString> outcomeText(BootDatabaseOutcome outcome) {
  switch (outcome) {
    case BootDatabaseOutcome::ok:
      return std::nullopt;
    case BootDatabaseOutcome::slow:
      return QStringLiteral("local DB slow — booted on default locale/theme");
    case BootDatabaseOutcome::quarantined:
      return QStringLiteral(
          "local DB was corrupt: quarantined and replaced — LOCAL DATA LOST (unsent messages included), "
          "started on "
          "a fresh empty database");
    case BootDatabaseOutcome::quarantinedUnverified:
      return QStringLiteral(
          "local DB was corrupt: quarantined and replaced — LOCAL DATA LOST, and the replacement could not "
          "be read "
          "either: local storage may be unusable this session");
    case BootDatabaseOutcome::unavailable:
      // The file is intact but could not be read now (busy, locked, full disk): nothing was moved aside.
      return QStringLiteral(
          "local DB unavailable (busy, locked or disk error) — nothing moved, booted on default "
          "locale/theme; the "
          "database retries at its next query");
  }
  return std::nullopt;
}

}  // namespace

void recordDatabaseState(BreadcrumbBuffer& breadcrumbs, const BootDatabaseResult& result) {
  const QString boot = QStringLiteral("boot");
  if (const auto text = outcomeText(result.outcome)) breadcrumbs.add(boot, *text);
  if (!result.database) return;

  const QStringList created = result.database->createdSchemaObjects();
  if (!created.isEmpty()) {
    breadcrumbs.add(boot,
                    QStringLiteral("local DB schema was incomplete: ") + QString::number(created.size()) +
                        QStringLiteral(" declared object(s) were missing at the current schema version and "
                                       "got created on open — a migration never ran for this install (") +
                        created.join(QStringLiteral(", ")) + QLatin1Char(')'));
  }
  const QStringList taken = result.database->takenIndexNames();
  if (!taken.isEmpty()) {
    breadcrumbs.add(
        boot, QStringLiteral("local DB has ") + QString::number(taken.size()) +
                  QStringLiteral(" declared index name(s) taken by an index on a different table — the "
                                 "declared index cannot be created and those queries stay unindexed (") +
                  taken.join(QStringLiteral(", ")) + QLatin1Char(')'));
  }
}

}  // namespace halvoren
