// GoogleTest printers for Qt value types, so that a failed expectation shows "Anna" instead of bytes.
// Included into every test binary by the build (precompiled or forced include).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <concepts>
#include <ostream>

QT_BEGIN_NAMESPACE
class QColor;

inline void PrintTo(const QString& value, std::ostream* os) { *os << '"' << value.toStdString() << '"'; }
inline void PrintTo(const QByteArray& value, std::ostream* os) { *os << "b\"" << value.toStdString() << '"'; }
inline void PrintTo(const QStringList& value, std::ostream* os) {
  *os << '[';
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (i) *os << ", ";
    PrintTo(value[i], os);
  }
  *os << ']';
}
// A template, so that test binaries without Qt Gui never instantiate it.
template <std::same_as<QColor> Color>
void PrintTo(const Color& value, std::ostream* os) {
  *os << value.name(Color::HexArgb).toStdString();
}
QT_END_NAMESPACE
