// contactsDaoProvider: the contacts mirror of the live database, one for the process.
//
//   std::shared_ptr<ContactsDao> contacts = ref.watch(contactsDaoProvider);
//
// Needs appDatabaseProvider and searchQueryTokensProvider overridden. The DAO keeps its database alive.
// Keep-alive; UI thread only.
#pragma once

#include "app/core/storage/db/daos/contacts/search_query_tokens_provider.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

class ContactsDao;

extern const foundation::Provider<std::shared_ptr<ContactsDao>> contactsDaoProvider;

}  // namespace halvoren
