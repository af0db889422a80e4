// The small rules of the form field controls, kept apart from the widgets so that they read as tables:
// when a multiple choice shows pills, how dates are written and restored, how a file's size and an upload
// refusal are written, and what an unavailable option or an unnamed child is called.
//
//   formOptionsRenderAsPills(field.options);         // at most 8 options of at most 24 characters each
//   formFileSizeText(strings, 1536);                 // "1.5 KB" ("1.5 КБ" in Russian)
//
// Pure; the texts come from the strings passed in. Any thread once the strings are built.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren {

class FormsFieldsStrings;

// Whether the options of a multiple choice are shown as pills: at most 8 options, each at most 24 characters.
bool formOptionsRenderAsPills(const QList<QString>& options);

// The wire form of a date answer: "yyyy-MM-dd".
QString formDateWire(const QDate& date);

// The date of an ISO-8601 date or date-time text (its own calendar fields); none for any other text.
std::optional<QDate> parseFormDate(const QString& text);

// B below 1024 bytes, then KB, MB and GB (GB is the last unit); a whole number from 100 up, otherwise one
// decimal with a full stop and without a trailing ".0".
QString formFileSizeText(const FormsFieldsStrings& strings, qint64 bytes);

// The toast of a failed upload: too large, a storage quota refusal by its reason, or the plain failure.
QString formUploadErrorText(const FormsFieldsStrings& strings, const std::exception_ptr& error);

// The status of an option that cannot be chosen, by the server's reason ("NO_SEATS", "REGISTRATION_CLOSED",
// "NOT_OPEN_YET"; anything else or none: "Unavailable").
QString formOptionUnavailableText(const FormsFieldsStrings& strings, const std::optional<QString>& reason);

// A family member's first and last name joined by a space, leaving out absent and empty parts; "Child" when
// nothing is left.
QString formAttendeeName(const FormsFieldsStrings& strings, const std::optional<QString>& firstName,
                         const std::optional<QString>& lastName);

}  // namespace halvoren
