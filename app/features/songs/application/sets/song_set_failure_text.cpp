#include "app/features/songs/application/sets/song_set_failure_text.h"

#include "app/features/songs/data/song_api_error.h"

#include "app/l10n/songs_sets_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString songSetFailureText(const SongsSetsStrings& strings, std::exception_ptr error,
                           const QString& fallback) {
  const std::optional<QString> code = songApiErrorCode(error);
  if (code == u"SONG_SET.FORBIDDEN"_s) return strings.songSetForbidden();
  if (code == u"SONG_SET.NOT_FOUND"_s) return strings.songSetNotFound();
  const std::optional<QString> message = songApiErrorMessage(error);
  if (message && !message->isEmpty()) return *message;
  return fallback;
}

}  // namespace halvoren
