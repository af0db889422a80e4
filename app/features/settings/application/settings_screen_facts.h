// What the settings list shows from other parts of the settings area and from giving, read through one seam
// so that the list does not reach into them: the password protection status (the Security row's "On"), the
// active workspace's support link and whether contributions to the platform are enabled (the support card),
// the action of the Profile photo row, and the workspace switcher of the Spaces row.
//
//   const SettingsListFacts facts = ref.watch(settingsListFactsProvider);   // rebuilt when one changes
//   if (const auto& change = container.read(settingsProfilePhotoActionProvider)) co_await change(this);
//
// The defaults show nothing: no "On", no support rows, and a Profile photo row that takes no taps. The
// features that know these values override the providers when the app's container is made (a pending or
// failed value counts as unknown). UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

struct SettingsListFacts {
  bool passwordProtected = false;
  // The billing banner's support link of the active workspace, when it has one.
  std::optional<QString> workspaceSupportUrl;
  bool platformContributionEnabled = false;

  bool operator==(const SettingsListFacts&) const = default;
};

extern const foundation::Provider<SettingsListFacts> settingsListFactsProvider;

// Picks and uploads a new profile photo from the list; `context` is the list (for its sheet and toasts).
using SettingsProfilePhotoAction = std::function<QCoro::Task<>(QWidget* context)>;

extern const foundation::Provider<SettingsProfilePhotoAction> settingsProfilePhotoActionProvider;

// Opens the workspace switcher over `context` (the Spaces row); none leaves the row without a tap.
using SettingsWorkspaceSwitcher = std::function<void(QWidget* context)>;

extern const foundation::Provider<SettingsWorkspaceSwitcher> settingsWorkspaceSwitcherProvider;

}  // namespace halvoren
