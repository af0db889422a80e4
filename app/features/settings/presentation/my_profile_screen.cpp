#include "app/features/settings/presentation/my_profile_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_info_row.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/top_bar_text_pill.h"
#include "app/features/home/application/current_user_profile.h"
#include "app/features/settings/application/user_privacy_controller.h"
#include "app/features/settings/presentation/profile_screen_parts.h"
#include "app/features/settings/presentation/settings_section_back.h"
#include "app/l10n/settings_profile_strings.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

const QString kMyProfileArea = u"[MyProfile]"_s;
constexpr int kMyProfileAvatarSize = 104;
constexpr int kMyProfileAvatarThumb = 512;

}  // namespace

QString myProfileDisplayName(const api::UserProfileResponse& profile) {
  const QString last = profile.lastName.value_or(QString()).trimmed();
  return last.isEmpty() ? profile.firstName : profile.firstName + u' ' + last;
}

QString myProfileHeadlineName(const api::UserProfileResponse& profile, bool showMiddleName) {
  const QString middle = profile.middleName.value_or(QString()).trimmed();
  if (!showMiddleName || middle.isEmpty()) return myProfileDisplayName(profile);
  const QString last = profile.lastName.value_or(QString()).trimmed();
  QString name = profile.firstName + u' ' + middle;
  if (!last.isEmpty()) name += u' ' + last;
  return name;
}

