#include "app/splash/auth_layout/adaptive_auth_switch.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/splash/auth_layout/adaptive_auth_layout.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

AdaptiveAuthSwitch::AdaptiveAuthSwitch(QWidget* body, AdaptiveAuthSwitchOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), body_(body) {
  setObjectName(QStringLiteral("adaptive-auth-switch"));
  body_->setParent(this);
  body_->hide();
}

void AdaptiveAuthSwitch::rebuild(bool authLayout) {
  if (built_ == authLayout) return;
  built_ = authLayout;
  authLayout_ = authLayout;
  // The body survives the old frame: take it out before the frame goes.
  body_->setParent(this);
  if (frame_) {
    frame_->hide();
    frame_->deleteLater();
  }
  if (options_.onFrameChanged) options_.onFrameChanged(authLayout);
  if (authLayout) {
    body_->setMaximumWidth(QWIDGETSIZE_MAX);
    AdaptiveAuthLayoutOptions layout;
    layout.onBack = options_.onBack;
    layout.trailing = options_.makeTrailing ? options_.makeTrailing() : nullptr;
    layout.formMaxWidth = options_.formMaxWidth;
    frame_ = new AdaptiveAuthLayout(body_, std::move(layout), this);
  } else {
    frame_ = options_.makePhoneFrame ? options_.makePhoneFrame(body_, this) : nullptr;
    if (!frame_) {
      // A screen without a phone frame of its own shows its body as it is.
      frame_ = new QWidget(this);
      auto* plain = new QVBoxLayout(frame_);
      plain->setContentsMargins(0, 0, 0, 0);
      plain->addWidget(body_);
    }
  }
  frame_->setGeometry(rect());
  body_->show();
  frame_->show();
}

void AdaptiveAuthSwitch::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  rebuild(options_.adaptive && usesAdaptiveAuthLayout(QSizeF(window()->size())));
  frame_->setGeometry(rect());
}

bool AdaptiveAuthSwitch::event(QEvent* event) {
  if (event->type() == QEvent::Show || event->type() == QEvent::LanguageChange ||
      event->type() == QEvent::LocaleChange) {
    if (event->type() != QEvent::Show) built_.reset();
    rebuild(options_.adaptive && usesAdaptiveAuthLayout(QSizeF(window()->size())));
    if (frame_) frame_->setGeometry(rect());
  }
  return QWidget::event(event);
}

AppBarPhoneFrame::AppBarPhoneFrame(QWidget* body, AppBarPhoneFrameOptions options, QWidget* parent)
    : QWidget(parent), bar_(new HalvorenAppBar(this)) {
  setObjectName(QStringLiteral("app-bar-phone-frame"));
  bar_->topBar()->setTitle(options.title);
  if (options.onBack) bar_->topBar()->setOnBack(std::move(options.onBack));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar_);
  layout->addWidget(body, 1);
}

void AppBarPhoneFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
