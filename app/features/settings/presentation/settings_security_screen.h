// SettingsSecurityScreen: "/settings/security", the page of the cloud password. Without a password it
// introduces one and offers to create it; with one it offers to change or delete it, and to cancel a password
// reset that somebody else asked for (after which it recommends a change). Each wizard it opens refreshes the
// status when it closes, so the page follows what the wizard did.
//
//   auto* screen = new SettingsSecurityScreen(container);
//
// Keys: "settings-security-screen", "settings-security-loading", "settings-security-error",
// "settings-security-retry", "settings-security-intro", "settings-security-create", "settings-security-manage",
// "settings-security-change", "settings-security-delete", "settings-security-not-me". UI thread only; the
// container outlives the screen; a dialog answer or reply after it has gone changes nothing.
#pragma once

#include "app/features/settings/application/password_security_controller.h"
#include "app/features/settings/domain/password_wizard_mode.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

class QStackedWidget;

namespace halvoren {

class AuthTopBar;
class KitLabel;
class HalvorenFormRow;
class KitTextButton;
class PrimaryButton;
class Spinner;

class SettingsSecurityScreen : public QWidget {
  Q_OBJECT

 public:
  static inline const QString kWizardPath = QStringLiteral("/settings/security/password");

  explicit SettingsSecurityScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~SettingsSecurityScreen() override;

  // The page shown: "loading", "error", "intro" or "manage".
  QString pageName() const;

  QCoro::Task<> openWizard(PasswordWizardMode mode);
  QCoro::Task<> cancelReset();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* buildLoading();
  QWidget* buildError();
  QWidget* buildIntro();
  QWidget* buildManage();
  void render(const foundation::AsyncValue<PasswordStatus>& status);
  void renderTexts();
  QCoro::Task<> recommendChange();
  void refresh();

  foundation::ConsumerScope scope_;
  AuthTopBar* topBar_;
  QStackedWidget* pages_;
  QWidget* loading_;
  Spinner* spinner_;
  QWidget* error_;
  QWidget* intro_;
  QWidget* manage_;
  // Texts, set again when the language changes.
  KitLabel* errorText_;
  PrimaryButton* retry_;
  KitLabel* introTitle_;
  KitLabel* introText_;
  QList<KitLabel*> bullets_;
  PrimaryButton* create_;
  KitLabel* manageTitle_;
  KitLabel* manageText_;
  HalvorenFormRow* change_;
  KitLabel* deleteTitle_;
  HalvorenFormRow* delete_;
  KitTextButton* notMe_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
