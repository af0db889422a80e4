// showSongsDownloadSheet: the offline-songs sheet, titled "Songs downloaded" when the catalogue is stored on
// the device and "Offline songs" otherwise; completes with the body's choice, or none when dismissed.
//
//   std::optional<SongsDownloadSheetResult> r = co_await showSongsDownloadSheet(this, bytes, downloaded, 60);
//
// songsDownloadApproxBytes: what the sheet is told about the size — the characters of the songs' bodies, or
// 2048 per song when no body is known (the usual online case). UI thread only.
#pragma once

#include "app/features/songs/domain/song.h"
#include "app/features/songs/presentation/widgets/songs_download_sheet_body.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <optional>

class QWidget;

namespace halvoren {

qint64 songsDownloadApproxBytes(const QList<Song>& songs, int count);

QCoro::Task<std::optional<SongsDownloadSheetResult>> showSongsDownloadSheet(QWidget* context,
                                                                            qint64 approxBytes,
                                                                            bool downloaded, int songCount);

}  // namespace halvoren
