#include "app/features/settings/presentation/settings_rows.h"

#include "app/features/settings/presentation/settings_glyphs.h"
#include "app/l10n/settings_shell_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

SettingsRowEntry plainRow(QString key, QString label, char32_t icon, SettingsRowAction action,
                          QString location = {}) {
  SettingsRowEntry row;
  row.key = std::move(key);
  row.label = std::move(label);
  row.icon = icon;
  row.style = SettingsRowStyle::plain;
  row.action = action;
  row.location = std::move(location);
  return row;
}

SettingsRowEntry tileRow(QString key, QString label, char32_t icon, QColor KitPalette::*tile,
                         SettingsRowAction action, QString location = {}) {
  SettingsRowEntry row = plainRow(std::move(key), std::move(label), icon, action, std::move(location));
  row.style = SettingsRowStyle::tile;
  row.tile = tile;
  return row;
}

SettingsRowEntry sectionRow(QString key, QString label, char32_t icon, QColor KitPalette::*tile,
                            SettingsSection section, QString location) {
  SettingsRowEntry row =
      tileRow(std::move(key), std::move(label), icon, tile, SettingsRowAction::section, std::move(location));
  row.section = section;
  return row;
}

}  // namespace

namespace {

// Supporting the workspace (when it has a page for it) and the platform (when contributions are on).
QList<SettingsRowEntry> supportCard(const SettingsListInputs& in, const SettingsShellStrings& s) {
  namespace G = SettingsGlyphs;
  using A = SettingsRowAction;
  using P = KitPalette;
  QList<SettingsRowEntry> support;
  if (in.workspaceName && in.facts.workspaceSupportUrl) {
    support.append(tileRow(u"settings-row-support-workspace"_s,
                           s.settingsRowSupportWorkspace(*in.workspaceName), G::heart, &P::pink,
                           A::supportLink, *in.facts.workspaceSupportUrl));
  }
  if (in.facts.platformContributionEnabled) {
    support.append(tileRow(u"settings-row-support-platform"_s, s.settingsRowSupportPlatform(),
                           G::heartStraight, &P::red, A::supportLink,
                           in.webBaseUrl + u"/support/platform"_s));
  }
  return support;
}

// Security and privacy, notifications, blocked users, storage, subscription, appearance, language, updates.
QList<SettingsRowEntry> securityCard(const SettingsListInputs& in, const SettingsShellStrings& s) {
  namespace G = SettingsGlyphs;
  using A = SettingsRowAction;
  using P = KitPalette;
  QList<SettingsRowEntry> security;
  SettingsRowEntry securityRow = tileRow(u"settings-row-security"_s, s.settingsRowSecurity(), G::key,
                                         &P::gray, A::push, u"/settings/security"_s);
  if (in.facts.passwordProtected) securityRow.value = s.settingsRowSecurityOn();
  security.append(securityRow);
  security.append(sectionRow(u"settings-row-privacy"_s, s.settingsRowPrivacy(), G::lock, &P::blue,
                             SettingsSection::privacy, u"/settings/privacy"_s));
  security.append(tileRow(u"settings-row-process-notifications"_s, s.settingsRowProcessNotifications(),
                          G::bell, &P::red, A::push, u"/settings/process-notifications"_s));
  security.append(sectionRow(u"settings-row-blocked-users"_s, s.settingsRowBlockedUsers(), G::prohibit,
                             &P::orange, SettingsSection::blockedUsers, u"/settings/blocked-users"_s));
  if (!in.storageLabel.isEmpty()) {
    security.append(tileRow(u"settings-row-storage"_s, in.storageLabel, G::database, &P::green, A::push,
                            u"/settings/storage"_s));
  }
  if (!in.guestInWorkspace) {
    security.append(tileRow(u"settings-row-subscription"_s, s.settingsRowSubscription(), G::crown, &P::yellow,
                            A::push, u"/settings/subscription"_s));
  }
  security.append(sectionRow(u"settings-row-appearance"_s, s.settingsRowAppearance(), G::circleHalf,
                             &P::purple, SettingsSection::appearance, u"/settings/appearance"_s));
  SettingsRowEntry language = sectionRow(u"settings-row-language"_s, s.settingsRowLanguage(), G::translate,
                                         &P::green, SettingsSection::language, u"/settings/language"_s);
  language.value = settingsLanguageLabel(in.languageCode);
  security.append(language);
  security.append(tileRow(u"settings-row-updates"_s, s.settingsRowUpdates(), G::arrowsClockwise, &P::mint,
                          A::push, u"/settings/updates"_s));
  return security;
}

}  // namespace

