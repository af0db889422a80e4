#include "app/features/forms/presentation/public_fill/public_form_success_view.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/effects/confetti_burst.h"
#include "app/core/ui/feedback/success_check_badge.h"
#include "app/features/forms/domain/form_submissions.h"
#include "app/features/forms/presentation/public_fill/public_form_next_steps.h"
#include "app/l10n/forms_fill_strings.h"

#include "foundation/router/router.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QPointer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kSuccessColumnWidth = 480;
constexpr int kSuccessBadgeSize = 96;

KitLabel* successText(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(0);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

}  // namespace

PublicFormPopIn::PublicFormPopIn(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
  child_->setParent(this);
  child_->hide();
  setFixedSize(child_->sizeHint().expandedTo(child_->size()) + QSize(16, 16));
  animation_ = new QVariantAnimation(this);
  animation_->setStartValue(0.4);
  animation_->setEndValue(1.0);
  animation_->setDuration(kDurationMs);
  animation_->setEasingCurve(QEasingCurve::OutBack);
  QPointer<PublicFormPopIn> self(this);
  connect(animation_, &QVariantAnimation::valueChanged, this, [self](const QVariant& v) {
    if (!self) return;
    self->value_ = v.toDouble();
    self->update();
  });
}

QSize PublicFormPopIn::sizeHint() const { return size(); }

void PublicFormPopIn::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (animation_->state() == QAbstractAnimation::Stopped && value_ < 1.0) animation_->start();
}

void PublicFormPopIn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSize childSize = child_->sizeHint();
  child_->resize(childSize);
  const QPixmap picture = child_->grab();
  p.setOpacity(std::clamp(value_, 0.0, 1.0));
  p.translate(width() / 2.0, height() / 2.0);
  p.scale(value_, value_);
  p.drawPixmap(QPointF(-childSize.width() / 2.0, -childSize.height() / 2.0), picture);
}

PublicFormSuccessView::PublicFormSuccessView(foundation::ProviderContainer& container,
                                             PublicFormSuccessArgs args, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"public-form-success-view"_s);
  const FormsFillStrings t = FormsFillStrings::of(parent ? parent : this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  const ScrollPage page =
      makeScrollPage(this, {.maxWidth = kSuccessColumnWidth, .margins = {16, 28, 16, 28}, .spacing = 0});
  page.area->setObjectName(u"public-form-success"_s);
  layout->addWidget(page.area);
  QVBoxLayout* column = page.layout;
  column->addWidget(new PublicFormPopIn(new SuccessCheckBadge(kSuccessBadgeSize), page.column), 0,
                    Qt::AlignHCenter);
  column->addSpacing(20);
  KitLabel* title =
      successText(isIntakeFormKind(args.kind) ? t.publicFormRegisteredTitle() : t.publicFormSentTitle(),
                  {22, QFont::Bold}, false, page.column);
  title->setObjectName(u"public-form-success-title"_s);
  column->addWidget(title);
  column->addSpacing(8);
  const QString formTitle = args.title.value_or(QString()).trimmed();
  KitLabel* form = successText(formTitle.isEmpty() ? t.publicFormReceived() : formTitle, TextStyles::body,
                               true, page.column);
  form->setObjectName(u"public-form-success-form"_s);
  column->addWidget(form);
  column->addSpacing(28);
  column->addWidget(new PublicFormNextSteps(
      container, {.slug = args.slug, .formId = args.formId, .eventBrief = args.eventBrief}, page.column));
  column->addSpacing(28);
  auto* back = new SecondaryButton(t.publicFormBackToShowcase(), page.column);
  back->setObjectName(u"public-form-success-to-showcase"_s);
  foundation::ProviderContainer* c = &container;
  const QString to = AppRoutes::churchVitrinePath(args.slug);
  back->setOnPressed([c, to] { c->read(appRouterProvider)->go(to); });
  column->addWidget(back);
  column->addStretch(1);

  confetti_ = new ConfettiBurst(this);
  confetti_->setGeometry(rect());
  confetti_->raise();
}

void PublicFormSuccessView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (confetti_) {
    confetti_->setGeometry(rect());
    confetti_->raise();
  }
}

void PublicFormSuccessView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

}  // namespace halvoren
