#include "app/features/onboarding/presentation/onboarding_frame.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/splash/auth_layout/adaptive_auth_layout.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr int kSidePadding = 16;
constexpr int kBottomPadding = 24;

// The phone frame: the page background, the body in a centred column and the app bar floating over its top.
class PhoneFrame : public QWidget {
 public:
  PhoneFrame(QWidget* body, const OnboardingFrameOptions& options, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("onboarding-phone-frame"));
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    bar_ = new HalvorenAppBar(this);
    row->setContentsMargins(kSidePadding, bar_->sizeHint().height(), kSidePadding, kBottomPadding);
    row->addStretch(0);
    body->setMaximumWidth(OnboardingFrame::kColumnMaxWidth);
    row->addWidget(body, 1, Qt::AlignTop);
    row->addStretch(0);
    scroll_->setWidget(holder);
    holder->setAutoFillBackground(false);

    if (options.title) bar_->topBar()->setTitle(options.title());
    if (options.onBack) bar_->topBar()->setOnBack(options.onBack);
    if (options.makeEndButton) bar_->topBar()->setEndIconButton(options.makeEndButton());
    bar_->raise();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), colors(this).background);
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    scroll_->setGeometry(rect());
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
  }

 private:
  QScrollArea* scroll_;
  HalvorenAppBar* bar_;
};

}  // namespace

OnboardingFrame::OnboardingFrame(QWidget* body, OnboardingFrameOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), body_(body) {
  setObjectName(QStringLiteral("onboarding-frame"));
  body_->setParent(this);
  body_->hide();
}

QWidget* OnboardingFrame::buildAuthLayout() {
  body_->setMaximumWidth(QWIDGETSIZE_MAX);
  AdaptiveAuthLayoutOptions options;
  options.onBack = options_.onBack;
  options.trailing = options_.makeEndButton ? options_.makeEndButton() : nullptr;
  options.formMaxWidth = options_.formMaxWidth;
  return new AdaptiveAuthLayout(body_, std::move(options), this);
}

QWidget* OnboardingFrame::buildPhoneFrame() { return new PhoneFrame(body_, options_, this); }

void OnboardingFrame::rebuild(bool authLayout) {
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
  frame_ = authLayout ? buildAuthLayout() : buildPhoneFrame();
  frame_->setGeometry(rect());
  body_->show();
  frame_->show();
}

void OnboardingFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  rebuild(options_.adaptive && usesAdaptiveAuthLayout(QSizeF(window()->size())));
  frame_->setGeometry(rect());
}

bool OnboardingFrame::event(QEvent* event) {
  if (event->type() == QEvent::Show || event->type() == QEvent::LanguageChange ||
      event->type() == QEvent::LocaleChange) {
    if (event->type() != QEvent::Show) built_.reset();
    rebuild(options_.adaptive && usesAdaptiveAuthLayout(QSizeF(window()->size())));
    if (frame_) frame_->setGeometry(rect());
  }
  return QWidget::event(event);
}

}  // namespace halvoren
