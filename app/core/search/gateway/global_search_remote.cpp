#include "app/core/search/gateway/global_search_remote.h"

#include "app/core/api/api_providers.h"
#include "halvoren_api/api/search_api.h"

namespace halvoren {
namespace {

GlobalSearchResponse fromWire(const api::GlobalSearchResponse& wire) {
  GlobalSearchResponse r;
  for (const auto& hit : wire.groups) r.groups.append({hit.id, hit.name, hit.districtName});
  for (const auto& hit : wire.ministries) r.ministries.append({hit.id, hit.name, hit.parentName});
  for (const auto& hit : wire.songs) r.songs.append({hit.slug, hit.title, hit.authors});
  for (const auto& hit : wire.events) r.events.append({hit.id, hit.title, hit.venue});
  for (const auto& hit : wire.forms) r.forms.append({hit.id, hit.title});
  for (const auto& hit : wire.ideas) r.ideas.append({hit.id, hit.title});
  return r;
}

QCoro::Task<std::optional<GlobalSearchResponse>> askServer(std::shared_ptr<api::SearchApi> api, QString query,
                                                           QStringList types) {
  const auto reply = co_await api->globalSearch(query, types);
  if (!reply.data) co_return std::nullopt;
  co_return fromWire(reply.data->data);
}

}  // namespace

const foundation::Provider<std::shared_ptr<api::SearchApi>> searchApiProvider =
    foundation::Provider<std::shared_ptr<api::SearchApi>>::autoDispose(
        QStringLiteral("searchApiProvider"),
        [](foundation::Ref& ref) { return std::make_shared<api::SearchApi>(ref.watch(apiClientProvider)); });

GlobalSearchRemote searchApiRemote(std::shared_ptr<api::SearchApi> api) {
  return [api = std::move(api)](QString query, QStringList types) {
    return askServer(api, std::move(query), std::move(types));
  };
}

const foundation::Provider<GlobalSearchRemote> globalSearchRemoteProvider =
    foundation::Provider<GlobalSearchRemote>::keepAlive(
        QStringLiteral("globalSearchRemoteProvider"),
        [](foundation::Ref& ref) { return searchApiRemote(ref.watch(searchApiProvider)); });

}  // namespace halvoren
