// BootDatabaseOutcome: how the boot read of the settings went, for start-up's breadcrumbs.
//
//   ok                     read within 8 s; the database passed in
//   slow                   not within 8 s; the database passed in, untouched, no values
//   quarantined            the file was damaged, moved aside, and the replacement read within 10 s
//   quarantinedUnverified  the file was damaged, moved aside, and the replacement's read failed or overran
//   unavailable            the read failed although the file is not damaged (busy or locked by another
//                          instance, disk full, read-only, I/O error, a failed upgrade): nothing was
//                          moved; the same database object, whose failed open Retry tries again
//
//   toString(BootDatabaseOutcome::slow)   // "BootDatabaseOutcome.slow"
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class BootDatabaseOutcome { ok, slow, quarantined, quarantinedUnverified, unavailable };

QString toString(BootDatabaseOutcome outcome);

}  // namespace halvoren
