// globalSearchRemoteProvider: the call that asks the server's global search ("/api/v1/search" with `q`,
// `limit` 20 and the `types` words) and gives its `data`, or none when the envelope has none. It throws on
// any failure.
//
// The REST client has no global search operation yet, so the provider gives no function by default and the
// gateway then answers every query with the empty answer without a request. The issue that adds the
// operation overrides it:
//
//   globalSearchRemoteProvider.overrideWith([](Ref& ref) -> GlobalSearchRemote {
//     return [api = ref.watch(searchApiProvider)](QString q, QStringList types) { return api->globalSearch(q,
//     types); };
//   });
//
// Keep-alive; UI thread only.
#pragma once

#include "app/core/search/gateway/global_search_response.h"

#include "foundation/di/provider.h"

#include "foundation/async/task.h"

#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace halvoren {

using GlobalSearchRemote =
    std::function<QCoro::Task<std::optional<GlobalSearchResponse>>(QString query, QStringList types)>;

inline const auto globalSearchRemoteProvider = foundation::Provider<GlobalSearchRemote>::keepAlive(
    QStringLiteral("globalSearchRemoteProvider"), [](foundation::Ref&) { return GlobalSearchRemote(); });

}  // namespace halvoren
