// KeyEventBannerSlot: where the church tab shows the key event running now: the KeyEventHomeBanner of the
// active key event, whose tap opens the event's page, and nothing (hidden) while there is none — also while it
// is first computed or after it failed. It shows the banner whether or not the member went home from the
// event.
//
//   auto* slot = new KeyEventBannerSlot(container, [this] { relayout(); }, this);
//
// onChanged is called after every change of what the slot shows. UI thread only.
#pragma once

#include "app/features/events/domain/event.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class KeyEventHomeBanner;

class KeyEventBannerSlot : public QWidget {
  Q_OBJECT

 public:
  KeyEventBannerSlot(foundation::ProviderContainer& container, std::function<void()> onChanged,
                     QWidget* parent = nullptr);

  KeyEventHomeBanner* banner() const { return banner_; }

 private:
  void present(const std::optional<Event>& event);

  foundation::ConsumerScope scope_;
  std::function<void()> onChanged_;
  std::optional<Event> shown_;
  KeyEventHomeBanner* banner_ = nullptr;
};

}  // namespace halvoren