QList<SettingsCardSpec> settingsCards(const SettingsListInputs& in, const SettingsShellStrings& s) {
  namespace G = SettingsGlyphs;
  using A = SettingsRowAction;
  using P = KitPalette;
  QList<QList<SettingsRowEntry>> cards;

  cards.append(
      {plainRow(u"settings-row-profile-photo"_s, s.settingsRowProfilePhoto(), G::camera, A::profilePhoto),
       plainRow(u"settings-row-username"_s, s.settingsRowUsername(), G::at, A::push, u"/settings/username"_s),
       plainRow(u"settings-row-about"_s, s.settingsRowAbout(), G::note, A::push, u"/settings/bio"_s)});

  cards.append({sectionRow(u"settings-row-my-profile"_s, s.settingsRowMyProfile(), G::user, &P::blue,
                           SettingsSection::myProfile, u"/settings/profile"_s),
                tileRow(u"settings-row-family"_s, s.settingsRowFamily(), G::usersThree, &P::orange, A::push,
                        u"/settings/family"_s)});

  SettingsRowEntry spaces =
      tileRow(u"settings-row-spaces"_s, s.settingsRowSpaces(), G::church, &P::indigo, A::spaces);
  spaces.value = in.workspaceName.value_or(QString());
  spaces.flexibleValue = true;
  cards.append({spaces});

  cards.append(supportCard(in, s));

  cards.append({sectionRow(u"settings-row-devices"_s, s.settingsRowDevices(), G::devices, &P::teal,
                           SettingsSection::devices, u"/settings/devices"_s),
                tileRow(u"settings-row-chat-folders"_s, s.settingsRowChatFolders(), G::folder, &P::cyan,
                        A::push, u"/settings/chat-folders"_s)});

  cards.append(securityCard(in, s));

  SettingsRowEntry logout =
      tileRow(u"settings-row-log-out"_s, s.settingsRowLogOut(), G::signOut, &P::red, A::logout);
  logout.style = SettingsRowStyle::logout;
  cards.append({logout});

  cards.append(
      {plainRow(u"settings-row-privacy-policy"_s, s.settingsRowPrivacyPolicy(), G::shieldCheck,
                A::legalDocument, u"privacy"_s),
       plainRow(u"settings-row-terms"_s, s.settingsRowTerms(), G::fileText, A::legalDocument, u"eula"_s),
       plainRow(u"settings-row-support"_s, s.settingsRowSupport(), G::lifebuoy, A::supportPage)});

  cards.append({tileRow(u"settings-row-delete-account"_s, s.settingsRowDeleteAccount(), G::trash, &P::red,
                        A::push, u"/settings/delete-account"_s)});

  QList<SettingsCardSpec> out;
  for (int i = 0; i < cards.size(); ++i) {
    if (!cards[i].isEmpty()) out.append({u"settings-card-"_s + QString::number(i + 1), cards[i]});
  }
  return out;
}

QList<SettingsCardSpec> filterSettingsCards(const QList<SettingsCardSpec>& cards, const QString& query) {
  const QString needle = query.trimmed().toLower();
  if (needle.isEmpty()) return cards;
  QList<SettingsCardSpec> out;
  for (const SettingsCardSpec& card : cards) {
    SettingsCardSpec kept{card.key, {}};
    for (const SettingsRowEntry& row : card.rows) {
      if (row.label.toLower().contains(needle)) kept.rows.append(row);
    }
    if (!kept.rows.isEmpty()) out.append(kept);
  }
  return out;
}

QString settingsLanguageLabel(const QString& languageCode) {
  const QString code = languageCode.toLower();
  if (code.startsWith(u"en"_s)) return u"English"_s;
  if (code.isEmpty() || code.startsWith(u"ru"_s)) return u"Русский"_s;
  return languageCode;
}

QString settingsVersionDisplay(const AppVersion& version, AppEnvironment environment) {
  QString text = version.display();
  if (!environment.isProduction()) text += u" \u00B7 "_s + environment.name();
  return text;
}

}  // namespace halvoren
