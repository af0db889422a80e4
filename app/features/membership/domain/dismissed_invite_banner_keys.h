// The stored form of a user's dismissed invite banners: a JSON array of the banners' keys (invite tokens) in
// the order they were dismissed, at most 64 of them, the oldest dropped first. An empty list is stored as no
// value at all.
//
//   QStringList keys = decodeDismissedInviteBanners(stored);        // broken or foreign values read as empty
//   std::optional<QString> value = encodeDismissedInviteBanners(keys);  // none: delete the row
//
// Pure functions; any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

inline constexpr int kMaxDismissedInviteBanners = 64;

// The non-empty texts of a JSON array in order, each once; anything else (no value, not JSON, not an array)
// reads as the empty list.
QStringList decodeDismissedInviteBanners(const std::optional<QString>& stored);

// The newest 64 keys as a JSON array, or none for an empty list.
std::optional<QString> encodeDismissedInviteBanners(const QStringList& keys);

// `keys` with `key` added at the end unless it is there already (insertion order kept).
QStringList withDismissedInviteBanner(QStringList keys, const QString& key);

}  // namespace halvoren
