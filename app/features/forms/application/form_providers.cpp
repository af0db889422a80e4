#include "app/features/forms/application/form_providers.h"

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<QList<AvailableForm>> loadAvailableForms(foundation::Ref ref) {
  std::shared_ptr<FormsRepository> forms = ref.watch(formsRepositoryProvider);
  co_return co_await forms->listAvailable();
}

QCoro::Task<FormFill> loadFormFillView(foundation::Ref ref, qint64 formId) {
  std::shared_ptr<FormsRepository> forms = ref.watch(formsRepositoryProvider);
  co_return co_await forms->fetchFillView(formId);
}

QCoro::Task<QList<FormCityAnswer>> loadCitySuggestions(foundation::Ref ref, QString query) {
  std::shared_ptr<CitySuggestRepository> cities = ref.watch(citySuggestRepositoryProvider);
  co_return co_await cities->suggest(std::move(query));
}

QCoro::Task<PublicFormView> loadPublicFormView(foundation::Ref ref, PublicFormKey key) {
  std::shared_ptr<PublicFormsRepository> forms = ref.watch(publicFormsRepositoryProvider);
  co_return co_await forms->fetchPublicForm(key.slug, key.formId);
}

}  // namespace

const foundation::FutureProvider<QList<AvailableForm>> availableFormsProvider =
    foundation::FutureProvider<QList<AvailableForm>>::autoDispose(u"availableFormsProvider"_s,
                                                                  loadAvailableForms);

const foundation::FutureFamily<FormFill, qint64> formFillViewProvider =
    foundation::FutureFamily<FormFill, qint64>::autoDispose(u"formFillViewProvider"_s, loadFormFillView);

const foundation::FutureFamily<QList<FormCityAnswer>, QString> citySuggestionsProvider =
    foundation::FutureFamily<QList<FormCityAnswer>, QString>::autoDispose(u"citySuggestionsProvider"_s,
                                                                          loadCitySuggestions);

const foundation::FutureFamily<PublicFormView, PublicFormKey> publicFormViewProvider =
    foundation::FutureFamily<PublicFormView, PublicFormKey>::autoDispose(u"publicFormViewProvider"_s,
                                                                         loadPublicFormView);

}  // namespace halvoren
