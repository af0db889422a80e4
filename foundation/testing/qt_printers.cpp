#include "foundation/testing/qt_printers.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QTime>
#include <QtCore/QTimeZone>
#include <QtCore/QUrl>

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace {

// A picture or a packet could run to megabytes; its first bytes and its length tell it apart.
constexpr qsizetype kHexShown = 64;

bool printable(const QByteArray& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x20 && u < 0x7f) || c == '\n' || c == '\r' || c == '\t';
  });
}

// "+03:00", "-05:30": the form ISO text gives an offset.
QString offsetText(int seconds) {
  const int minutes = std::abs(seconds) / 60;
  return QString::asprintf("%c%02d:%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

}  // namespace

QT_BEGIN_NAMESPACE

void PrintTo(const QByteArray& value, std::ostream* os) {
  if (printable(value)) {
    *os << "b\"";
    for (char c : value) {
      switch (c) {
        case '\n':
          *os << "\\n";
          break;
        case '\r':
          *os << "\\r";
          break;
        case '\t':
          *os << "\\t";
          break;
        case '"':
          *os << "\\\"";
          break;
        case '\\':
          *os << "\\\\";
          break;
        default:
          *os << c;
      }
    }
    *os << '"';
    return;
  }
  *os << "hex\"" << value.first(std::min(value.size(), kHexShown)).toHex(' ').toStdString();
  if (value.size() > kHexShown) *os << " ...";
  *os << "\" (" << value.size() << " bytes)";
}

void PrintTo(const QStringList& value, std::ostream* os) {
  *os << '[';
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (i) *os << ", ";
    PrintTo(value[i], os);
  }
  *os << ']';
}

void PrintTo(const QDate& value, std::ostream* os) {
  *os << (value.isValid() ? value.toString(Qt::ISODate).toStdString() : "(no date)");
}

void PrintTo(const QTime& value, std::ostream* os) {
  *os << (value.isValid() ? value.toString(Qt::ISODateWithMs).toStdString() : "(no time)");
}

void PrintTo(const QDateTime& value, std::ostream* os) {
  if (!value.isValid()) {
    *os << "(no date-time)";
    return;
  }
  // ISO text gives a zone's and a fixed offset, and "Z" for UTC, but nothing for the local time.
  *os << value.toString(Qt::ISODateWithMs).toStdString();
  switch (value.timeSpec()) {
    case Qt::LocalTime:
      *os << offsetText(value.offsetFromUtc()).toStdString() << " (local)";
      break;
    case Qt::TimeZone:
      *os << " (" << value.timeZone().id().toStdString() << ')';
      break;
    case Qt::UTC:
    case Qt::OffsetFromUTC:
      break;
  }
}

void PrintTo(const QUrl& value, std::ostream* os) { *os << '<' << value.toString().toStdString() << '>'; }

void PrintTo(const QJsonValue& value, std::ostream* os) {
  if (value.isUndefined()) {
    *os << "(undefined)";
    return;
  }
  // A scalar has no document of its own: it is printed as the one element of an array.
  const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  *os << text.sliced(1, text.size() - 2).toStdString();
}

void PrintTo(const QJsonObject& value, std::ostream* os) {
  *os << QJsonDocument(value).toJson(QJsonDocument::Compact).toStdString();
}

void PrintTo(const QJsonArray& value, std::ostream* os) {
  *os << QJsonDocument(value).toJson(QJsonDocument::Compact).toStdString();
}

void PrintTo(const QJsonDocument& value, std::ostream* os) {
  *os << (value.isNull() ? QByteArray("(no document)") : value.toJson(QJsonDocument::Compact)).toStdString();
}

QT_END_NAMESPACE
