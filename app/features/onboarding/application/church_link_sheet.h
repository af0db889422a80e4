// churchLinkSheetProvider: opens the "Church link" sheet, where a visitor pastes a church's link or address,
// and completes with the location to open, or with nothing when the sheet is dismissed.
//
//   ChurchLinkSheetOpener open = scope_.read(churchLinkSheetProvider);
//   if (open) {
//     std::optional<QString> location = co_await open(this);
//     if (alive && location) router->push(*location);
//   }
//
// The sheet belongs to the church page (app/features/church/presentation/page/church_link_sheet.h); the app's start-up
// overrides this provider with it. A container without that override gives an empty opener, and the entry
// screens then show their "Enter a church link" action disabled rather than offering something that cannot
// open. UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

// Completes with the location the sheet chose, or nothing when dismissed. `context` is the screen opening it.
using ChurchLinkSheetOpener = std::function<QCoro::Task<std::optional<QString>>(QWidget* context)>;

extern const foundation::Provider<ChurchLinkSheetOpener> churchLinkSheetProvider;

}  // namespace halvoren
