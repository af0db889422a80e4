// The rows of the settings list as values: which cards and rows the list shows for the facts it has, what
// each row opens, and the search that keeps only the rows whose label contains the query. The list screen
// turns each SettingsRowEntry into a form row; tests read the table without building a widget.
//
//   const QList<SettingsCardSpec> cards = filterSettingsCards(settingsCards(inputs, strings), u"privacy"_s);
//   // card 6 with "Privacy", card 8 with "Privacy Policy"
//
// Values and pure functions; any thread.
#pragma once

#include "app/core/config/app_environment.h"
#include "app/core/config/app_version.h"
#include "app/core/theme/kit_palette.h"
#include "app/features/settings/application/settings_screen_facts.h"
#include "app/features/settings/domain/settings_section.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class SettingsShellStrings;

// What tapping a row does.
enum class SettingsRowAction {
  push,           // adaptive push of `location`
  section,        // the section `section` (in the pane) or a plain push of `location`
  profilePhoto,   // the photo change of the profile rows
  spaces,         // the workspace switcher sheet
  supportLink,    // a support link from the server or the platform's page: `location`
  logout,         // confirm, then sign out
  legalDocument,  // the legal document named `location`
  supportPage,    // the product's support page
};

enum class SettingsRowStyle { plain, tile, logout };

struct SettingsRowEntry {
  // "settings-row-" + a hyphenated name.
  QString key;
  // The title, and the only text that search looks at.
  QString label;
  char32_t icon = 0;
  QColor KitPalette::*tile = &KitPalette::blue;
  SettingsRowStyle style = SettingsRowStyle::tile;
  QString value;
  bool flexibleValue = false;
  SettingsRowAction action = SettingsRowAction::push;
  QString location;
  std::optional<SettingsSection> section;

  bool operator==(const SettingsRowEntry&) const = default;
};

struct SettingsCardSpec {
  // "settings-card-1" … "settings-card-9": the card's place in the full list, also when others are gone.
  QString key;
  QList<SettingsRowEntry> rows;

  bool operator==(const SettingsCardSpec&) const = default;
};

struct SettingsListInputs {
  // The active workspace's name, none without an active workspace.
  std::optional<QString> workspaceName;
  bool guestInWorkspace = false;
  SettingsListFacts facts;
  // The product's web origin ("https://halvoren.app"), for the platform's support page.
  QString webBaseUrl;
  // The interface language code in effect, for the Language row's value.
  QString languageCode;
  // The label of the "Data and storage" row (the storage feature's text); no row without one.
  QString storageLabel;
};

// Every card in order with the rows its conditions leave; a card without rows is left out.
QList<SettingsCardSpec> settingsCards(const SettingsListInputs& inputs, const SettingsShellStrings& texts);

// The rows whose label contains the query (case ignored; the query trimmed, blanks are no search), cards
// left without a row dropped.
QList<SettingsCardSpec> filterSettingsCards(const QList<SettingsCardSpec>& cards, const QString& query);

// "English" for a code starting "en", "Русский" for "ru…" or an empty code, else the code as given.
QString settingsLanguageLabel(const QString& languageCode);

// "3.4.9 (349) · beta": the version as shown, and outside prod the environment's name.
QString settingsVersionDisplay(const AppVersion& version, AppEnvironment environment);

}  // namespace halvoren
