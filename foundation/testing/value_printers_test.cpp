// What a failed comparison shows of a record and an enum of the client's: the fields in order, each as
// GoogleTest prints its type, a nested record in braces, an enum by its wire name or number; a type that
// prints itself keeps its own way.
#include "foundation/testing/value_printers.h"

#include <gtest/gtest.h>

#include <QtCore/QList>

#include <optional>
#include <ostream>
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

}  // namespace
}  // namespace halvoren
