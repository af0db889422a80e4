#include "app/core/theme/kit_text.h"

#include <QtCore/QLocale>
#include <QtWidgets/QWidget>

namespace halvoren {

bool isRussianUi(const QWidget* widget) {
  const QLocale locale = widget ? widget->locale() : QLocale();
  return locale.language() == QLocale::Russian;
}

QString kitText(const QWidget* widget, const QString& english, const QString& russian) {
  return isRussianUi(widget) ? russian : english;
}

}  // namespace halvoren
