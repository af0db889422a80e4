#include "app/features/onboarding/presentation/onboarding_frame.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"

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
    scroll_ = makeTransparentScrollArea(this);
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    bar_ = new HalvorenAppBar(this);
    row->setContentsMargins(kSidePadding, bar_->sizeHint().height(), kSidePadding, kBottomPadding);
    row->addStretch(0);
    body->setMaximumWidth(OnboardingFrame::kColumnMaxWidth);
    row->addWidget(body, 1, Qt::AlignTop);
    row->addStretch(0);
    setScrollPageWidget(scroll_, holder);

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

namespace {

AdaptiveAuthSwitchOptions switchOptions(OnboardingFrameOptions options) {
  AdaptiveAuthSwitchOptions out;
  out.onBack = options.onBack;
  if (options.makeEndButton)
    out.makeTrailing = [make = options.makeEndButton]() -> QWidget* { return make(); };
  out.formMaxWidth = options.formMaxWidth;
  out.adaptive = options.adaptive;
  out.onFrameChanged = options.onFrameChanged;
  out.makePhoneFrame = [options](QWidget* body, QWidget* parent) -> QWidget* {
    return new PhoneFrame(body, options, parent);
  };
  return out;
}

}  // namespace

OnboardingFrame::OnboardingFrame(QWidget* body, OnboardingFrameOptions options, QWidget* parent)
    : AdaptiveAuthSwitch(body, switchOptions(std::move(options)), parent) {
  setObjectName(QStringLiteral("onboarding-frame"));
}

}  // namespace halvoren
