// The size and count writers of the storage screens: sizes in B, KB, MB and GB (1024 steps) in the
// language's decimal pattern, counts with the language's digit grouping.
//
//   formatStorageSize(1536, texts);              // "1.5 KB" (Russian "1,5 КБ")
//   formatStorageSize(1'048'064, texts);         // "1,024 KB": the unit is chosen before rounding
//   formatStorageFileCount(1234, u"en"_s);       // "1,234"
//
// Unlike formatByteSize (app/core/utils/byte_size_text.h) these follow the language's separators. The ICU
// number writers of each language are built at its first use and kept, so that a painted row writes its
// size without building one. UI thread (the texts are the catalogue's).
#pragma once

#include "app/l10n/storage_strings.h"

#include <QtCore/QString>

namespace halvoren {

QString formatStorageSize(qint64 bytes, const StorageStrings& texts);
QString formatStorageFileCount(qint64 count, const QString& localeName);

}  // namespace halvoren
