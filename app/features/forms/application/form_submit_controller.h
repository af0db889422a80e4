// FormSubmitController: sends one form's submission and shows how it goes. One per form id, disposed when
// no screen watches it.
//
//   auto submit = container.read(formSubmitControllerProvider(formId).notifier());
//   try { co_await submit->submit(answers, attendees, consent); }
//   catch (const FormsException& e) { showBanner(e.reason()); }
//   scope_.watch(formSubmitControllerProvider(formId), [](const AsyncValue<FormSubmitIdle>& s) {
//     button->setLoading(s.isLoading()); });
//
// Its state holds no value: done at first and after a success, loading while a submission runs, the
// failure after a refusal (which is also thrown to the caller). It does not guard against a second call
// while one runs: the screens disable their button while loading. A reply the client could not read after
// the server stored the submission counts as done (the repository decides), so nothing is sent twice.
// UI thread only.
#pragma once

#include "app/features/forms/domain/form_answers.h"
#include "app/features/forms/domain/form_submit_input.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

// The controller's value: nothing beyond "the last submission finished".
struct FormSubmitIdle {
  bool operator==(const FormSubmitIdle&) const = default;
};

class FormSubmitController : public foundation::AsyncNotifier<FormSubmitIdle> {
 public:
  FormSubmitController(foundation::Ref& ref, const qint64& formId);

  qint64 formId() const { return formId_; }
  bool isLoading() const { return state().isLoading(); }

  QCoro::Task<FormSubmitIdle> build() override;

  QCoro::Task<> submit(FormAnswers answers, std::optional<QList<FormSubmitAttendee>> attendees = std::nullopt,
                       std::optional<FormParentalConsent> parentalConsent = std::nullopt);

 private:
  qint64 formId_;
};

extern const foundation::AsyncNotifierFamily<FormSubmitController, qint64> formSubmitControllerProvider;

}  // namespace halvoren
