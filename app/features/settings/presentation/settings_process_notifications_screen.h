// SettingsProcessNotificationsScreen: "/settings/process-notifications", the workspace's processes that have
// written to the user, each with a switch that is on while the process may write. A switch moves at once and
// springs back when its change fails, with a toast that says why.
//
//   registry.add(u"/settings/process-notifications"_s, [](auto& container, const auto&) {
//     return new SettingsProcessNotificationsScreen(container);
//   });
//
// Keys: "settings-process-notifications-screen", "settings-process-notifications-loading",
// "settings-process-notifications-error", "settings-process-notifications-retry",
// "settings-process-notifications-empty", "process-subscription-<processId>" and its switch (the same key
// with "-switch"). UI thread only; the container outlives the screen.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <exception>

class QVBoxLayout;

namespace halvoren {

class HalvorenFormRow;
class HalvorenSwitch;
class PrivacyGlyphView;
class RebuiltScrollPage;

namespace api {
struct ProcessSubscriptionResponse;
}

// The toast text of a failed change: the process is gone, else the server's message, else `saveFailed`.
QString processNotificationFailureText(const std::exception_ptr& failure, const QString& gone,
                                       const QString& saveFailed);

class SettingsProcessNotificationsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsProcessNotificationsScreen(foundation::ProviderContainer& container,
                                              QWidget* parent = nullptr);

 private:
  struct Row {
    HalvorenFormRow* row = nullptr;
    HalvorenSwitch* toggle = nullptr;
    PrivacyGlyphView* bell = nullptr;
  };

  void render();
  void buildList(QVBoxLayout* column, const QList<api::ProcessSubscriptionResponse>& list);
  void buildCentred(QVBoxLayout* column, bool failed);
  void showRow(const Row& row, const api::ProcessSubscriptionResponse& subscription);
  void change(qint64 processId, bool on);

  foundation::ConsumerScope scope_;
  RebuiltScrollPage* body_ = nullptr;
  // The rows on screen in order; a list of the same processes updates them in place.
  QList<qint64> shownIds_;
  QHash<qint64, Row> rows_;
};

}  // namespace halvoren
