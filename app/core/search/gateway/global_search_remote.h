// globalSearchRemoteProvider: the call that asks the server's global search ("/api/v1/search" with `q`,
// `limit` 20 and the `types` words) and gives its `data`, or none when the envelope has none. It throws on
// any failure (the gateway turns every failure into the empty answer).
//
// By default it goes through SearchApi on the shared API client (searchApiProvider); tests override it with
// a function of their own:
//
//   globalSearchRemoteProvider.overrideWithValue(GlobalSearchRemote([](QString q, QStringList types) { … }));
//
// Keep-alive; UI thread only.
#pragma once

#include "app/core/search/gateway/global_search_response.h"

#include "foundation/di/provider.h"

#include "foundation/async/task.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {
namespace api {
class SearchApi;
}  // namespace api

using GlobalSearchRemote =
    std::function<QCoro::Task<std::optional<GlobalSearchResponse>>(QString query, QStringList types)>;

// The search API built on the shared API client.
extern const foundation::Provider<std::shared_ptr<api::SearchApi>> searchApiProvider;

// The remote call through `api`: its reply's `data`, reduced to what global search reads.
GlobalSearchRemote searchApiRemote(std::shared_ptr<api::SearchApi> api);

extern const foundation::Provider<GlobalSearchRemote> globalSearchRemoteProvider;

}  // namespace halvoren
