#include "app/features/church/presentation/rows/vitrine_error_body.h"

#include "app/core/theme/kit_palette.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/church/application/church_vitrine_providers.h"
#include "app/l10n/church_rows_strings.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

bool isVitrineNotFound(std::exception_ptr error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const ChurchVitrineException& e) {
    return e.reason() == ChurchVitrineErrorReason::notFound;
  } catch (...) {
  }
  return false;
}

VitrineErrorBody::VitrineErrorBody(foundation::ProviderContainer& container, std::exception_ptr error,
                                   QString slug, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"vitrine-error"_s);
  const ChurchRowsStrings s = ChurchRowsStrings::of(this);
  const bool notFound = isVitrineNotFound(error);
  message_ = new KitLabel(
      notFound ? s.churchRowsVitrineNotFound() : s.churchRowsVitrineLoadFailed(), TextStyles::body,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  message_->setObjectName(u"vitrine-error-message"_s);
  message_->setMaxLines(4);
  message_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(16);
  layout->addStretch(1);
  layout->addWidget(message_);
  if (!notFound) {
    auto* retry = new PrimaryButton(s.churchRowsVitrineRetry(), this);
    retry->setObjectName(u"vitrine-error-retry"_s);
    foundation::ProviderContainer* c = &container;
    retry->setOnTap([c, slug] { c->invalidate(churchVitrineProvider(slug)); });
    retry_ = retry;
    layout->addWidget(retry, 0, Qt::AlignHCenter);
  }
  layout->addStretch(1);
}

QString VitrineErrorBody::message() const { return message_->text(); }

}  // namespace halvoren
