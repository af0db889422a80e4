#include "app/main/first_screen_paint_hold.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/first_screen_content.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/router/router.h"
#include "foundation/router/router_location.h"

namespace halvoren {

FirstScreenPaintHold::FirstScreenPaintHold(QWidget* window, foundation::ProviderContainer& container)
    : window_(window), content_(container.read(firstScreenContentProvider)) {
  if (!window_ || content_->shown() || !window_->updatesEnabled()) return;
  holding_ = true;
  content_->noteHeld();
  window_->setUpdatesEnabled(false);
  // The content outlives this hold (the container keeps it): its callback checks that the hold is still there.
  foundation::LifetimeToken alive = lifetime_.token();
  bound_ = container.read(foundation::clockProvider)->singleShot(kBound, [this] { release(); });
  locations_ = container.read(appRouterProvider)->locationChanged().listen([this](const QString& location) {
    if (!onTheWay(location)) release();
  });
  content_->whenShown([this, alive] {
    if (alive) release();
  });
}

FirstScreenPaintHold::~FirstScreenPaintHold() { release(); }

void FirstScreenPaintHold::release() {
  if (!holding_) return;
  holding_ = false;
  // The timer and the listener stay until the hold goes: this may run inside either.
  // Those waiting for the first screen wait no longer, whatever let the paints go.
  content_->noteShown();
  // Enabling the updates again repaints the whole window.
  if (window_) window_->setUpdatesEnabled(true);
}

bool FirstScreenPaintHold::wantedFor(AuthState::Kind kind) {
  return kind != AuthState::Kind::Unauthenticated;
}

bool FirstScreenPaintHold::onTheWay(const QString& location) {
  const QString path = foundation::RouterLocation::parse(location).path;
  return path == QStringLiteral("/splash") || path == QStringLiteral("/home");
}

}  // namespace halvoren
