// PublicFormsRepository: one public form of a workspace over FormsPublicApi, read without signing in and
// reduced to what the public flow needs before the visitor signs in. A failed exchange reaches the caller
// as the PublicFormException of mapPublicFormHttpFailure; any other error passes through.
//
//   auto forms = ref.watch(publicFormsRepositoryProvider);
//   PublicFormView view = co_await forms->fetchPublicForm(u"grace"_s, 42);
//
// Retries and caches nothing. UI thread only.
#pragma once

#include "app/features/forms/domain/public_form.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <memory>

namespace halvoren::api {
class FormsPublicApi;
}  // namespace halvoren::api

namespace halvoren {

class PublicFormsRepository {
 public:
  explicit PublicFormsRepository(std::shared_ptr<api::FormsPublicApi> api);

  // The form reference sent is the id in decimal.
  QCoro::Task<PublicFormView> fetchPublicForm(QString slug, qint64 formId);

 private:
  std::shared_ptr<api::FormsPublicApi> api_;
};

extern const foundation::Provider<std::shared_ptr<PublicFormsRepository>> publicFormsRepositoryProvider;

}  // namespace halvoren
