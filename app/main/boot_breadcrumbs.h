// The "boot" breadcrumbs that record the state of the local database after the boot settings read: how the
// read went, then what the database's schema reconciliation at open found.
//
//   recordDatabaseState(*breadcrumbs, bootValues.bootKv);
//
// UI thread only; call once the read has returned (the schema lists are filled by then, if it opened).
#pragma once

#include "app/core/errors/breadcrumb_buffer.h"
#include "app/core/storage/db/boot_database_result.h"

namespace halvoren {

void recordDatabaseState(BreadcrumbBuffer& breadcrumbs, const BootDatabaseResult& result);

}  // namespace halvoren
