// The text a screen shows when a song set operation failed: the forbidden and not-found refusals have their
// own texts, any other failure the server's message, else the caller's fallback.
//
//   showAppToast(this, songSetFailureText(SongsSetsStrings::of(this), error, s.songSetOrderSaveFailed()),
//                AppToastKind::error);
//
// Never throws; UI thread (the texts' language).
#pragma once

#include <QtCore/QString>

#include <exception>

namespace halvoren {

class SongsSetsStrings;

QString songSetFailureText(const SongsSetsStrings& strings, std::exception_ptr error,
                           const QString& fallback);

}  // namespace halvoren
