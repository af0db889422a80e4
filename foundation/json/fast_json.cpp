#include "foundation/json/fast_json.h"

#include "foundation/json/json_limits.h"

#include <simdjson.h>

#include <cstring>

namespace halvoren::foundation {

namespace {

// A \u escape of a UTF-16 surrogate: parseJson refuses a lone one where simdjson may not, so text that holds
// any is left to parseJson (real replies send characters as UTF-8, not escaped). Each backslash is taken with
// the character after it, so an escaped backslash followed by "ud" is no escape.
bool mayHoldSurrogateEscape(QByteArrayView bytes) {
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  while (p < end) {
    const void* found = std::memchr(p, '\\', size_t(end - p));
    if (!found) return false;
    p = static_cast<const char*>(found);
    if (end - p >= 3 && p[1] == 'u' && (p[2] == 'd' || p[2] == 'D')) return true;
    p += 2;
  }
  return false;
}

}  // namespace

bool parseFastJson(QByteArrayView bytes,
                   const std::function<void(const simdjson::dom::element& root)>& read) {
  // An empty text may have no buffer at all, and simdjson must never be handed a null pointer.
  if (bytes.isEmpty() || mayHoldSurrogateEscape(bytes)) return false;
  simdjson::dom::parser parser;
  if (parser.allocate(size_t(bytes.size()), size_t(kMaxJsonDepth)) != simdjson::SUCCESS) return false;
  simdjson::dom::element root;
  if (parser.parse(bytes.data(), size_t(bytes.size())).get(root) != simdjson::SUCCESS) return false;
  read(root);
  return true;
}

Json fastJsonTree(const simdjson::dom::element& element) {
  using simdjson::dom::element_type;
  switch (element.type()) {
    case element_type::ARRAY: {
      Json out = Json::array();
      const simdjson::dom::array array = element.get_array().value_unsafe();
      out.get_ref<Json::array_t&>().reserve(array.size());
      for (const simdjson::dom::element child : array) out.push_back(fastJsonTree(child));
      return out;
    }
    case element_type::OBJECT: {
      Json out = Json::object();
      // Held by value: value_unsafe() of the temporary result refers into it, which ends with the statement.
      const simdjson::dom::object object = element.get_object().value_unsafe();
      // operator[] keeps a repeated key where it first stood and gives it the later value, as parseJson does.
      for (const simdjson::dom::key_value_pair field : object)
        out[std::string(field.key)] = fastJsonTree(field.value);
      return out;
    }
    case element_type::INT64: {
      // parseJson makes every integer without a sign unsigned.
      const int64_t value = element.get_int64().value_unsafe();
      if (value >= 0) return Json(Json::number_unsigned_t(value));
      return Json(Json::number_integer_t(value));
    }
    case element_type::UINT64:
      return Json(Json::number_unsigned_t(element.get_uint64().value_unsafe()));
    case element_type::DOUBLE:
      return Json(element.get_double().value_unsafe());
    case element_type::STRING: {
      const std::string_view text = element.get_string().value_unsafe();
      return Json(std::string(text));
    }
    case element_type::BOOL:
      return Json(element.get_bool().value_unsafe());
    case element_type::NULL_VALUE:
      break;
  }
  return Json();
}

FastJsonCheck checkFastJson(QByteArrayView bytes) {
  bool isNull = false;
  if (!parseFastJson(bytes, [&isNull](const simdjson::dom::element& root) { isNull = root.is_null(); }))
    return FastJsonCheck::unreadable;
  return isNull ? FastJsonCheck::null : FastJsonCheck::readable;
}

}  // namespace halvoren::foundation
