#include "app/features/settings/presentation/edit_bio_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/features/settings/presentation/profile_screen_parts.h"
#include "app/l10n/settings_profile_strings.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

constexpr int kEditBioMaxLength = 500;

}  // namespace

EditBioScreen::EditBioScreen(foundation::ProviderContainer& container, QWidget* parent)
    : ProfileEditorPage(container, u"edit-bio"_s, u"[EditBio]"_s, 8, parent) {
  topBar()->setTitle(SettingsProfileStrings::of(this).settingsProfileAbout());
  start();
}

void EditBioScreen::buildFields(const api::UserProfileResponse& profile, QWidget* column,
                                QVBoxLayout* layout) {
  const SettingsProfileStrings s = SettingsProfileStrings::of(this);
  QPointer<EditBioScreen> self(this);
  bio_.setText(profile.bio.value_or(QString()));
  auto* field = new HalvorenTextField(s.settingsProfileAbout(), &bio_, column);
  field->setObjectName(u"edit-bio-field"_s);
  field->setMaxLength(kEditBioMaxLength);
  field->setMaxLines(1);
  field->setOnChanged([self](const QString& text) {
    if (self) self->scope_.read(editProfileControllerProvider.notifier())->onBioChanged(text);
  });
  field->setOnSubmitted([self](const QString&) {
    if (self) foundation::spawn(self->submit(), self->area());
  });
  layout->addWidget(field);
  auto* hint = new KitLabel(
      s.settingsProfileAboutHint(), TextStyles::footnote,
      [](const QWidget* w) { return colors(w).textSecondary; }, column);
  hint->setMaxLines(0);
  hint->setContentsMargins(16, 0, 16, 0);
  layout->addWidget(hint);

  scope_.watch(editProfileControllerProvider, [self](const EditProfileState& state) {
    if (!self) return;
    self->state_ = state;
    self->render();
  });
  state_ = scope_.read(editProfileControllerProvider.notifier())->state();
  render();
}

void EditBioScreen::render() {
  if (!formBuilt()) return;
  renderFooter(state_.inlineError, state_.canSave());
}

QCoro::Task<> EditBioScreen::submit() {
  if (!state_.canSave()) co_return;
  auto alive = lifetime_.token();
  auto controller = scope_.read(editProfileControllerProvider.notifier());
  EditProfileMessages messages = editProfileMessages(this);
  const EditProfileSubmitOutcome outcome = co_await controller->submit(std::move(messages));
  if (!alive) co_return;
  if (outcome == EditProfileSubmitOutcome::success || outcome == EditProfileSubmitOutcome::noChange)
    co_await BackNavigation::popOrHome(scope_.container(), this);
}

QCoro::Task<> EditBioScreen::back() {
  auto alive = lifetime_.token();
  if (formBuilt() && state_.isDirty()) {
    const bool discard = co_await askDiscardProfileChanges(this);
    if (!alive || !discard) co_return;
  }
  co_await BackNavigation::popOrHome(scope_.container(), this);
}

}  // namespace halvoren
