#include "app/features/songs/domain/song_edit_access.h"
#include "app/features/songs/domain/songs_download_phase.h"
#include "app/features/songs/domain/songs_source_kind.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(SongsSourceKind kind) {
  switch (kind) {
    case SongsSourceKind::online:
      return u"SongsSourceKind.online"_s;
    case SongsSourceKind::offline:
      return u"SongsSourceKind.offline"_s;
    case SongsSourceKind::bundled:
      return u"SongsSourceKind.bundled"_s;
  }
  return {};
}

QString toString(SongsDownloadPhase phase) {
  switch (phase) {
    case SongsDownloadPhase::idle:
      return u"SongsDownloadPhase.idle"_s;
    case SongsDownloadPhase::downloading:
      return u"SongsDownloadPhase.downloading"_s;
    case SongsDownloadPhase::removing:
      return u"SongsDownloadPhase.removing"_s;
  }
  return {};
}

QString toString(SongEditAccess access) {
  switch (access) {
    case SongEditAccess::unknown:
      return u"SongEditAccess.unknown"_s;
    case SongEditAccess::allowed:
      return u"SongEditAccess.allowed"_s;
    case SongEditAccess::denied:
      return u"SongEditAccess.denied"_s;
  }
  return {};
}

SongEditAccess songEditAccessFor(const std::optional<QSet<QString>>& permissions) {
  if (!permissions) return SongEditAccess::unknown;
  return permissions->contains(u"songs:song:edit"_s) ? SongEditAccess::allowed : SongEditAccess::denied;
}

}  // namespace halvoren
