// AskQuestionDraft: the unsent text of the ask form, kept while a signed-out user goes to sign in, so that the
// form opened again after sign-in for the same church starts with it. AskQuestionSubmitController carries the
// state of one send (data without a reply at first, loading while it runs).
//
//   container.read(askQuestionDraftProvider.notifier())->setState(AskQuestionDraftData{slug, text});
//   std::optional<AskQuestionDraftData> d = container.read(askQuestionDraftProvider.notifier())->takeFor(slug);
//
// The draft lives as long as the container; the submit controller is disposed with its last listener. Memory
// only. UI thread only.
#pragma once

#include "app/features/membership/domain/join_document.h"

#include "foundation/async/task.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/state_notifier.h"
#include "halvoren_api/model/questions_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class AskQuestionRepository;

struct AskQuestionDraftData {
  QString slug;
  QString message;  // as typed
  bool operator==(const AskQuestionDraftData&) const = default;
};

class AskQuestionDraft : public foundation::StateNotifier<std::optional<AskQuestionDraftData>> {
 public:
  AskQuestionDraft() : StateNotifier(std::nullopt) {}

  // The draft of exactly this church, which is then forgotten; a draft of another church stays.
  std::optional<AskQuestionDraftData> takeFor(const QString& slug);
};

extern const foundation::NotifierProvider<AskQuestionDraft> askQuestionDraftProvider;

using AskQuestionSendState = foundation::AsyncValue<std::optional<api::AskQuestionResponse>>;

class AskQuestionSubmitController : public foundation::StateNotifier<AskQuestionSendState> {
 public:
  explicit AskQuestionSubmitController(foundation::Ref& ref);

  // Throws the repository's failure again after showing it as the state's error. None: stored, its reply
  // unreadable — a success.
  QCoro::Task<std::optional<api::AskQuestionResponse>> submit(QList<ConsentChoice> consents, QString message,
                                                              QString slug, std::optional<qint64> topicId);

 private:
  std::shared_ptr<AskQuestionRepository> repository_;
};

extern const foundation::NotifierProvider<AskQuestionSubmitController> askQuestionSubmitControllerProvider;

}  // namespace halvoren
