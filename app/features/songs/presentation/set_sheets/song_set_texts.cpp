#include "app/features/songs/presentation/set_sheets/song_set_texts.h"

#include "app/l10n/songs_set_sheets_strings.h"

namespace halvoren {

QString songSetDividerLabel(const SongSetItem& item, const QWidget* context) {
  if (item.title && !item.title->trimmed().isEmpty()) return *item.title;
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(context);
  return item.isBreak() ? s.songSetBreakLabel() : s.songSetEntryUnavailable();
}

QString signedSemitones(int offset) {
  return offset > 0 ? QStringLiteral("+") + QString::number(offset) : QString::number(offset);
}

QString songSetOriginLine(const QString& arrangementKey, int offset, const QWidget* context) {
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(context);
  if (offset == 0) return s.songSetOriginalKey(arrangementKey);
  return s.songSetOriginalKeyShift(arrangementKey, signedSemitones(offset));
}

}  // namespace halvoren
