// keyAndClass: a widget as the findings of the screens' tables name it, "key (Class)", "(no key) (Class)" when
// it has no key. Tests only.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace halvoren::testing {

inline QString keyAndClass(const QWidget* widget) {
  return QStringLiteral("%1 (%2)").arg(
      widget->objectName().isEmpty() ? QStringLiteral("(no key)") : widget->objectName(),
      QString::fromLatin1(widget->metaObject()->className()));
}

}  // namespace halvoren::testing
