#include "app/features/songs/domain/song_arrangement.h"

#include <QtCore/QHashFunctions>

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(SongArrangementSaveMode mode) {
  return mode == SongArrangementSaveMode::patch ? u"SongArrangementSaveMode.patch"_s
                                                : u"SongArrangementSaveMode.fork"_s;
}

SongArrangementDraft SongArrangementDraft::of(const SongArrangement& arrangement) {
  return SongArrangementDraft{.body = arrangement.body,
                              .key = arrangement.key.value_or(QString()).trimmed(),
                              .title = arrangement.title.value_or(QString()).trimmed()};
}

bool SongArrangementDraft::hasBody() const {
  for (QChar c : body) {
    if (!c.isSpace()) return true;
  }
  return false;
}

size_t qHash(const SongArrangementDraft& draft, size_t seed) {
  return qHashMulti(seed, draft.body, draft.key, draft.title);
}

std::optional<SongArrangement> preferredSongArrangement(const QList<SongArrangement>& arrangements) {
  if (arrangements.isEmpty()) return std::nullopt;
  for (const SongArrangement& a : arrangements) {
    if (a.isWorkspaceDefault) return a;
  }
  for (const SongArrangement& a : arrangements) {
    if (a.isCanonical) return a;
  }
  return arrangements.first();
}

std::optional<SongEditTarget> resolveSongEditTarget(const QList<SongArrangement>& arrangements,
                                                    std::optional<qint64> pendingForkId) {
  const std::optional<SongArrangement> preferred = preferredSongArrangement(arrangements);
  if (!preferred) return std::nullopt;
  const QString workspace = u"WORKSPACE"_s;
  std::optional<SongArrangement> own;
  if (preferred->scope == workspace) {
    own = preferred;
  } else if (pendingForkId) {
    for (const SongArrangement& a : arrangements) {
      if (a.id == *pendingForkId && a.scope == workspace) {
        own = a;
        break;
      }
    }
  }
  if (!own) return SongEditTarget{.mode = SongArrangementSaveMode::fork, .base = *preferred, .target = {}};
  return SongEditTarget{.mode = SongArrangementSaveMode::patch, .base = *preferred, .target = own};
}

}  // namespace halvoren
