#include "foundation/json/json.h"

namespace halvoren::foundation {

Json parseJson(QByteArrayView bytes) {
  try {
    return Json::parse(bytes.begin(), bytes.end());
  } catch (const Json::parse_error& e) {
    throw JsonParseError(QString::fromUtf8(e.what()));
  }
}

QByteArray dumpJson(const Json& value) {
  // Replace invalid UTF-8 instead of throwing: text from the server is passed on as it came.
  const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace halvoren::foundation
