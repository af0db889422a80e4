#include "foundation/json/json.h"

#include "foundation/json/json_limits.h"

namespace halvoren::foundation {

namespace {

// Refuses text nested deeper than kMaxJsonDepth before the parser builds anything, and text holding a NUL
// byte: the parser takes a NUL for the end of the input, so "123" followed by a NUL and anything at all would
// read as 123. No JSON text holds one (inside a string it must be escaped). Brackets inside strings do not
// count; text that is no JSON at all is left for the parser to report.
void checkDepthAndNul(QByteArrayView bytes) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : bytes) {
    if (c == '\0') throw JsonParseError(QStringLiteral("JSON text holds a NUL byte"));
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth)
        throw JsonParseError(QStringLiteral("JSON nested deeper than %1 levels").arg(kMaxJsonDepth));
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}

}  // namespace

Json parseJson(QByteArrayView bytes) {
  checkDepthAndNul(bytes);
  try {
    return Json::parse(bytes.begin(), bytes.end());
  } catch (const Json::exception& e) {  // parse_error, and out_of_range for a number beyond a double
    throw JsonParseError(QString::fromUtf8(e.what()));
  }
}

QByteArray dumpJson(const Json& value) {
  // Replace invalid UTF-8 instead of throwing: text from the server is passed on as it came.
  const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace halvoren::foundation
