// SettingsBlockedUsersScreen: "/settings/blocked-users", the users the signed-in user has blocked, each with
// an "Unblock" button that acts at once (no question asked); a failed unblock says so in a toast while its
// row is still on screen. The rows follow blockedUsersListControllerProvider.
//
//   auto* screen = new SettingsBlockedUsersScreen(container, [pane] { pane->clearSelection(); });
//
// With onClose the back action runs it (the settings pane's detail); without, it leaves by popOrHome.
// Keys: "settings-blocked-users-screen", "settings-blocked-users-loading", "settings-blocked-users-error",
// "settings-blocked-users-retry", "settings-blocked-users-empty", "blocked-user-<userId>" and its
// "blocked-user-<userId>-name", "-username", "-unblock". UI thread only; the container outlives the screen.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

namespace halvoren {

class RebuiltScrollPage;

namespace api {
struct BlockedUserResponse;
}

// The name a blocked user's row shows: first and last name, else "@" and the username, else the text for a
// deleted account.
QString blockedUserDisplayName(const api::BlockedUserResponse& user, const QString& deletedAccount);

class SettingsBlockedUsersScreen : public QWidget {
  Q_OBJECT

 public:
  SettingsBlockedUsersScreen(foundation::ProviderContainer& container, std::function<void()> onClose = {},
                             QWidget* parent = nullptr);

 private:
  void render();
  void buildList(QVBoxLayout* column, const QList<api::BlockedUserResponse>& users);
  void buildCentred(QVBoxLayout* column, bool failed);
  QWidget* row(const api::BlockedUserResponse& user, QWidget* parent);
  void unblock(QWidget* row, qint64 userId);

  foundation::ConsumerScope scope_;
  std::function<void()> onClose_;
  RebuiltScrollPage* body_ = nullptr;
  // The rows on screen by user, in the list's order; an unblock takes its row away without rebuilding the
  // page, so the list keeps its scroll position.
  QList<qint64> shownIds_;
  QHash<qint64, QWidget*> rows_;
};

}  // namespace halvoren
