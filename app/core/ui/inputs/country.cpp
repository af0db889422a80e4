#include "app/core/ui/inputs/country.h"

#include "app/core/theme/ui_language.h"

namespace halvoren {

QString localizedName(const Country& country, const QWidget* widget) {
  return localizedName(country, isRussianUi(widget));
}

}  // namespace halvoren
