#include "app/features/songs/presentation/list/songs_download_sheet.h"

#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/songs_list_strings.h"

namespace halvoren {

qint64 songsDownloadApproxBytes(const QList<Song>& songs, int count) {
  qint64 bytes = 0;
  for (const Song& song : songs) bytes += song.body.size();
  if (bytes < 1) return qint64(count) * 2048;
  return bytes;
}

QCoro::Task<std::optional<SongsDownloadSheetResult>> showSongsDownloadSheet(QWidget* context,
                                                                            qint64 approxBytes,
                                                                            bool downloaded, int songCount) {
  const SongsListStrings s = SongsListStrings::of(context);
  // Named before the await: a temporary in the awaited expression would be destroyed twice by g++ 12.
  SheetContentBuilder content = [downloaded, songCount, approxBytes](QWidget* sheet) {
    return new SongsDownloadSheetBody(downloaded, songCount, approxBytes, sheet);
  };
  QString title = downloaded ? s.songsListDownloaded() : s.songsListOffline();
  std::optional<SongsDownloadSheetResult> result =
      co_await showHalvorenSheet<SongsDownloadSheetResult>(context, std::move(content), std::move(title));
  co_return result;
}

}  // namespace halvoren
