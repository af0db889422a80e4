#include "app/features/forms/data/city_suggest_repository.h"

#include "app/core/api/api_providers.h"

#include "halvoren_api/api/da_data_suggest_api.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

CitySuggestRepository::CitySuggestRepository(std::shared_ptr<api::DaDataSuggestApi> api)
    : api_(std::move(api)) {}

QCoro::Task<QList<FormCityAnswer>> CitySuggestRepository::suggest(QString query) {
  const QString trimmed = query.trimmed();
  QList<FormCityAnswer> answers;
  if (trimmed.size() < minQueryLength) co_return answers;
  api::DaDataSuggestRequest request;
  request.query = trimmed;
  request.count = suggestionCount;
  try {
    auto reply = co_await api_->suggestDaDataCity(std::move(request));
    if (!reply.data) co_return answers;
    const QList<api::DaDataCitySuggestion>& suggestions = reply.data->data.suggestions;
    answers.reserve(suggestions.size());
    for (const api::DaDataCitySuggestion& suggestion : suggestions)
      answers.append(FormCityAnswer::fromSuggestion(suggestion));
  } catch (const std::exception&) {
    // No suggestions; the member keeps what was typed.
    answers.clear();
  }
  co_return answers;
}

const foundation::Provider<std::shared_ptr<CitySuggestRepository>> citySuggestRepositoryProvider =
    foundation::Provider<std::shared_ptr<CitySuggestRepository>>::keepAlive(
        u"citySuggestRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<CitySuggestRepository>(
              std::make_shared<api::DaDataSuggestApi>(ref.watch(apiClientProvider)));
        });

}  // namespace halvoren
