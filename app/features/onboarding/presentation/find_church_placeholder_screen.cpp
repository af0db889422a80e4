#include "app/features/onboarding/presentation/find_church_placeholder_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/onboarding/presentation/onboarding_frame.h"
#include "app/l10n/onboarding_strings.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr TextStyle kTitleStyle{22, QFont::Bold};
constexpr TextStyle kTextStyle{17, QFont::Normal};

}  // namespace

FindChurchPlaceholderScreen::FindChurchPlaceholderScreen(foundation::ProviderContainer& container,
                                                         QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(QStringLiteral("find-church-screen"));
  const auto& l10n = OnboardingStrings::of(this);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
  auto* title = new KitLabel(
      l10n.findChurchTitle(), kTitleStyle, [](const QWidget* w) { return colors(w).textPrimary; }, body);
  title->setObjectName(QStringLiteral("find-church-title"));
  title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  title->setMaxLines(2);
  column->addWidget(title);
  column->addSpacing(12);
  auto* text = new KitLabel(
      l10n.findChurchText(), kTextStyle, [](const QWidget* w) { return colors(w).textSecondary; }, body);
  text->setObjectName(QStringLiteral("find-church-text"));
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  text->setMaxLines(8);
  column->addWidget(text);
  column->addStretch(1);
  body->setMinimumHeight(320);

  OnboardingFrameOptions options;
  options.adaptive = false;
  options.onBack = [this] { back(); };
  frame_ = new OnboardingFrame(body, std::move(options), this);
}

void FindChurchPlaceholderScreen::back() {
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, QStringLiteral("/onboarding/path")),
                    QStringLiteral("[Onboarding]"));
}

void FindChurchPlaceholderScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  frame_->setGeometry(rect());
}

}  // namespace halvoren
