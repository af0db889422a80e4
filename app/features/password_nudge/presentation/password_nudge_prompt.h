// makePasswordNudgePrompt: the password nudge as the home shell's arrival prompt and the code step's courtesy
// mark (PasswordNudgePrompt): the check, the sheet and the marks go to PasswordNudgeController and
// showPasswordNudgeSheet.
//
//   ProviderContainer c({passwordNudgePromptProvider.overrideWith(
//       [](foundation::Ref& ref) { return makePasswordNudgePrompt(ref.container()); })});   // start-up
//
// passwordCreationExtra() opens the settings' password wizard ("/settings/security/password") to create a
// password. UI thread only; the container must outlive the prompt.
#pragma once

#include "app/core/prompts/arrival_prompt_ports.h"
#include "foundation/di/provider_container.h"

#include <memory>

namespace halvoren {

std::shared_ptr<PasswordNudgePrompt> makePasswordNudgePrompt(foundation::ProviderContainer& container);

}  // namespace halvoren
