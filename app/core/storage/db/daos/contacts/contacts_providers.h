// contactsDaoProvider: the contacts mirror of the live database, one for the process.
//
//   std::shared_ptr<ContactsDao> contacts = ref.watch(contactsDaoProvider);
//
// Needs appDatabaseProvider and searchQueryTokensProvider overridden. The DAO keeps its database alive.
// Keep-alive; UI thread only.
#pragma once

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/contacts/contacts_dao.h"
#include "app/core/storage/db/daos/contacts/search_query_tokens_provider.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

inline const auto contactsDaoProvider = foundation::Provider<std::shared_ptr<ContactsDao>>::keepAlive(
    QStringLiteral("contactsDaoProvider"), [](foundation::Ref& ref) {
      std::shared_ptr<AppDatabase> db = ref.watch(appDatabaseProvider);
      return std::shared_ptr<ContactsDao>(new ContactsDao(*db, ref.watch(searchQueryTokensProvider)),
                                          [db](ContactsDao* dao) { delete dao; });
    });

}  // namespace halvoren
