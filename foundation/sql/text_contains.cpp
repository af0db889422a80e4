#include "foundation/sql/text_contains.h"

#include "foundation/sql/sql_connection.h"
#include "foundation/sql/sql_error.h"

#include <sqlite3.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <string>

namespace halvoren::foundation {

namespace {
// Simple (one-to-one) folding keeps the mapping context-free, so both sides fold alike: a final sigma
// folds like any other sigma, which full lower-casing would not do.
std::u32string foldUtf8(const unsigned char* text, int length) {
  std::u32string folded;
  folded.reserve(static_cast<size_t>(length));
  int i = 0;
  while (i < length) {
    UChar32 c = 0;
    U8_NEXT(text, i, length, c);
    if (c < 0) c = 0xFFFD;  // malformed UTF-8 stays a replacement character
    folded.push_back(static_cast<char32_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT)));
  }
  return folded;
}

std::u32string foldUtf16(QStringView text) {
  std::u32string folded;
  folded.reserve(static_cast<size_t>(text.size()));
  const auto* data = reinterpret_cast<const UChar*>(text.utf16());
  const int length = static_cast<int>(text.size());
  int i = 0;
  while (i < length) {
    UChar32 c = 0;
    U16_NEXT(data, i, length, c);
    folded.push_back(static_cast<char32_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT)));
  }
  return folded;
}

bool contains(const std::u32string& haystack, const std::u32string& needle) {
  return needle.empty() ||
         std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

void textContainsFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (argc != 2 || sqlite3_value_type(argv[0]) != SQLITE_TEXT || sqlite3_value_type(argv[1]) != SQLITE_TEXT) {
    sqlite3_result_error(context, "text_contains takes two text arguments", -1);
    return;
  }
  const unsigned char* haystack = sqlite3_value_text(argv[0]);
  const int haystackBytes = sqlite3_value_bytes(argv[0]);
  const unsigned char* needle = sqlite3_value_text(argv[1]);
  const int needleBytes = sqlite3_value_bytes(argv[1]);
  sqlite3_result_int(context,
                     contains(foldUtf8(haystack, haystackBytes), foldUtf8(needle, needleBytes)) ? 1 : 0);
}
}  // namespace

void registerTextContains(SqlConnection& connection) {
  const int rc = sqlite3_create_function_v2(connection.handle(), "text_contains", 2,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                                            &textContainsFunction, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw SqlError(QStringLiteral("Cannot register text_contains (code %1)").arg(rc), rc);
}

bool textContains(QStringView haystack, QStringView needle) {
  return contains(foldUtf16(haystack), foldUtf16(needle));
}

}  // namespace halvoren::foundation
