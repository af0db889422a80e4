// The kit's side of a Country (app/core/utils/country.h): its name in the language of the widget that shows
// it.
//
//   label->setText(localizedName(country, this));   // "Россия" in a Russian UI, "Russia" otherwise
//
// UI thread only.
#pragma once

#include "app/core/utils/country.h"

#include <QtCore/QString>

class QWidget;

namespace halvoren {

// localizedName(country, russian) with the widget's language.
QString localizedName(const Country& country, const QWidget* widget);

}  // namespace halvoren