MyProfileScreen::MyProfileScreen(foundation::ProviderContainer& container, std::function<void()> onClose,
                                 QWidget* parent)
    : QWidget(parent), scope_(container, this), onClose_(std::move(onClose)) {
  setObjectName(u"my-profile-screen"_s);
  QPointer<MyProfileScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setOnBack(settingsSectionBack(this, scope_.container(), onClose_, kMyProfileArea));
  auto* edit = new TopBarTextPill(SettingsProfileStrings::of(this).settingsProfileEdit());
  edit->setObjectName(u"my-profile-edit"_s);
  edit->setOnTap([self] {
    if (self)
      foundation::spawn(adaptivePush(self->scope_.container(), self, u"/settings/edit"_s), kMyProfileArea);
  });
  topBar_->setTrailing(edit);
  body_ = new RebuiltScrollPage({.maxWidth = 560, .margins = {16, 16, 16, 24}, .spacing = 0}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body_, 1);
  scope_.watch(currentUserProfileProvider, [self](const auto&) {
    if (self) self->render();
  });
  scope_.watch(userPrivacyControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
  render();
}

void MyProfileScreen::render() {
  const foundation::AsyncValue<api::UserProfileResponse> value = scope_.read(currentUserProfileProvider);
  const std::optional<api::UserProfileResponse> profile =
      value.valueOrNull() ? std::optional(*value.valueOrNull()) : std::nullopt;
  const int state = profile ? 2 : (value.hasError() && !value.isLoading() ? 1 : 0);
  if (state == shownState_ && profile == shown_) return;
  shownState_ = state;
  shown_ = profile;
  const ScrollPage page = body_->begin(!profile);
  QVBoxLayout* column = page.layout;
  if (state == 1) {
    column->addWidget(makeProfileUnderConstruction(page.column));
  } else if (state == 0) {
    column->addWidget(makeProfileLoading(page.column), 0, Qt::AlignHCenter);
  } else {
    addProfileHead(page, *profile);
    addProfileRows(page, *profile);
  }
  column->addStretch(1);
  body_->end();
}

// The avatar (it opens the viewer when there is a photo), the name and the bio.
void MyProfileScreen::addProfileHead(const ScrollPage& page, const api::UserProfileResponse& profile) {
  QVBoxLayout* column = page.layout;
  const QString display = myProfileDisplayName(profile);
  const QString avatarUrl = profile.avatarUrl.value_or(QString()).trimmed();
  auto* avatar =
      new HalvorenAvatar(display, qint64(qHash(profile.username)), kMyProfileAvatarSize, page.column);
  avatar->setObjectName(u"my-profile-avatar"_s);
  avatar->setInitials(profileInitials(profile.firstName, profile.lastName.value_or(QString())));
  avatar->setThumbSize(kMyProfileAvatarThumb);
  avatar->setAvatarUrl(avatarUrl.isEmpty() ? std::nullopt : std::optional(avatarUrl));
  avatar->setOpensViewer(!avatarUrl.isEmpty());
  column->addWidget(avatar, 0, Qt::AlignHCenter);
  column->addSpacing(12);
  // The privacy settings' middle-name choice counts as "shown" until they are loaded.
  const foundation::AsyncValue<api::UserPrivacyResponse> privacy = scope_.read(userPrivacyControllerProvider);
  const bool showMiddleName = !privacy.valueOrNull() || privacy.valueOrNull()->middleNameVisible;
  auto* name = new KitLabel(
      myProfileHeadlineName(profile, showMiddleName), TextStyles::title,
      [](const QWidget* w) { return colors(w).textPrimary; }, page.column);
  name->setObjectName(u"my-profile-name"_s);
  name->setAlignment(Qt::AlignHCenter);
  name->setMaxLines(2);
  column->addWidget(name);
  const QString bio = profile.bio.value_or(QString()).trimmed();
  if (!bio.isEmpty()) {
    column->addSpacing(6);
    auto* about = new KitLabel(
        bio, TextStyles::callout, [](const QWidget* w) { return colors(w).textSecondary; }, page.column);
    about->setObjectName(u"my-profile-bio"_s);
    about->setAlignment(Qt::AlignHCenter);
    about->setMaxLines(3);
    column->addWidget(about);
  }
  column->addSpacing(20);
}

// Phone and username (a tap copies either), and the birthday when there is one.
void MyProfileScreen::addProfileRows(const ScrollPage& page, const api::UserProfileResponse& profile) {
  const SettingsProfileStrings s = SettingsProfileStrings::of(this);
  QVBoxLayout* column = page.layout;
  QPointer<MyProfileScreen> self(this);
  const auto accent = [](const QWidget* w) { return colors(w).accent; };
  QList<QWidget*> rows;
  auto* phone = new HalvorenInfoRow(s.settingsProfilePhoneLabel(), profile.phone);
  phone->setObjectName(u"my-profile-phone"_s);
  phone->setValueColor(accent(this));
  phone->setValueMaxLines(1);
  phone->setOnTap([self, text = profile.phone] {
    if (self) self->copy(text);
  });
  rows.append(phone);
  const QString handle = u"@"_s + profile.username;
  auto* username = new HalvorenInfoRow(s.settingsProfileUsernameLabel(), handle);
  username->setObjectName(u"my-profile-username"_s);
  username->setValueColor(accent(this));
  username->setValueMaxLines(1);
  username->setOnTap([self, handle] {
    if (self) self->copy(handle);
  });
  auto* copyButton = new AuthTopBarIconButton(Icons::copy, s.settingsProfileCopy());
  copyButton->setObjectName(u"my-profile-username-copy"_s);
  copyButton->setToolTip(s.settingsProfileCopy());
  copyButton->setOnTap([self, handle] {
    if (self) self->copy(handle);
  });
  username->setTrailing(copyButton);
  rows.append(username);
  if (profile.birthDate) {
    auto* birthday = new HalvorenInfoRow(s.settingsProfileBirthdayLabel(),
                                         profileBirthDateText(profile.birthDate->date(), this));
    birthday->setObjectName(u"my-profile-birthday"_s);
    birthday->setValueMaxLines(1);
    rows.append(birthday);
  }
  column->addWidget(new HalvorenFormCard(rows, page.column));
}

void MyProfileScreen::copy(const QString& text) {
  auto clipboard = scope_.read(clipboardProvider);
  foundation::spawn(clipboard->writeText(text), kMyProfileArea);
  showAppToast(this, SettingsProfileStrings::of(this).settingsProfileCopied(),
               {.kind = FeedbackKind::success});
}

}  // namespace halvoren
