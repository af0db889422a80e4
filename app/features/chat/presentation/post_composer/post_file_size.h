// formatPostFileSize: the size shown for a file attached to a channel post — bytes up to 1023, then KB, MB
// and GB (powers of 1024; GB is the last unit), a whole number from 100 up, else one decimal without a
// trailing ".0".
//
//   formatPostFileSize(strings, 1536);        // "1.5 KB" / "1.5 КБ"
//   formatPostFileSize(strings, 123456789);   // "118 MB"
//
// Pure; UI thread for the strings.
#pragma once

#include "app/l10n/chat_post_composer_strings.h"

#include <QtCore/QString>

namespace halvoren {

QString formatPostFileSize(const ChatPostComposerStrings& strings, qint64 bytes);

}  // namespace halvoren
