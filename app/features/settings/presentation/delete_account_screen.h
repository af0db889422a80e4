// DeleteAccountScreen: "/settings/delete-account": what deleting the account means, a link to the public page
// about data deletion, and the row that deletes the account after a confirmation. When the server wants the
// account's password, a prompt asks for it ("delete-account-password", "delete-account-password-submit"); a
// refused password keeps the prompt open with "Wrong password, check it and try again". After a deletion the
// session reset signs out and the router leaves the signed-in screens.
//
//   auto* screen = new DeleteAccountScreen(container);
//
// Keys: "delete-account-screen", "delete-account-learn-more", "delete-account-row" (shows a spinner and
// takes no tap while a deletion runs). The page opens through settingsAccountLinksProvider. UI thread only;
// the container outlives the screen.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace halvoren {

class HalvorenFormRow;
class KitLabel;
class Spinner;

class DeleteAccountScreen : public QWidget {
  Q_OBJECT

 public:
  explicit DeleteAccountScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void renderRow();
  void openLearnMore();
  static QCoro::Task<> confirmAndDelete(QPointer<DeleteAccountScreen> self,
                                        foundation::ProviderContainer* container);

  foundation::ConsumerScope scope_;
  HalvorenFormRow* row_ = nullptr;
  KitLabel* rowText_ = nullptr;
  Spinner* rowSpinner_ = nullptr;
};

}  // namespace halvoren
