#include "halvoren_api/src/model/json_text_form.h"

#include "foundation/json/json.h"

namespace halvoren::api {
namespace {

void append(QString& out, const foundation::Json& value) {
  switch (value.type()) {
    case foundation::Json::value_t::string: {
      const auto& s = value.get_ref<const std::string&>();
      out += QString::fromUtf8(s.data(), qsizetype(s.size()));
      return;
    }
    case foundation::Json::value_t::array: {
      out += QLatin1Char('[');
      bool first = true;
      for (const auto& element : value) {
        if (!first) out += QLatin1String(", ");
        first = false;
        append(out, element);
      }
      out += QLatin1Char(']');
      return;
    }
    case foundation::Json::value_t::object: {
      out += QLatin1Char('{');
      bool first = true;
      for (const auto& [key, element] : value.items()) {
        if (!first) out += QLatin1String(", ");
        first = false;
        out += QString::fromUtf8(key.data(), qsizetype(key.size()));
        out += QLatin1String(": ");
        append(out, element);
      }
      out += QLatin1Char('}');
      return;
    }
    default:  // null, booleans and numbers print as their JSON text
      out += QString::fromStdString(value.dump());
  }
}

}  // namespace

QString jsonTextForm(const foundation::Json& value) {
  QString out;
  append(out, value);
  return out;
}

}  // namespace halvoren::api
