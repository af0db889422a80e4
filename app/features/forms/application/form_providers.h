// The forms' read providers, each disposed when no screen watches it any more:
// - availableFormsProvider: the forms open to the member;
// - formFillViewProvider(formId): one form's fill view — every screen naming the same id shares one fetch;
// - citySuggestionsProvider(query): the places matching one query text (empty below 3 characters, and on
//   any failure);
// - publicFormViewProvider({slug, formId}): a workspace's public form, before the visitor signs in.
// The repositories' providers are in the data layer (formsRepositoryProvider, publicFormsRepositoryProvider,
// citySuggestRepositoryProvider) and are re-exported here for the screens.
//
//   scope_.watch(formFillViewProvider(formId), [this](const AsyncValue<FormFill>& v) { render(v); });
//   container.invalidate(availableFormsProvider);                 // after a successful submission
//
// UI thread only.
#pragma once

#include "app/features/forms/data/city_suggest_repository.h"
#include "app/features/forms/data/forms_repository.h"
#include "app/features/forms/data/public_forms_repository.h"
#include "app/features/forms/domain/form_city_answer.h"
#include "app/features/forms/domain/form_fill.h"
#include "app/features/forms/domain/form_submissions.h"
#include "app/features/forms/domain/public_form.h"

#include "foundation/di/family.h"
#include "foundation/di/family_key.h"
#include "foundation/di/future_provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

struct PublicFormKey {
  QString slug;
  qint64 formId = 0;
  bool operator==(const PublicFormKey&) const = default;
};

inline size_t qHash(const PublicFormKey& key, size_t seed = 0) {
  return foundation::hashValue(std::make_tuple(key.slug, key.formId), seed);
}

extern const foundation::FutureProvider<QList<AvailableForm>> availableFormsProvider;
extern const foundation::FutureFamily<FormFill, qint64> formFillViewProvider;
extern const foundation::FutureFamily<QList<FormCityAnswer>, QString> citySuggestionsProvider;
extern const foundation::FutureFamily<PublicFormView, PublicFormKey> publicFormViewProvider;

}  // namespace halvoren
