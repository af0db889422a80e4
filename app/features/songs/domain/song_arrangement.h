// The arrangements of a song (its text versions) and the choices made over them: which one the church sees,
// and whether an edit changes the church's own arrangement or forks a new one from another.
//
//   std::optional<SongArrangement> shown = preferredSongArrangement(arrangements);
//   std::optional<SongEditTarget> target = resolveSongEditTarget(arrangements, co_await forks->read(slug));
//   SongArrangementDraft draft = SongArrangementDraft::of(target->base);
//
// Plain value types and pure functions; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct SongArrangement {
  qint64 id = 0;
  QString scope;  // "WORKSPACE" marks the church's own arrangement
  QString body;
  bool isCanonical = false;
  bool isWorkspaceDefault = false;
  std::optional<QString> title;
  std::optional<QString> key;

  bool operator==(const SongArrangement&) const = default;
};

enum class SongArrangementSaveMode { patch, fork };

// "SongArrangementSaveMode.patch".
QString toString(SongArrangementSaveMode mode);

struct SongEditTarget {
  SongArrangementSaveMode mode = SongArrangementSaveMode::fork;
  SongArrangement base;                   // what the editor starts from
  std::optional<SongArrangement> target;  // the church's own arrangement a patch changes; absent for a fork

  bool operator==(const SongEditTarget&) const = default;
};

struct SongArrangementDraft {
  QString body;
  QString key;    // trimmed; empty when none
  QString title;  // trimmed; empty when none

  // The body as it is, key and title trimmed (absent becomes empty).
  static SongArrangementDraft of(const SongArrangement& arrangement);
  // The body has a character other than white space.
  bool hasBody() const;
  bool operator==(const SongArrangementDraft&) const = default;
};
size_t qHash(const SongArrangementDraft& draft, size_t seed = 0);

// The first workspace default, else the first canonical, else the first; none for an empty list.
std::optional<SongArrangement> preferredSongArrangement(const QList<SongArrangement>& arrangements);

// Patch of the church's own arrangement (the preferred one when it is the church's, else the remembered
// pending fork when the list holds it with scope "WORKSPACE"), else a fork of the preferred one; none when the
// song has no arrangement.
std::optional<SongEditTarget> resolveSongEditTarget(const QList<SongArrangement>& arrangements,
                                                    std::optional<qint64> pendingForkId);

}  // namespace halvoren
