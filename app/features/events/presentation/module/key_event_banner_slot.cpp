#include "app/features/events/presentation/module/key_event_banner_slot.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/features/events/application/key_event/active_key_event.h"
#include "app/features/events/presentation/widgets/key_event_home_banner.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

KeyEventBannerSlot::KeyEventBannerSlot(foundation::ProviderContainer& container,
                                       std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), scope_(container, this), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("home-key-event-slot"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  hide();
  scope_.watch(activeKeyEventControllerProvider,
               [this](const foundation::AsyncValue<std::optional<Event>>& value) {
                 const std::optional<Event>* event = value.valueOrNull();
                 present(event ? *event : std::nullopt);
               });
}

void KeyEventBannerSlot::present(const std::optional<Event>& event) {
  if (event == shown_ && (banner_ != nullptr) == event.has_value()) return;
  shown_ = event;
  // The banner before goes later (its own button may have led here); the keyboard on it goes to the new
  // banner's control of the same name, or to its home when no banner comes, before the old one hides.
  RebuiltPart rebuilt({banner_});
  banner_ = nullptr;
  if (event) {
    foundation::ProviderContainer* c = &scope_.container();
    const qint64 id = event->id;
    banner_ = new KeyEventHomeBanner(
        *event,
        [c, id] {
          std::shared_ptr<foundation::Router> router = c->read(appRouterProvider);
          if (router)
            foundation::spawn(router->push(AppRoutes::eventPagePath(id)), QStringLiteral("[KeyEvent]"));
        },
        this);
    layout()->addWidget(banner_);
    rebuilt.place(banner_);
    rebuilt.handBack(banner_);
  }
  rebuilt.drop();
  setVisible(event.has_value());
  if (onChanged_) onChanged_();
}

}  // namespace halvoren
