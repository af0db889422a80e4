// makeAppRatingPrompt: the app rating as the home shell's arrival prompt (AppRatingPrompt): the check and the
// submission go to AppRatingPromptController, the sheet is showAppRatingSheet.
//
//   overrides.push_back(appRatingPromptProvider.overrideWith(
//       [](foundation::Ref& ref) { return makeAppRatingPrompt(ref.container()); }));   // start-up
//
// UI thread only; the container must outlive the prompt.
#pragma once

#include "app/core/prompts/arrival_prompt_ports.h"
#include "foundation/di/provider_container.h"

#include <memory>

namespace halvoren {

std::shared_ptr<AppRatingPrompt> makeAppRatingPrompt(foundation::ProviderContainer& container);

}  // namespace halvoren
