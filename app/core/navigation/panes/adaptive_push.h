// adaptivePush: the one call with which a screen opens a location. Inside a master-detail pane, a location
// that the pane route table knows opens on the pane's navigator; every other location, and every location
// outside a pane, is pushed on the app's router over the whole window.
//
//   std::any result = co_await adaptivePush(container, this, AppRoutes::groupMembersPath(groupId));
//
// The result is what the opened page is popped with (empty when it leaves otherwise). A pane whose navigator
// is not attached (no detail side in the layout) opens the location on the router as well.
// UI thread only; `context` is the widget that opens the location.
#pragma once

#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <any>

class QWidget;

namespace halvoren {

QCoro::Task<std::any> adaptivePush(foundation::ProviderContainer& container, const QWidget* context,
                                   const QString& location, std::any extra = {});

}  // namespace halvoren
