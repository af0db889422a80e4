// The wiring of questions into start-up: the ask form, the user's questions and one question in the app's
// screen registry (the media and file locations of a question are the chat's viewer and file preview), the
// opener through which an answer's media reach those, and the services of the chat's answer sheet, which
// answers through the questions repository.
//
//   registerQuestionsScreens(*registry);                                       // buildAppScreenRegistry
//   for (auto& o : questionsOverrides()) overrides.push_back(std::move(o));    // part of startUpOverrides
//   AnswerQuestionServices services = answerQuestionServices(container);       // the chat's answer sheet
//
// Pure construction; everything built runs on the UI thread.
#pragma once

#include "app/features/chat/presentation/message_menus/answer_question_view.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_base.h"
#include "foundation/di/provider_container.h"

#include <memory>
#include <vector>

namespace halvoren {

class AppScreenRegistry;
class AskQuestionRepository;
class ChatComposeDialogs;

HALVOREN_RUN_ONCE void registerQuestionsScreens(AppScreenRegistry& registry);

std::vector<foundation::Override> questionsOverrides();

// Sends an answer through `repository`; a refusal of the questions service becomes the sheet's
// AnswerRefusedError (not a participant of the questions channel, question not found, or other with the
// server's words).
std::function<QCoro::Task<AnswerQuestionResult>(qint64, QString, QList<qint64>)> answerThroughRepository(
    std::shared_ptr<AskQuestionRepository> repository);

// What the answer sheet's "Attach" offers: the attach sheet in its answer mode, then the system's picture or
// file dialog of `dialogs`; at most `freePlaces` picks, none when anything is dismissed.
std::function<QCoro::Task<QList<AnswerPick>>(QPointer<QWidget>, int)> answerPicksThrough(
    std::shared_ptr<ChatComposeDialogs> dialogs);

// The answer sheet's picks (the chat's attach sheet and the system dialogs), pastes from the clipboard, uploads
// (the chat's media kinds), their cancellation and the answer itself.
AnswerQuestionServices answerQuestionServices(foundation::ProviderContainer& container);

}  // namespace halvoren
