// The wording of kit controls that carry their own texts: English, or Russian when the widget's locale is
// Russian. Every window carries the language of the current localization (ScreenLanguage,
// app/core/language); widgets inherit it from their parents.
//
//   const QString label = kitText(this, u"Expand list"_s, u"Развернуть список"_s);
//
// UI thread only.
#pragma once

#include <QtCore/QString>

class QWidget;

namespace halvoren {

bool isRussianUi(const QWidget* widget);
QString kitText(const QWidget* widget, const QString& english, const QString& russian);

}  // namespace halvoren
