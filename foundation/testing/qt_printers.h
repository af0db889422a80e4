// GoogleTest printers for Qt value types, so that a failed expectation shows "Anna", 2027-01-03 or
// <https://a.test/x> instead of "8-byte object <…>". Included into every test by the build (the tests'
// precompiled or forced include); a test includes nothing for them.
//
//   EXPECT_EQ(event.day, QDate(2027, 1, 3));
//   // Which is: 2027-01-04
//
// A date-time prints its ISO text and always its offset (2027-01-03T10:00:00.000+03:00), and its zone's name
// or "local" where it has one: Qt compares date-times by instant, so two that compare equal may still differ
// in how they are kept. Bytes print as text when every byte is printable ASCII, else in hex; a JSON value
// in its compact text. An optional or a list of these prints them through GoogleTest's own printers.
//
// GoogleTest finds a PrintTo by the value's namespace; Qt's classes are in the global one, so these are too.
// Only the classes the tests' precompiled header holds anyway are included; the others are declared, and
// their printers live in qt_printers.cpp. Tests only.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <concepts>
#include <ostream>

QT_BEGIN_NAMESPACE
class QColor;
class QDate;
class QDateTime;
class QJsonArray;
class QJsonDocument;
class QJsonObject;
class QJsonValue;
class QTime;
class QUrl;

inline void PrintTo(const QString& value, std::ostream* os) { *os << '"' << value.toStdString() << '"'; }
void PrintTo(const QByteArray& value, std::ostream* os);
void PrintTo(const QStringList& value, std::ostream* os);
void PrintTo(const QDate& value, std::ostream* os);
void PrintTo(const QTime& value, std::ostream* os);
void PrintTo(const QDateTime& value, std::ostream* os);
void PrintTo(const QUrl& value, std::ostream* os);
void PrintTo(const QJsonValue& value, std::ostream* os);
void PrintTo(const QJsonObject& value, std::ostream* os);
void PrintTo(const QJsonArray& value, std::ostream* os);
void PrintTo(const QJsonDocument& value, std::ostream* os);
// A template, so that test binaries without Qt Gui never instantiate it.
template <std::same_as<QColor> Color>
void PrintTo(const Color& value, std::ostream* os) {
  *os << value.name(Color::HexArgb).toStdString();
}
QT_END_NAMESPACE
