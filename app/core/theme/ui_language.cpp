#include "app/core/theme/ui_language.h"

#include <QtCore/QLocale>
#include <QtWidgets/QWidget>

namespace halvoren {

bool isRussianUi(const QWidget* widget) {
  const QLocale locale = widget ? widget->locale() : QLocale();
  return locale.language() == QLocale::Russian;
}

}  // namespace halvoren
