#include "app/core/storage/db/daos/contacts/search_query_tokens_provider.h"

namespace halvoren {

const foundation::Provider<std::function<QStringList(const QString&)>> searchQueryTokensProvider =
    foundation::Provider<std::function<QStringList(const QString&)>>::mustOverride(
        QStringLiteral("searchQueryTokensProvider"),
        QStringLiteral(
            "searchQueryTokensProvider must be overridden with the app shell's searchQueryTokens"));

}  // namespace halvoren
