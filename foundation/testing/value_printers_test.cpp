// What a failed comparison shows of the client's values: a record's fields in order, each as GoogleTest
// prints its type, a nested record in braces, an enum by its wire name or number, a Qt value as its text; a
// type that prints itself keeps its own way.
//
// This file includes no printer: every test gets them from the build, as these cases do.
#include "foundation/ports/desktop_notifications.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QTime>
#include <QtCore/QTimeZone>
#include <QtCore/QUrl>

#include <optional>
#include <ostream>
#include <string>
#include <variant>

// In the client's namespace, as its records are (GoogleTest finds the printers by the value's namespace).
namespace halvoren {

using namespace Qt::StringLiterals;

enum class PrintedKind { open, closed };
QString toWire(PrintedKind kind) { return kind == PrintedKind::open ? u"OPEN"_s : u"CLOSED"_s; }
enum class PrintedPlain { first, second };

struct PrintedInner {
  int count = 0;
  QString label;
  bool operator==(const PrintedInner&) const = default;
};

struct PrintedRecord {
  qint64 id = 0;
  std::optional<qint64> parentId;
  std::optional<QString> title;
  QString text;
  QList<int> numbers;
  PrintedInner inner;
  PrintedKind kind = PrintedKind::open;
  PrintedPlain plain = PrintedPlain::first;
  std::variant<int, QString> either;
  QDate day;
  bool operator==(const PrintedRecord&) const = default;
};

struct PrintsItselfRecord {
  int value = 0;
  bool operator==(const PrintsItselfRecord&) const = default;
};
std::ostream& operator<<(std::ostream& os, const PrintsItselfRecord& r) { return os << "own:" << r.value; }

struct DatedRecord {
  QDate day;
  std::optional<QDateTime> at;
  QUrl link;
  bool operator==(const DatedRecord&) const = default;
};

// QStringList's constructor from anything that converts to a text once broke the count of fields.
struct TextsRecord {
  QStringList tags;
  std::optional<QStringList> more;
  int count = 0;
  bool operator==(const TextsRecord&) const = default;
};

namespace {

TEST(ValuePrintersTest, ARecordPrintsItsFieldsAndAnEnumItsWireName) {
  const PrintedRecord record{.id = 3,
                             .parentId = 4,
                             .title = std::nullopt,
                             .text = u"Choir practice"_s,
                             .numbers = {1, 2},
                             .inner = {5, u"in"_s},
                             .kind = PrintedKind::closed,
                             .plain = PrintedPlain::second,
                             .either = u"v"_s,
                             .day = QDate(2027, 1, 3)};
  EXPECT_EQ(::testing::PrintToString(record),
            "PrintedRecord{3, (4), (nullopt), \"Choir practice\", { 1, 2 }, PrintedInner{5, \"in\"}, "
            "\"CLOSED\" (1), PrintedPlain(1), ('QString(index = 1)' with value \"v\"), 2027-01-03}");
  EXPECT_EQ(::testing::PrintToString(PrintedKind::open), "\"OPEN\" (0)");
  EXPECT_EQ(::testing::PrintToString(PrintsItselfRecord{7}), "own:7") << "a type's own printing is kept";
}

// Each value as a failed comparison shows it, compared on its own or inside a record.
TEST(ValuePrintersTest, QtValuesAndTheRecordsHoldingThemPrintAsText) {
  const QDate day(2027, 1, 3);
  const QDateTime withOffset(day, QTime(10, 0), Qt::OffsetFromUTC, -(5 * 3600 + 30 * 60));
  const struct {
    const char* what;
    std::string printed;
    std::string expected;
  } rows[] = {
      {"a date", ::testing::PrintToString(day), "2027-01-03"},
      {"no date", ::testing::PrintToString(QDate()), "(no date)"},
      {"a time", ::testing::PrintToString(QTime(9, 5, 7, 12)), "09:05:07.012"},
      {"a date-time with an offset", ::testing::PrintToString(withOffset), "2027-01-03T10:00:00.000-05:30"},
      {"a date-time in UTC", ::testing::PrintToString(QDateTime(day, QTime(10, 0), Qt::UTC)),
       "2027-01-03T10:00:00.000Z"},
      {"a date-time in a zone",
       ::testing::PrintToString(QDateTime(day, QTime(10, 0), QTimeZone(QByteArrayLiteral("Europe/Moscow")))),
       "2027-01-03T10:00:00.000+03:00 (Europe/Moscow)"},
      {"an optional date", ::testing::PrintToString(std::optional<QDate>(day)), "(2027-01-03)"},
      {"no optional date", ::testing::PrintToString(std::optional<QDate>()), "(nullopt)"},
      {"a link", ::testing::PrintToString(QUrl(u"https://a.test/x?y=1"_s)), "<https://a.test/x?y=1>"},
      {"printable bytes", ::testing::PrintToString(QByteArray("say \"hi\"\n")), "b\"say \\\"hi\\\"\\n\""},
      {"binary bytes", ::testing::PrintToString(QByteArray("\x89PNG\0", 5)),
       "hex\"89 50 4e 47 00\" (5 bytes)"},
      {"long binary bytes: the first 64 and the length",
       ::testing::PrintToString(QByteArray(64, '\x01') + QByteArray(36, '\x02')),
       "hex\"" + QByteArray(64, '\x01').toHex(' ').toStdString() + " ...\" (100 bytes)"},
      {"texts", ::testing::PrintToString(QStringList{u"a"_s, u"b"_s}), "[\"a\", \"b\"]"},
      {"a JSON object",
       ::testing::PrintToString(QJsonObject{{u"a"_s, 1}, {u"b"_s, QJsonArray{true, u"x"_s}}}),
       "{\"a\":1,\"b\":[true,\"x\"]}"},
      {"a JSON text", ::testing::PrintToString(QJsonValue(u"x"_s)), "\"x\""},
      {"a record holding dates and a link",
       ::testing::PrintToString(DatedRecord{day, withOffset, QUrl(u"https://a.test"_s)}),
       "DatedRecord{2027-01-03, (2027-01-03T10:00:00.000-05:30), <https://a.test>}"},
      {"a record with lists of texts",
       ::testing::PrintToString(TextsRecord{{u"a"_s}, QStringList{u"b"_s, u"c"_s}, 2}),
       "TextsRecord{[\"a\"], ([\"b\", \"c\"]), 2}"},
      {"a record of a module whose tests share no printing header",
       ::testing::PrintToString(
           foundation::DesktopNotification{.id = 41, .title = u"Ann"_s, .groupKey = u"g"_s}),
       "DesktopNotification{41, \"Ann\", \"\", \"\", \"\", false, (\"g\"), (nullopt)}"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.printed, row.expected) << row.what;
  }
}

TEST(ValuePrintersTest, AFailedComparisonNamesTheValuesItCompared) {
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QDate(2027, 1, 3), QDate(2027, 1, 4)), "Which is: 2027-01-04");
  EXPECT_NONFATAL_FAILURE(
      EXPECT_EQ((foundation::DesktopNotification{.id = 41}), (foundation::DesktopNotification{.id = 42})),
      "Which is: DesktopNotification{42, ");
}

}  // namespace
}  // namespace halvoren
