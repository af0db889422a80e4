#include "app/features/songs/presentation/editor/song_arrangement_failure_text.h"

#include "app/features/songs/data/song_api_error.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString songArrangementFailureText(const SongsEditorStrings& texts, std::exception_ptr failure,
                                   const QString& fallback) {
  const QString code = songApiErrorCode(failure).value_or(QString());
  if (code == u"SONG.INVALID_CHORDPRO"_s) {
    const QString reason = songApiErrorPayloadString(failure).value_or(QString());
    if (!reason.isEmpty()) {
      if (const std::optional<qint64> line = songApiErrorPayloadInt(failure)) {
        return texts.songsEditorInvalidLine(*line, reason);
      }
      return texts.songsEditorInvalidChordPro(reason);
    }
  }
  if (code == u"SONG.NOT_FOUND"_s || code == u"SONG.ARRANGEMENT_NOT_FOUND"_s)
    return texts.songsEditorNotFound();
  if (code == u"SONG.ARRANGEMENT_NOT_EDITABLE"_s) return texts.songsEditorNotEditable();
  if (code == u"WORKSPACE.PERMISSION_DENIED"_s) return texts.songsEditorPermissionDenied();
  const QString message = songApiErrorMessage(failure).value_or(QString());
  return message.isEmpty() ? fallback : message;
}

}  // namespace halvoren
