// songArrangementFailureText: the words for a failed load or save of a song's arrangement, by the server's
// error code: the line of a ChordPro refusal, a missing song, an arrangement that cannot be edited, missing
// rights; else the server's own message, else `fallback`.
//
//   error_->setText(songArrangementFailureText(SongsEditorStrings::of(this), failure, l10n.songsEditorSaveFailed()));
//
// Never throws; UI thread (the texts).
#pragma once

#include "app/l10n/songs_editor_strings.h"

#include <QtCore/QString>

#include <exception>

namespace halvoren {

QString songArrangementFailureText(const SongsEditorStrings& texts, std::exception_ptr failure,
                                   const QString& fallback);

}  // namespace halvoren
