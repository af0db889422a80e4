// Whether a widget shows the client in Russian, for what the kit chooses by language other than a text
// (the names of countries come from a table of both). Texts are read from the catalogue
// (<Topic>Strings::of(widget), the kit's own in app/l10n/strings/kit.toml). Every window carries the
// language of the current localization (ScreenLanguage, app/core/language); widgets inherit it from their
// parents.
//
//   const QList<Country> matches = matchingCountries(query, isRussianUi(this));
//
// UI thread only.
#pragma once

class QWidget;

namespace halvoren {

bool isRussianUi(const QWidget* widget);

}  // namespace halvoren
