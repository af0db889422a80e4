// The person behind a scanned or opened profile link: ScannedUserCard (avatar, name, handle, "Add to
// contacts", a never-enabled "Message" and the note why), the scanner's sheet showScannedUserSheet, and the
// linked profile screen at "/u/:username" (DeepLinkProfileScreen).
//
//   std::optional<AddScannedContactResult> r = co_await showScannedUserSheet(this, container, username);
//   auto* screen = new DeepLinkProfileScreen(container, u"maria"_s);
//
// The sheet closes with the first result other than `failed` (after `failed` it stays, with the error
// toast); dismissed, it gives none. A missing profile offers no retry; any other failure does. Signed out,
// the linked profile offers "Sign in to add" and comes back to "/u/<handle>" after signing in. Keys:
// "scanned-user-add", "scanned-user-message", "scanned-user-retry", "scanned-user-close",
// "scanned-user-sign-in", "scanned-user-error". UI thread only.
#pragma once

#include "app/features/contacts/application/add_scanned_contact.h"
#include "app/features/contacts/domain/scanned_user.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QStackedWidget;

namespace halvoren {

class ScannedUserCard : public QWidget {
  Q_OBJECT

 public:
  ScannedUserCard(foundation::ProviderContainer& container, PublicUserProfile user,
                  std::function<void(AddScannedContactResult)> onResult, QWidget* parent = nullptr);

 private:
  void render();
  static QCoro::Task<> runAdd(QPointer<ScannedUserCard> self, foundation::ProviderContainer* container,
                              PublicUserProfile user);

  foundation::ConsumerScope scope_;
  PublicUserProfile user_;
  std::function<void(AddScannedContactResult)> onResult_;
  QWidget* addTile_ = nullptr;
};

// The container is the caller's: the sheet reads the profile and adds through it.
QCoro::Task<std::optional<AddScannedContactResult>> showScannedUserSheet(
    QWidget* context, foundation::ProviderContainer& container, QString username);

class DeepLinkProfileScreen : public QWidget {
  Q_OBJECT

 public:
  DeepLinkProfileScreen(foundation::ProviderContainer& container, QString username,
                        QWidget* parent = nullptr);

 private:
  void render();

  foundation::ConsumerScope scope_;
  QString username_;
  QStackedWidget* body_ = nullptr;
};

}  // namespace halvoren
