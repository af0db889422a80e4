#include "app/features/giving/presentation/covenant_wizard/covenant_status_screens.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_page.h"
#include "app/l10n/covenant_wizard_strings.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QVBoxLayout* statusScreenFill(QWidget* screen, CovenantPage* page) {
  auto* layout = new QVBoxLayout(screen);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  return page->content();
}

}  // namespace

CovenantLoadingScreen::CovenantLoadingScreen(std::function<void()> onBack, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"covenant-loading"_s);
  auto* page = new CovenantPage({.onBack = std::move(onBack), .centred = true}, this);
  QVBoxLayout* content = statusScreenFill(this, page);
  content->addWidget(new Spinner(page), 0, Qt::AlignHCenter);
}

CovenantEmptyScreen::CovenantEmptyScreen(std::function<void()> onBack, std::function<void()> onRetry,
                                         QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"covenant-empty"_s);
  const CovenantWizardStrings t = CovenantWizardStrings::of(parent ? parent : this);
  auto* page = new CovenantPage({.onBack = std::move(onBack), .centred = true}, this);
  QVBoxLayout* content = statusScreenFill(this, page);
  auto* title = new KitLabel(
      t.covenantWizardEmptyTitle(), TextStyles::title,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, page);
  title->setObjectName(u"covenant-empty-title"_s);
  title->setMaxLines(0);
  title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  content->addWidget(title);
  auto* text = new KitLabel(
      t.covenantWizardEmptyText(), TextStyles::callout,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, page);
  text->setMaxLines(0);
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  content->addWidget(text);
  if (onRetry) {
    auto* retry = new KitTextButton(page);
    retry->setObjectName(u"covenant-empty-retry"_s);
    retry->setText(t.covenantWizardRetry());
    retry->setOnTap(std::move(onRetry));
    content->addWidget(retry, 0, Qt::AlignHCenter);
  }
}

}  // namespace halvoren
