#include "app/features/forms/application/form_submit_controller.h"

#include "app/features/forms/data/forms_repository.h"

#include <exception>
#include <memory>
#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

FormSubmitController::FormSubmitController(foundation::Ref&, const qint64& formId) : formId_(formId) {}

QCoro::Task<FormSubmitIdle> FormSubmitController::build() { co_return FormSubmitIdle{}; }

QCoro::Task<> FormSubmitController::submit(FormAnswers answers,
                                           std::optional<QList<FormSubmitAttendee>> attendees,
                                           std::optional<FormParentalConsent> parentalConsent) {
  const foundation::LifetimeToken alive = lifetime().token();
  const qint64 formId = formId_;
  setLoadingKeepingData();
  std::shared_ptr<FormsRepository> forms = ref().read(formsRepositoryProvider);
  std::exception_ptr failure;
  try {
    co_await forms->submit(formId, std::move(answers), std::move(attendees), std::move(parentalConsent));
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive) {
    if (failure)
      setError(failure);
    else
      setData(FormSubmitIdle{});
  }
  if (failure) std::rethrow_exception(failure);
}

const foundation::AsyncNotifierFamily<FormSubmitController, qint64> formSubmitControllerProvider =
    foundation::AsyncNotifierFamily<FormSubmitController, qint64>::autoDispose(
        u"formSubmitControllerProvider"_s);

}  // namespace halvoren
