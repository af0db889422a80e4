// StorageScreen: "Data and Storage" — what this device keeps (the device cache block) and, for every
// workspace the user belongs to, what the user's own uploads take of its pool, by kind, with clean-up
// presets that open the file list with the matching files checked.
//
//   auto* screen = new StorageScreen(container);   // "/settings/storage"
//
// The overview loads when the screen first shows and is discarded with it; its failure shows a retry, the
// device block stays usable. Pulling the page down or F5 loads the figures and the presets' counts
// again. The back action pops, or goes home when nothing is below. UI thread only; the container outlives the
// screen.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "halvoren_api/model/users_models.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

class StorageScreen : public QWidget {
  Q_OBJECT

 public:
  explicit StorageScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  // The figures of every workspace and the clean-up presets' counts again; the old figures stay until the new
  // ones are there. Completes then; never fails.
  QCoro::Task<> refresh();

 private:
  void render();
  // The workspaces' sections, or what stands in their place, into an emptied list.
  void fillWorkspaces();

  foundation::ConsumerScope scope_;
  QWidget* workspaces_ = nullptr;
  QVBoxLayout* workspacesLayout_ = nullptr;
};

}  // namespace halvoren
