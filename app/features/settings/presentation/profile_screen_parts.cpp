#include "app/features/settings/presentation/profile_screen_parts.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/utils/initials.h"
#include "app/l10n/locale_resolution.h"
#include "app/l10n/settings_profile_strings.h"
#include "app/l10n/skeleton_date_format.h"

#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

using namespace Qt::StringLiterals;

namespace halvoren {

QWidget* makeProfileLoading(QWidget* parent) {
  auto* spinner = new Spinner(parent);
  spinner->setObjectName(u"settings-profile-loading"_s);
  spinner->setFixedSize(28, 28);
  return spinner;
}

KitLabel* makeProfileUnderConstruction(QWidget* parent) {
  auto* text = new KitLabel(
      SettingsProfileStrings::of(parent).settingsProfileUnderConstruction(), TextStyles::body,
      [](const QWidget* w) { return colors(w).textPrimary; }, parent);
  text->setObjectName(u"settings-profile-error"_s);
  text->setMaxLines(0);
  text->setAlignment(Qt::AlignHCenter);
  return text;
}

QWidget* makeProfilePendingPage(const foundation::AsyncValue<api::UserProfileResponse>& profile,
                                QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* column = new QVBoxLayout(page);
  column->addStretch(1);
  if (profile.hasError() && !profile.isLoading())
    column->addWidget(makeProfileUnderConstruction(page));
  else
    column->addWidget(makeProfileLoading(page), 0, Qt::AlignHCenter);
  column->addStretch(1);
  return page;
}

QCoro::Task<bool> askDiscardProfileChanges(QWidget* context) {
  const SettingsProfileStrings s = SettingsProfileStrings::of(context);
  // Captured by reference: this frame outlives the dialog's answer.
  bool discard = false;
  HalvorenDialogOptions options{.onPrimary =
                                    [&discard](QWidget* dialog) {
                                      discard = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.settingsProfileKeepEditing(),
                                .primaryKey = u"settings-profile-discard"_s};
  co_await showHalvorenDialog(context, Icons::warning, s.settingsProfileDiscardTitle(),
                              s.settingsProfileDiscardMessage(), s.settingsProfileDiscard(),
                              std::move(options));
  co_return discard;
}

EditProfileMessages editProfileMessages(const QWidget* context) {
  const SettingsProfileStrings s = SettingsProfileStrings::of(context);
  return {s.settingsProfilePhotoFailed(), s.settingsProfileTooYoung(), s.settingsProfileSaveFailed(),
          s.settingsProfilePhotoTooLarge()};
}

std::optional<QString> avatarRefusalText(EditAvatarRefusal refusal, const QWidget* context) {
  const SettingsProfileStrings s = SettingsProfileStrings::of(context);
  switch (refusal) {
    case EditAvatarRefusal::none:
      return std::nullopt;
    case EditAvatarRefusal::tooLarge:
      return s.settingsProfilePhotoTooLarge();
    case EditAvatarRefusal::notAPicture:
      return s.settingsProfilePhotoNotAPicture();
  }
  return std::nullopt;
}

QString profileBirthDateText(const QDate& date, const QWidget* context) {
  const QString language = languageCodeOf(context ? context->locale().name() : QLocale().name());
  return SkeletonDateFormat(u"yMMMMd"_s, language).format(date);
}

QString profileInitials(const QString& firstName, const QString& lastName) {
  return halvorenFirstLetter(firstName).value_or(QString()) +
         halvorenFirstLetter(lastName).value_or(QString());
}

}  // namespace halvoren
