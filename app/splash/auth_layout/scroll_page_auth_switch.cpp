#include "app/splash/auth_layout/scroll_page_auth_switch.h"

#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/splash/auth_layout/adaptive_auth_switch.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

void addScrollPageAuthSwitch(QWidget* screen, RebuiltScrollPage* body, ScrollPageAuthSwitchOptions options) {
  AdaptiveAuthSwitchOptions frame;
  frame.onBack = options.onBack;
  frame.formMaxWidth = options.formMaxWidth;
  frame.makePhoneFrame = [back = options.onBack, title = options.title](QWidget* page,
                                                                        QWidget* parent) -> QWidget* {
    return new AppBarPhoneFrame(page, {.title = title ? title(parent) : QString(), .onBack = back}, parent);
  };
  QPointer<RebuiltScrollPage> alive(body);
  frame.onFrameChanged = [alive, rebuild = std::move(options.rebuild)](bool authLayout) {
    if (!alive) return;
    alive->setScrolling(!authLayout);
    if (rebuild) rebuild();
  };
  auto* layout = new QVBoxLayout(screen);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new AdaptiveAuthSwitch(body, std::move(frame), screen));
}

}  // namespace halvoren
