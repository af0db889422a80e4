#include "app/features/forms/presentation/fields/form_field_rules.h"

#include "app/core/uploads/upload_refusals.h"
#include "app/core/utils/byte_size_text.h"
#include "app/l10n/forms_fields_strings.h"

#include "foundation/time/date_time.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFormPillsMaxOptions = 8;
constexpr int kFormPillMaxLength = 24;

}  // namespace

bool formOptionsRenderAsPills(const QList<QString>& options) {
  if (options.size() > kFormPillsMaxOptions) return false;
  for (const QString& option : options)
    if (option.size() > kFormPillMaxLength) return false;
  return true;
}

QString formDateWire(const QDate& date) { return date.toString(u"yyyy-MM-dd"_s); }

std::optional<QDate> parseFormDate(const QString& text) {
  const std::optional<foundation::DateTime> parsed = foundation::DateTime::tryParse(text);
  if (!parsed) return std::nullopt;
  const QDate date = parsed->date();
  if (!date.isValid()) return std::nullopt;
  return date;
}

QString formFileSizeText(const FormsFieldsStrings& strings, qint64 bytes) {
  return formatByteSize(bytes, {strings.formFieldsSizeBytes(), strings.formFieldsSizeKilobytes(),
                                strings.formFieldsSizeMegabytes(), strings.formFieldsSizeGigabytes()});
}

QString formUploadErrorText(const FormsFieldsStrings& strings, const std::exception_ptr& error) {
  if (isFileTooLargeError(error)) return strings.formFieldsFileTooLarge();
  if (!isStorageQuotaError(error)) return strings.formFieldsFileFailed();
  const QString reason = storageQuotaReason(error).value_or(QString());
  if (reason == u"POOL_EXHAUSTED"_s) return strings.formFieldsFilePoolExhausted();
  if (reason == u"BURST_FROZEN"_s) return strings.formFieldsFileBurstFrozen();
  if (reason == u"PERSONAL_CAP"_s || reason == u"GLOBAL_CAP"_s) return strings.formFieldsFilePersonalCap();
  return strings.formFieldsFileNoSpace();
}

QString formOptionUnavailableText(const FormsFieldsStrings& strings, const std::optional<QString>& reason) {
  const QString r = reason.value_or(QString());
  if (r == u"NO_SEATS"_s) return strings.formFieldsOptionNoSeats();
  if (r == u"REGISTRATION_CLOSED"_s) return strings.formFieldsOptionClosed();
  if (r == u"NOT_OPEN_YET"_s) return strings.formFieldsOptionNotOpenYet();
  return strings.formFieldsOptionUnavailable();
}

QString formAttendeeName(const FormsFieldsStrings& strings, const std::optional<QString>& firstName,
                         const std::optional<QString>& lastName) {
  QStringList parts;
  for (const auto& part : {firstName, lastName})
    if (part && !part->isEmpty()) parts << *part;
  const QString name = parts.join(u' ').trimmed();
  return name.isEmpty() ? strings.formFieldsAttendeesChild() : name;
}

}  // namespace halvoren
