// LoginCodeDialog: the "Login code" alert — the code in large type, a warning never to share it, "Copy" (puts
// the code on the clipboard and confirms with a toast; the dialog stays) and "Close".
// createLoginCodeLayer is what the root view installs: an invisible layer that shows one dialog per code the
// LoginCodeMirror publishes and clears the mirror when that dialog closes.
//
//   QWidget* layer = createLoginCodeLayer(container, rootView);      // lives as long as the root view
//   co_await showLoginCodeDialog(this, container, event);            // one dialog; completes when closed
//
// Keys: "login-code-dialog", "login-code-value", "login-code-copy", "login-code-close".
// UI thread only. The container must outlive the layer and the dialogs.
#pragma once

#include "app/core/realtime/user_realtime_event.h"
#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class KitLabel;
class KitTextButton;

class LoginCodeDialog : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 320;
  static constexpr int kPadding = 24;

  LoginCodeDialog(QString code, std::function<void()> onCopy, std::function<void()> onClose,
                  QWidget* parent = nullptr);

  int widthFor(int windowWidth) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KitLabel* title_;
  KitLabel* code_;
  KitLabel* hint_;
  KitTextButton* copy_;
  KitTextButton* close_;
};

QCoro::Task<> showLoginCodeDialog(QWidget* context, foundation::ProviderContainer& container,
                                  AuthOtpEvent event);

QWidget* createLoginCodeLayer(foundation::ProviderContainer& container, QWidget* parent);

}  // namespace halvoren
