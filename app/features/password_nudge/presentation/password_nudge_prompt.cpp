#include "app/features/password_nudge/presentation/password_nudge_prompt.h"

#include "app/features/password_nudge/application/password_nudge_controller.h"
#include "app/features/password_nudge/presentation/password_nudge_sheet.h"
#include "app/features/settings/domain/password_wizard_mode.h"

namespace halvoren {

namespace {

class ControllerNudgePrompt final : public PasswordNudgePrompt {
 public:
  explicit ControllerNudgePrompt(foundation::ProviderContainer& container) : container_(&container) {}

  QCoro::Task<bool> registerSessionAndCheck() override {
    auto nudge = container_->read(passwordNudgeControllerProvider);
    co_return co_await nudge->registerSessionAndCheck();
  }
  QCoro::Task<bool> showSheet(QWidget* context) override {
    const std::optional<bool> answer = co_await showPasswordNudgeSheet(context);
    co_return answer.value_or(false);
  }
  QCoro::Task<> markDone() override {
    auto nudge = container_->read(passwordNudgeControllerProvider);
    co_await nudge->markDone();
  }
  QCoro::Task<> markPriorityAfterCodeLogin() override {
    auto nudge = container_->read(passwordNudgeControllerProvider);
    co_await nudge->markPriorityAfterCodeLogin();
  }
  std::any passwordCreationExtra() const override { return PasswordWizardMode::create; }

 private:
  foundation::ProviderContainer* container_;
};

}  // namespace

std::shared_ptr<PasswordNudgePrompt> makePasswordNudgePrompt(foundation::ProviderContainer& container) {
  return std::make_shared<ControllerNudgePrompt>(container);
}

}  // namespace halvoren
