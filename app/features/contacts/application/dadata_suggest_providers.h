// The address suggestions' repository: daDataSuggestRepositoryProvider gives one DaDataSuggestRepository over
// the shared HTTP client, for the suggestion controller (dadata_suggest_controller.h). Tests override it to
// answer in the repository's place.
//
//   std::shared_ptr<DaDataSuggestRepository> repository = ref.watch(daDataSuggestRepositoryProvider);
//
// Keep-alive, like the controller it serves; rebuilt when the API client changes. UI thread only.
#pragma once

#include "app/features/contacts/data/dadata_suggest_repository.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<DaDataSuggestRepository>> daDataSuggestRepositoryProvider;

}  // namespace halvoren
