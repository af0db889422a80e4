// The status texts of self-update: the download line and the message of each failure kind.
//
//   selfUpdateDownloadText(l10n, 5'242'880, 10'485'760);   // "Downloading… 5.0 MB of 10.0 MB"
//   selfUpdateFailureText(l10n, *state.failure);
//
// Pure functions; UI thread (the catalogue).
#pragma once

#include "app/core/update/self_update/self_update_state.h"
#include "app/l10n/updates_strings.h"

#include <QtCore/QString>

namespace halvoren {

// Sizes in mebibytes with one decimal; "Downloading…" alone while the total is unknown (below 1 byte).
QString selfUpdateDownloadText(const UpdatesStrings& l10n, qint64 received, qint64 total);
QString selfUpdateFailureText(const UpdatesStrings& l10n, const SelfUpdateFailure& failure);

}  // namespace halvoren
