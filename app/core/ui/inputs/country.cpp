#include "app/core/ui/inputs/country.h"

#include "app/core/theme/kit_text.h"

namespace halvoren {

QString localizedName(const Country& country, const QWidget* widget) {
  return localizedName(country, isRussianUi(widget));
}

}  // namespace halvoren
