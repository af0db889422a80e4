#include "app/core/storage/db/daos/contacts/contacts_providers.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/contacts/contacts_dao.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<ContactsDao>> contactsDaoProvider =
    foundation::Provider<std::shared_ptr<ContactsDao>>::keepAlive(
        QStringLiteral("contactsDaoProvider"), [](foundation::Ref& ref) {
          std::shared_ptr<AppDatabase> db = ref.watch(appDatabaseProvider);
          return std::shared_ptr<ContactsDao>(new ContactsDao(*db, ref.watch(searchQueryTokensProvider)),
                                              [db](ContactsDao* dao) { delete dao; });
        });

}  // namespace halvoren
