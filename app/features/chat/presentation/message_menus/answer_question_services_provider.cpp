#include "app/features/chat/presentation/message_menus/answer_question_services_provider.h"

namespace halvoren {

const foundation::Provider<AnswerQuestionServicesFactory> answerQuestionServicesProvider =
    foundation::Provider<AnswerQuestionServicesFactory>::keepAlive(
        QStringLiteral("answerQuestionServicesProvider"), [](foundation::Ref&) {
          return AnswerQuestionServicesFactory(
              [](foundation::ProviderContainer&) { return AnswerQuestionServices{}; });
        });

}  // namespace halvoren
