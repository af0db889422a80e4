#include "app/core/navigation/view/router_error_screen.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/l10n/navigation_view_strings.h"

#include <QtCore/QEvent>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {
constexpr int kMaxColumnWidth = 420;
constexpr int kMargin = 24;
constexpr int kGap = 12;
}  // namespace

RouterErrorScreen::RouterErrorScreen(foundation::RouterPage::Error error, QString location,
                                     std::function<void()> onGoHome, QWidget* parent)
    : QWidget(parent), error_(error), location_(std::move(location)) {
  setObjectName(QStringLiteral("router-error-page"));
  title_ =
      new KitLabel(QString(), TextStyles::title, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  title_->setObjectName(QStringLiteral("router-error-title"));
  title_->setAlignment(Qt::AlignHCenter);
  title_->setMaxLines(3);
  message_ = new KitLabel(QString(), TextStyles::callout,
                          [](const QWidget* w) { return kitColors(w).labelSecondary; });
  message_->setObjectName(QStringLiteral("router-error-message"));
  message_->setAlignment(Qt::AlignHCenter);
  message_->setMaxLines(4);
  goHome_ = new PrimaryButton();
  goHome_->setObjectName(QStringLiteral("router-error-go-home"));
  goHome_->setOnPressed(std::move(onGoHome));

  auto* column = new QWidget;
  column->setMaximumWidth(kMaxColumnWidth);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(0, 0, 0, 0);
  columnLayout->setSpacing(kGap);
  columnLayout->addWidget(title_);
  columnLayout->addWidget(message_);
  columnLayout->addSpacing(kGap);
  columnLayout->addWidget(goHome_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->addStretch(1);
  layout->addWidget(column, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  retranslate();
}

QString RouterErrorScreen::title() const { return title_->text(); }
QString RouterErrorScreen::message() const { return message_->text(); }

void RouterErrorScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) retranslate();
}

void RouterErrorScreen::retranslate() {
  const NavigationViewStrings& texts = NavigationViewStrings::of(this);
  const bool tooManyRedirects = error_ == foundation::RouterPage::Error::redirectLimit;
  title_->setText(tooManyRedirects ? texts.routerErrorRedirectLimitTitle()
                                   : texts.routerErrorNotFoundTitle());
  message_->setText(tooManyRedirects ? texts.routerErrorRedirectLimitMessage(location_)
                                     : texts.routerErrorNotFoundMessage(location_));
  goHome_->setLabel(texts.routerErrorGoHome());
}

}  // namespace halvoren
