// formatFileSize: the one way byte sizes are written (file bodies, the files tab, the caption sheet, the file
// preview, event materials, sharing): B below 1024, then KB, MB and GB; one decimal below 100 without a
// trailing ".0", whole numbers from 100 on. The decimal separator is a full stop in every language.
//
//   formatFileSize(1'000'000, labels);     // "977 KB"
//   formatFileSize(1'048'575, labels);     // "1024 KB": the unit is chosen before rounding
//   formatFileSize(5 * 1024LL * 1024 * 1024 * 1024, labels);   // "5120 GB": there is no unit above GB
//
//   fileSizeAndType(2048, u"application/pdf"_s, labels);    // "2 KB · \u2068application/pdf\u2069"
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

struct MessageMediaLabels;

QString formatFileSize(qint64 bytes, const MessageMediaLabels& labels);

// The line under a file's name, as its bubble draws it and a reader hears it: its size and its type, either
// alone when the other is unknown (a size below one byte is unknown). The type comes from the sender and is
// set apart as a received run (app/l10n/received_text.h).
QString fileSizeAndType(qint64 bytes, const QString& mimeType, const MessageMediaLabels& labels);

}  // namespace halvoren
