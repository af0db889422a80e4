// FormsRepository: the member's side of forms over FormsApi — a form's fill view, the forms open to the
// member, the member's submission history page by page, and submitting. Every failed exchange reaches the
// caller as the FormsException of mapFormsHttpFailure; any other error passes through.
//
//   auto forms = ref.watch(formsRepositoryProvider);
//   FormFill fill = co_await forms->fetchFillView(42);
//   MyFormSubmissionsPage page = co_await forms->fetchMySubmissions(0);   // 20 a page
//   co_await forms->submit(42, answers, attendees, consent);
//
// A submission whose reply arrived with a success status but could not be read counts as sent: the server
// has stored it, and reporting a failure would make the member send it again. Each submission carries an
// Idempotency-Key that stays the same while the same answers are sent again after no reply came
// (IdempotencyAttempts), so a second press stores nothing twice. Retries and caches nothing. UI thread only.
#pragma once

#include "app/core/api/idempotency_attempts.h"
#include "app/features/forms/domain/form_answers.h"
#include "app/features/forms/domain/form_fill.h"
#include "app/features/forms/domain/form_submissions.h"
#include "app/features/forms/domain/form_submit_input.h"
#include "app/features/forms/domain/forms_exception.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren::api {
class FormsApi;
}  // namespace halvoren::api

namespace halvoren {

struct MyFormSubmissionsPage {
  bool hasMore = false;
  QList<MyFormSubmission> items;
  int page = 0;
  bool operator==(const MyFormSubmissionsPage&) const = default;
};

class FormsRepository {
 public:
  static constexpr int pageSize = 20;

  explicit FormsRepository(std::shared_ptr<api::FormsApi> api);

  QCoro::Task<FormFill> fetchFillView(qint64 formId);
  // A reply without a body is an empty list.
  QCoro::Task<QList<AvailableForm>> listAvailable();
  // Zero-based page. hasMore while the reply's page + 1 is below its total pages.
  QCoro::Task<MyFormSubmissionsPage> fetchMySubmissions(int page);
  // With attendees (not empty) the answers go once per attendee and not at the top level.
  QCoro::Task<> submit(qint64 formId, FormAnswers answers,
                       std::optional<QList<FormSubmitAttendee>> attendees = std::nullopt,
                       std::optional<FormParentalConsent> parentalConsent = std::nullopt);

 private:
  std::shared_ptr<api::FormsApi> api_;
  std::shared_ptr<IdempotencyAttempts> attempts_ = std::make_shared<IdempotencyAttempts>();
};

// Over the shared HTTP client; rebuilt when it changes.
extern const foundation::Provider<std::shared_ptr<FormsRepository>> formsRepositoryProvider;

}  // namespace halvoren
