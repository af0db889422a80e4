// ScrollToTopBinding: wraps a screen whose main list can be scrolled back to the top. It registers the list
// under its home slot (if any) while it lives, and is the scope in which top-bar tap zones find that list.
//
//   auto* bound = new ScrollToTopBinding(registry, chatList, HomeScrollSlot::chats, chatsScreen);
//   QAbstractScrollArea* list = ScrollToTopBinding::maybeOf(someWidgetInside);
//
// UI thread only. Owns its child; the registry outlives it.
#pragma once

#include "app/core/ui/toolbars/scroll_to_top_registry.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace halvoren {

class ScrollToTopBinding : public QWidget {
  Q_OBJECT

 public:
  ScrollToTopBinding(std::shared_ptr<ScrollToTopRegistry> registry, QAbstractScrollArea* controller,
                     std::optional<HomeScrollSlot> slot, QWidget* child, QWidget* parent = nullptr);
  ~ScrollToTopBinding() override;

  // Rebinds: the old pair is unregistered (if still registered) before the new one is registered.
  void rebind(QAbstractScrollArea* controller, std::optional<HomeScrollSlot> slot);

  // The scroll area of the nearest binding around `widget`, or null.
  static QAbstractScrollArea* maybeOf(const QWidget* widget);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<ScrollToTopRegistry> registry_;
  QPointer<QAbstractScrollArea> controller_;
  std::optional<HomeScrollSlot> slot_;
  QWidget* child_;
};

}  // namespace halvoren
