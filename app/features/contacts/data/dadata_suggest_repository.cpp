#include "app/features/contacts/data/dadata_suggest_repository.h"

#include "halvoren_api/api/da_data_suggest_api.h"

namespace halvoren {

namespace {

QCoro::Task<QList<api::DaDataAddressSuggestion>> askAddress(std::shared_ptr<api::DaDataSuggestApi> api,
                                                            QString query) {
  api::DaDataSuggestRequest request;
  request.query = std::move(query);
  const auto reply = co_await api->suggestDaDataAddress(request);
  if (!reply.data) co_return {};
  co_return reply.data->data.suggestions;
}

}  // namespace

DaDataSuggestRepository::DaDataSuggestRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::DaDataSuggestApi>(std::move(client))) {}

DaDataSuggestRepository::~DaDataSuggestRepository() = default;

QCoro::Task<QList<api::DaDataAddressSuggestion>> DaDataSuggestRepository::suggestAddress(QString query) {
  return askAddress(api_, std::move(query));
}

}  // namespace halvoren
