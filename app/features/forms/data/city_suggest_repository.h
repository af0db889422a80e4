// CitySuggestRepository: places matching what the member typed in a city field, from the server's
// address-suggestion operation. At most 8; fewer than 3 characters (after trimming) ask nothing.
//
//   auto cities = ref.watch(citySuggestRepositoryProvider);
//   QList<FormCityAnswer> found = co_await cities->suggest(u"Kaz"_s);
//
// Never fails: any failure (refusal, no connection, an unreadable reply) is an empty list, so the member can
// still keep the typed text. UI thread only.
#pragma once

#include "app/features/forms/domain/form_city_answer.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren::api {
class DaDataSuggestApi;
}  // namespace halvoren::api

namespace halvoren {

class CitySuggestRepository {
 public:
  static constexpr int suggestionCount = 8;
  static constexpr int minQueryLength = 3;

  explicit CitySuggestRepository(std::shared_ptr<api::DaDataSuggestApi> api);

  QCoro::Task<QList<FormCityAnswer>> suggest(QString query);

 private:
  std::shared_ptr<api::DaDataSuggestApi> api_;
};

extern const foundation::Provider<std::shared_ptr<CitySuggestRepository>> citySuggestRepositoryProvider;

}  // namespace halvoren
