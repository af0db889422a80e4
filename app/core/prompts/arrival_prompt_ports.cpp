#include "app/core/prompts/arrival_prompt_ports.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<AppRatingPrompt>> appRatingPromptProvider =
    foundation::Provider<std::shared_ptr<AppRatingPrompt>>::keepAlive(
        QStringLiteral("appRatingPromptProvider"),
        [](foundation::Ref&) { return std::shared_ptr<AppRatingPrompt>(); });

const foundation::Provider<std::shared_ptr<PasswordNudgePrompt>> passwordNudgePromptProvider =
    foundation::Provider<std::shared_ptr<PasswordNudgePrompt>>::keepAlive(
        QStringLiteral("passwordNudgePromptProvider"),
        [](foundation::Ref&) { return std::shared_ptr<PasswordNudgePrompt>(); });

const foundation::Provider<std::shared_ptr<StoreReview>> storeReviewProvider =
    foundation::Provider<std::shared_ptr<StoreReview>>::keepAlive(
        QStringLiteral("storeReviewProvider"),
        [](foundation::Ref&) { return std::make_shared<StoreReview>(); });

}  // namespace halvoren
