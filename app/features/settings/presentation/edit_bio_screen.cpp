#include "app/features/settings/presentation/edit_bio_screen.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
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
    : ProfileFieldsPage(container, u"edit-bio"_s, u"[EditBio]"_s, 8, parent) {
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
    if (self) self->controller()->onBioChanged(text);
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

  followController();
}

void EditBioScreen::render() { renderFooter(state().inlineError, state().canSave()); }

}  // namespace halvoren
