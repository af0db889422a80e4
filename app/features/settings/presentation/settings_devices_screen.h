// SettingsDevicesScreen: the settings section "Devices": the session of this device, then the account's other
// sessions, each of which (or all of them at once) can be ended after a confirmation. It follows
// deviceSessionsControllerProvider: a spinner while loading, a retry while failed, the list otherwise. An
// ended session leaves the list at once; a failure shows a toast and the list comes again from the server.
//
//   auto* screen = new SettingsDevicesScreen(container, [pane] { pane->clearSection(); });   // in the pane
//   auto* routed = new SettingsDevicesScreen(container, {});      // as a route: back is popOrHome
//
// Keys: "settings-devices-screen", "settings-devices-loading", "settings-devices-error",
// "settings-devices-retry", "settings-devices-current", "settings-devices-only-this",
// "settings-devices-terminate-all", "settings-devices-others", "settings-device-<id>". UI thread only; the
// container outlives the screen.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "halvoren_api/model/auth_models.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

namespace halvoren {

class RebuiltScrollPage;

class SettingsDevicesScreen : public QWidget {
  Q_OBJECT

 public:
  SettingsDevicesScreen(foundation::ProviderContainer& container, std::function<void()> onClose,
                        QWidget* parent = nullptr);

 private:
  void render();
  void buildList(QVBoxLayout* column, const QList<api::SessionInfo>& sessions);
  QWidget* sessionRow(const api::SessionInfo& session, bool tappable);
  static QCoro::Task<> confirmTerminate(QPointer<SettingsDevicesScreen> self,
                                        foundation::ProviderContainer* container, qint64 sessionId,
                                        QString deviceName);
  static QCoro::Task<> confirmTerminateOthers(QPointer<SettingsDevicesScreen> self,
                                              foundation::ProviderContainer* container);

  foundation::ConsumerScope scope_;
  std::function<void()> onClose_;
  RebuiltScrollPage* body_ = nullptr;
};

// The subtitle of a session row: platform · city · "online" (current) or the last activity in local time
// ("MMMd" and "Hm" in the interface language).
QString deviceSessionSubtitle(const api::SessionInfo& session, const QString& localeName,
                              const QString& onlineText);

}  // namespace halvoren
