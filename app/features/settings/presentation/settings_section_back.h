// The back action of a settings section screen: in the settings pane the section closes (its `onClose`);
// opened as a route, the screen pops, or goes home with nothing to pop.
//
//   bar->topBar()->setOnBack(settingsSectionBack(this, container, onClose_, u"[Privacy]"_s));
//
// UI thread only; the container outlives the screen.
#pragma once

#include "foundation/di/provider_container.h"

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

std::function<void()> settingsSectionBack(QWidget* screen, foundation::ProviderContainer& container,
                                          std::function<void()> onClose, QString area);

}  // namespace halvoren
