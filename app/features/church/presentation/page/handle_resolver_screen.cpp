#include "app/features/church/presentation/page/handle_resolver_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/features/church/application/church_vitrine_providers.h"
#include "app/l10n/church_page_strings.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

HandleResolverScreen::HandleResolverScreen(foundation::ProviderContainer& container, QString handle,
                                           QWidget* parent)
    : QWidget(parent), scope_(container, this), handle_(std::move(handle)) {
  setObjectName(u"handle-resolver-screen"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  QPointer<HandleResolverScreen> self(this);
  scope_.watch(resolveHandleProvider(handle_), [self](const foundation::AsyncValue<HandleResolution>& value) {
    if (!self) return;
    if (value.hasError() && !value.isLoading()) {
      const ChurchPageStrings t = ChurchPageStrings::of(self);
      auto* box = new QWidget;
      box->setObjectName(u"handle-resolver-error"_s);
      auto* column = new QVBoxLayout(box);
      column->setSpacing(16);
      column->addStretch(1);
      auto* message = new KitLabel(
          t.churchPageLoadFailed(), TextStyles::body,
          [](const QWidget* w) { return colors(w).textSecondary; }, box);
      message->setAlignment(Qt::AlignHCenter);
      message->setMaxLines(0);
      column->addWidget(message);
      auto* retry = new PrimaryButton(t.churchPageRetry(), box);
      retry->setObjectName(u"handle-resolver-retry"_s);
      retry->setOnPressed([self] {
        if (self) self->scope_.container().invalidate(resolveHandleProvider(self->handle_));
      });
      column->addWidget(retry);
      column->addStretch(2);
      self->showContent(box);
      return;
    }
    // While loading, and after an answer until the page is replaced, a spinner.
    auto* spinner = new Spinner;
    spinner->setObjectName(u"handle-resolver-loading"_s);
    spinner->setFixedSize(28, 28);
    spinner->setStyle(colors(self).accent, 2.5);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    spinner->setParent(box);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addStretch(1);
    self->showContent(box);
    const HandleResolution* answer = value.isLoading() ? nullptr : value.valueOrNull();
    if (!answer || self->replaced_) return;
    self->replaced_ = true;
    const QString to = *answer == HandleResolution::church ? AppRoutes::churchVitrinePath(self->handle_)
                                                           : AppRoutes::deepLinkProfilePath(self->handle_);
    self->scope_.read(appRouterProvider)->replace(to);
  });
}

void HandleResolverScreen::showContent(QWidget* content) {
  if (content_) {
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  content_->setParent(this);
  layout()->addWidget(content_);
  content_->show();
}

void HandleResolverScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
