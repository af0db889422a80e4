// searchQueryTokensProvider: the search tokenizer that the local searches of contacts and workspace members
// use — the app shell's searchQueryTokens (trimmed, lower-cased, "ё" folded to "е", split on white space, at
// most the first 3 tokens). Start-up overrides it with that function.
//
//   ProviderContainer c({searchQueryTokensProvider.overrideWithValue(&searchQueryTokens)});
//   QStringList tokens = ref.read(searchQueryTokensProvider)(u"  Анна  Пётр "_s);   // {"анна", "петр"}
//
// Keep-alive; UI thread only. The function must be pure: the data access objects may call it on the database
// worker.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace halvoren {

extern const foundation::Provider<std::function<QStringList(const QString&)>> searchQueryTokensProvider;

}  // namespace halvoren
