// answerQuestionServicesProvider: what the chat's answer sheet needs from outside the chat (uploads, the
// questions service), made for the container the sheet opens in. The app fills it; by default the sheet has
// no services, so an answer cannot be sent.
//
//   AnswerQuestionServices services = container.read(answerQuestionServicesProvider)(container);
//
// Read on the UI thread.
#pragma once

#include "app/features/chat/presentation/message_menus/answer_question_view.h"

#include "foundation/di/provider.h"

#include <functional>

namespace halvoren {

using AnswerQuestionServicesFactory = std::function<AnswerQuestionServices(foundation::ProviderContainer&)>;

extern const foundation::Provider<AnswerQuestionServicesFactory> answerQuestionServicesProvider;

}  // namespace halvoren
