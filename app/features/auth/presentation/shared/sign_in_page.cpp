#include "app/features/auth/presentation/shared/sign_in_page.h"

#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/inputs/press_beside_controls.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/splash/auth_layout/adaptive_auth_layout.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

namespace {

// The phone layout: a scrolling centred column with the floating bar drawn over its top.
class PhoneSignInFrame : public QWidget {
 public:
  PhoneSignInFrame(QWidget* form, const SignInPageOptions& options, QWidget* parent) : QWidget(parent) {
    scroll_ = new ScrollPageArea(this);
    scroll_->setObjectName(QStringLiteral("sign-in-scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(SignInPage::kPhoneSideInset, SignInPage::kTopBarHeight + SignInPage::kTopGap,
                             SignInPage::kPhoneSideInset, SignInPage::kPhoneSideInset);
    auto* centre = new QHBoxLayout;
    form->setMaximumWidth(SignInPage::kPhoneColumnMaxWidth);
    centre->addStretch(1);
    centre->addWidget(form, 100);
    centre->addStretch(1);
    rows->addLayout(centre);
    rows->addStretch(1);
    setScrollPageWidget(scroll_, content);
    scroll_->viewport()->setAutoFillBackground(false);

    bar_ = new HalvorenAppBar(this);
    bar_->topBar()->setOnBack(options.onBack);
    if (options.trailing) bar_->topBar()->setTrailing(options.trailing);
    bar_->raise();
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    scroll_->setGeometry(rect());
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
  }

 private:
  QScrollArea* scroll_;
  HalvorenAppBar* bar_;
};

}  // namespace

SignInPage::SignInPage(QWidget* form, SignInPageOptions options, QWidget* parent)
    : QWidget(parent), form_(form), options_(std::move(options)) {
  build(false);
}

void SignInPage::build(bool adaptive) {
  if (built_ && adaptive == adaptive_) return;
  // Take the form and the check button out of the old frame so that they survive it.
  form_->setParent(nullptr);
  if (options_.trailing) options_.trailing->setParent(nullptr);
  delete frame_;
  adaptive_ = adaptive;
  built_ = true;
  if (adaptive) {
    form_->setMaximumWidth(QWIDGETSIZE_MAX);
    frame_ = new AdaptiveAuthLayout(form_, {options_.onBack, options_.trailing, options_.formMaxWidth}, this);
  } else {
    frame_ = new PhoneSignInFrame(form_, options_, this);
  }
  frame_->setGeometry(rect());
  frame_->show();
}

void SignInPage::resizeEvent(QResizeEvent*) {
  build(usesAdaptiveAuthLayout(QSizeF(window()->size())));
  if (frame_) frame_->setGeometry(rect());
}

void SignInPage::mousePressEvent(QMouseEvent* event) {
  dropKeyboardOnPressBeside(this, event);
  QWidget::mousePressEvent(event);
}

}  // namespace halvoren
