#include "app/features/settings/presentation/settings_section_back.h"

#include "app/core/navigation/back_stack/back_navigation.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace halvoren {

std::function<void()> settingsSectionBack(QWidget* screen, foundation::ProviderContainer& container,
                                          std::function<void()> onClose, QString area) {
  QPointer<QWidget> guard(screen);
  foundation::ProviderContainer* c = &container;
  return [guard, c, onClose = std::move(onClose), area = std::move(area)] {
    if (!guard) return;
    if (onClose) {
      onClose();
      return;
    }
    foundation::spawn(BackNavigation::popOrHome(*c, guard), area);
  };
}

}  // namespace halvoren
