#include "app/core/errors/error_description.h"

#include "app/core/errors/breadcrumb_buffer.h"
#include "foundation/async/debug_print.h"
#include "foundation/http/http_exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString typeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  QString name = QString::fromUtf8(status == 0 && demangled ? demangled.get() : type.name());
  return name.mid(name.lastIndexOf(u"::"_s) + (name.contains(u"::"_s) ? 2 : 0));
}

QString bodyText(const foundation::ResponseData& data) {
  if (const auto* json = data.json()) return QString::fromStdString(json->dump());
  if (const auto* text = data.text()) return *text;
  if (const auto* bytes = data.bytes()) return QString::fromUtf8(*bytes);
  return u"null"_s;
}

}  // namespace

void vlog(const QString& message, const std::optional<QString>& detail) {
  foundation::debugPrint(u"[VID] "_s + message + (detail ? u" | "_s + *detail : QString()));
}

QString describeError(const std::exception_ptr& error) {
  if (!error) return u"null"_s;
  try {
    std::rethrow_exception(error);
  } catch (const foundation::HttpException& e) {
    const auto& reply = e.response();
    const auto& request = e.requestOptions();
    const QString uri = request ? BreadcrumbBuffer::redactSecrets(request->uri().toString()) : u"null"_s;
    return u"HttpException(type="_s + foundation::httpErrorKindName(e.kind()) + u", status="_s +
           (reply && reply->statusCode ? QString::number(*reply->statusCode) : u"null"_s) + u", req="_s +
           (request ? request->method : u"null"_s) + u" "_s + uri + u", message="_s + e.message() +
           u", body="_s + (reply ? bodyText(reply->data) : u"null"_s) + u")"_s;
  } catch (const Error& e) {
    return typeName(typeid(e)) + u": "_s + e.Error::message();
  } catch (const std::exception& e) {
    return typeName(typeid(e)) + u": "_s + QString::fromUtf8(e.what());
  } catch (...) {
    return u"unknown: unknown error"_s;
  }
}

}  // namespace halvoren
