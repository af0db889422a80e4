#include "app/features/settings/presentation/edit_username_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/profile_fields/username_availability_link.h"
#include "app/core/ui/profile_fields/username_input_filter.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/l10n/settings_profile_strings.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

EditUsernameScreen::EditUsernameScreen(foundation::ProviderContainer& container, QWidget* parent)
    : ProfileEditorPage(container, u"edit-username"_s, u"[EditUsername]"_s, 12, parent) {
  topBar()->setTitle(SettingsProfileStrings::of(this).settingsUsernameTitle());
  start();
}

void EditUsernameScreen::buildFields(const api::UserProfileResponse& profile, QWidget* column,
                                     QVBoxLayout* layout) {
  const SettingsProfileStrings s = SettingsProfileStrings::of(this);
  QPointer<EditUsernameScreen> self(this);
  username_.setText(profile.username);
  auto* intro = new KitLabel(
      s.settingsUsernameIntro(), TextStyles::callout,
      [](const QWidget* w) { return colors(w).textSecondary; }, column);
  intro->setMaxLines(0);
  layout->addWidget(intro);
  field_ = new HalvorenTextField(s.settingsUsernameTitle(), &username_, column);
  field_->setObjectName(u"edit-username-field"_s);
  field_->setKeyboardType(KeyboardKind::text);
  field_->setTextCapitalization(TextCapitalization::none);
  field_->setPrefixText(u"@"_s);
  field_->setInputFormatters({usernameInputFilter});
  field_->setMaxLength(kUsernameMaxLength);
  field_->setMaxLines(1);
  field_->setEnableSuggestions(false);
  field_->setAutocorrect(false);
  field_->setOnChanged([self](const QString& text) {
    if (self) self->scope_.read(editUsernameControllerProvider.notifier())->onUsernameChanged(text);
  });
  field_->setOnSubmitted([self](const QString&) {
    if (self) foundation::spawn(self->submit(), self->area());
  });
  layout->addWidget(field_);
  hint_ = new UsernameAvailabilityLink(column);
  hint_->setObjectName(u"edit-username-hint"_s);
  layout->addWidget(hint_);

  scope_.watch(editUsernameControllerProvider, [self](const EditUsernameState& state) {
    if (!self) return;
    self->state_ = state;
    self->render();
  });
  state_ = scope_.read(editUsernameControllerProvider.notifier())->state();
  render();
}

void EditUsernameScreen::render() {
  if (!formBuilt()) return;
  field_->setStatus(usernameFieldStatus(state_.status));
  hint_->setStatus(state_.status);
  renderFooter(state_.inlineError, state_.canSave());
}

QCoro::Task<> EditUsernameScreen::submit() {
  if (!state_.canSave()) co_return;
  const SettingsProfileStrings s = SettingsProfileStrings::of(this);
  auto alive = lifetime_.token();
  auto controller = scope_.read(editUsernameControllerProvider.notifier());
  EditUsernameMessages messages{.fallback = s.settingsUsernameFailed(),
                                .invalid = s.settingsUsernameInvalid(),
                                .taken = s.settingsUsernameTaken()};
  const EditUsernameSubmitOutcome outcome = co_await controller->submit(std::move(messages));
  if (!alive) co_return;
  if (outcome == EditUsernameSubmitOutcome::success) {
    showAppToast(this, s.settingsUsernameUpdated(), {.kind = FeedbackKind::success});
    co_await BackNavigation::popOrHome(scope_.container(), this);
  } else if (outcome == EditUsernameSubmitOutcome::noChange) {
    co_await BackNavigation::popOrHome(scope_.container(), this);
  }
}

}  // namespace halvoren
