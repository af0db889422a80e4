// SettingsUpdatesScreen: which build runs and how this copy is updated. This install has no update channel,
// so no update is ever offered here: the screen shows the version and "Download page" as the channel, and a
// button that opens the product's download page in the browser.
//
//   adaptivePush(container, this, u"/settings/updates"_s);
//
// Keys: "settings-updates-version", "settings-updates-channel", "settings-updates-open". UI thread only.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class RebuiltScrollPage;

class SettingsUpdatesScreen : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsUpdatesScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();

  foundation::ConsumerScope scope_;
  RebuiltScrollPage* body_ = nullptr;
};

}  // namespace halvoren
