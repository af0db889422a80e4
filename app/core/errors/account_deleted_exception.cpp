#include "app/core/errors/account_deleted_exception.h"

namespace halvoren {

namespace {

using namespace Qt::StringLiterals;

// "2024-03-01 12:00:00.000Z": the ISO form with a blank between date and time.
QString instantText(const foundation::DateTime& at) {
  QString text = at.toIso8601String();
  text[10] = u' ';
  return text;
}

QString accountDeletedText(const std::optional<foundation::DateTime>& deletedAt,
                           const std::optional<foundation::DateTime>& hardDeleteAt) {
  QString text = u"AccountDeletedException: account deleted"_s;
  if (deletedAt) text += u" at "_s + instantText(*deletedAt);
  if (hardDeleteAt) text += u", hard delete at "_s + instantText(*hardDeleteAt);
  return text;
}

std::optional<foundation::DateTime> readInstant(const foundation::Json& data, const char* key) {
  auto it = data.find(key);
  if (it == data.end()) return std::nullopt;
  QString text;
  if (it->is_string()) {
    text = foundation::jsonString(*it);
  } else if (it->is_number() || it->is_boolean()) {
    text = QString::fromStdString(it->dump());
  } else {
    return std::nullopt;
  }
  return foundation::DateTime::tryParse(text);
}

}  // namespace

AccountDeletedException::AccountDeletedException(std::optional<foundation::DateTime> deletedAt,
                                                 std::optional<foundation::DateTime> hardDeleteAt)
    : Error(accountDeletedText(deletedAt, hardDeleteAt)),
      deletedAt_(deletedAt),
      hardDeleteAt_(hardDeleteAt) {}

AccountDeletedException AccountDeletedException::fromResponseData(const foundation::Json& body) {
  if (!body.is_object()) return AccountDeletedException(std::nullopt, std::nullopt);
  auto data = body.find("data");
  if (data == body.end() || !data->is_object()) return AccountDeletedException(std::nullopt, std::nullopt);
  return AccountDeletedException(readInstant(*data, "deletedAt"), readInstant(*data, "hardDeleteAt"));
}

}  // namespace halvoren
