#include "app/features/forms/data/forms_repository.h"

#include "app/core/api/api_providers.h"
#include "app/features/forms/data/forms_http_failure.h"

#include "foundation/async/debug_print.h"
#include "foundation/http/map_http_failure.h"
#include "halvoren_api/api/forms_api.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

template <typename Reply>
QCoro::Task<Reply> formsMapped(QCoro::Task<Reply> call) {
  return foundation::mapHttpFailure(
      std::move(call), [](const foundation::HttpException& e) { return mapFormsHttpFailure(e); });
}

api::SubmitFormRequest formsSubmitRequest(FormAnswers answers,
                                          std::optional<QList<FormSubmitAttendee>> attendees,
                                          std::optional<FormParentalConsent> parentalConsent) {
  api::SubmitFormRequest request;
  if (attendees && !attendees->isEmpty()) {
    QList<api::SubmitFormAttendee> sent;
    sent.reserve(attendees->size());
    for (FormSubmitAttendee& attendee : *attendees) {
      api::SubmitFormAttendee one;
      one.personId = attendee.personId;
      one.answers = std::move(attendee.answers);
      sent.append(std::move(one));
    }
    request.attendees = std::move(sent);
  } else {
    request.answers = std::move(answers);
  }
  if (parentalConsent) {
    request.parentalConsent =
        api::SubmitFormRequestParentalConsent{parentalConsent->version, parentalConsent->hash};
  }
  return request;
}

}  // namespace

FormsRepository::FormsRepository(std::shared_ptr<api::FormsApi> api) : api_(std::move(api)) {}

QCoro::Task<FormFill> FormsRepository::fetchFillView(qint64 formId) {
  auto reply = co_await formsMapped(api_->getFormFillView(formId));
  if (!reply.data) throw FormsException(FormsErrorReason::unknown, u"Empty response from getFormFillView"_s);
  co_return FormFill::fromResponse(reply.data->data);
}

QCoro::Task<QList<AvailableForm>> FormsRepository::listAvailable() {
  auto reply = co_await formsMapped(api_->listAvailableForms());
  QList<AvailableForm> forms;
  if (!reply.data) co_return forms;
  forms.reserve(reply.data->data.size());
  for (const api::AvailableFormResponse& form : reply.data->data)
    forms.append(AvailableForm::fromResponse(form));
  co_return forms;
}

QCoro::Task<MyFormSubmissionsPage> FormsRepository::fetchMySubmissions(int page) {
  auto reply = co_await formsMapped(api_->listMyFormSubmissions(page, pageSize));
  MyFormSubmissionsPage result;
  result.page = page;
  if (!reply.data) co_return result;
  result.items.reserve(reply.data->data.size());
  for (const api::MyFormSubmissionResponse& item : reply.data->data)
    result.items.append(MyFormSubmission::fromResponse(item));
  const api::OffsetPagination& pagination = reply.data->pagination;
  result.hasMore = pagination.page + 1 < pagination.totalPages;
  result.page = static_cast<int>(pagination.page);
  co_return result;
}

QCoro::Task<> FormsRepository::submit(qint64 formId, FormAnswers answers,
                                      std::optional<QList<FormSubmitAttendee>> attendees,
                                      std::optional<FormParentalConsent> parentalConsent) {
  api::SubmitFormRequest request =
      formsSubmitRequest(std::move(answers), std::move(attendees), std::move(parentalConsent));
  foundation::Json content = request.toJson();
  std::optional<foundation::HttpException> failure;
  try {
    auto call = sendOnce(attempts_, u"form:"_s + QString::number(formId), std::move(content),
                         [api = api_, formId, request = std::move(request)](const QString& key) {
                           return api->submitForm(formId, key, request);
                         });
    co_await std::move(call);
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  if (!failure) co_return;
  if (isUnreadableSuccessReply(*failure)) {
    // Stored by the server; only its record of the submission is unreadable, and nothing here needs it.
    foundation::debugPrint(u"[FormFill] submission stored, its reply unreadable: "_s +
                           failure->Error::message());
    co_return;
  }
  throw mapFormsHttpFailure(*failure);
}

const foundation::Provider<std::shared_ptr<FormsRepository>> formsRepositoryProvider =
    foundation::Provider<std::shared_ptr<FormsRepository>>::keepAlive(
        u"formsRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<FormsRepository>(
              std::make_shared<api::FormsApi>(ref.watch(apiClientProvider)));
        });

}  // namespace halvoren
