#include "app/features/forms/data/public_forms_repository.h"

#include "app/core/api/api_providers.h"
#include "app/features/forms/data/forms_http_failure.h"

#include "foundation/http/map_http_failure.h"
#include "halvoren_api/api/forms_public_api.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

PublicFormsRepository::PublicFormsRepository(std::shared_ptr<api::FormsPublicApi> api)
    : api_(std::move(api)) {}

QCoro::Task<PublicFormView> PublicFormsRepository::fetchPublicForm(QString slug, qint64 formId) {
  auto reply = co_await foundation::mapHttpFailure(
      api_->getPublicForm(std::move(slug), QString::number(formId)),
      [](const foundation::HttpException& e) { return mapPublicFormHttpFailure(e); });
  if (!reply.data)
    throw PublicFormException(PublicFormErrorReason::unknown, u"Empty response from getPublicForm"_s);
  co_return PublicFormView::fromResponse(reply.data->data);
}

const foundation::Provider<std::shared_ptr<PublicFormsRepository>> publicFormsRepositoryProvider =
    foundation::Provider<std::shared_ptr<PublicFormsRepository>>::keepAlive(
        u"publicFormsRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<PublicFormsRepository>(
              std::make_shared<api::FormsPublicApi>(ref.watch(apiClientProvider)));
        });

}  // namespace halvoren
