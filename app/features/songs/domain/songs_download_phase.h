// SongsDownloadPhase: what the songs download action is doing; one action at a time.
//
//   if (phase == SongsDownloadPhase::idle) co_await controller->download();
//
// Any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class SongsDownloadPhase { idle, downloading, removing };

// "SongsDownloadPhase.downloading".
QString toString(SongsDownloadPhase phase);

}  // namespace halvoren
