#include "app/core/search/presentation/search_chrome_backdrop.h"

#include "app/core/search/presentation/search_panel_mode.h"
#include "app/core/theme/theme_lookup.h"

#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {
constexpr int kFadeMs = 220;
}

SearchChromeBackdrop::SearchChromeBackdrop(foundation::ProviderContainer& container, QWidget* contents,
                                           QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"search-chrome-backdrop"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(contents);
  fade_ = new QVariantAnimation(this);
  fade_->setDuration(kFadeMs);
  fade_->setEasingCurve(QEasingCurve::OutCubic);
  connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    opacity_ = v.toDouble();
    update();
  });
  scope_.watch(searchPanelProvider, [this](SearchPanelMode mode) {
    const double target = mode == SearchPanelMode::hidden ? 0.0 : 1.0;
    if (target == target_) return;
    target_ = target;
    fade_->stop();
    fade_->setStartValue(opacity_);
    fade_->setEndValue(target);
    fade_->start();
  });
}

SearchChromeBackdrop::~SearchChromeBackdrop() = default;

void SearchChromeBackdrop::paintEvent(QPaintEvent*) {
  if (opacity_ <= 0) return;
  QPainter p(this);
  QColor fill = kitColors(this).bgPrimary;
  fill.setAlphaF(fill.alphaF() * opacity_);
  p.fillRect(rect(), fill);
}

}  // namespace halvoren
