// What a session's material row shows and which materials can be opened: a file is downloaded and handed
// on, a link opens outside the client only when it is an http or https address.
//
//   isOpenableLink(material);   // " HTTPS://example.org " is; "ftp://…" and "example.org" are not
//   materialSubtitle(material, sizeText);   // "slides.pdf · 1.5 KB", the host of a link, or none
//
// Pure; any thread.
#pragma once

#include "app/features/events/domain/session_material.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

// The text of a byte count ("1.5 KB"); none when the application gives no way to write sizes.
using MaterialSizeText = std::function<std::optional<QString>(qint64 bytes)>;

bool isFileMaterial(const SessionMaterial& material);
bool isOpenableLink(const SessionMaterial& material);

// A file: its name and size joined by " · " (either may be missing); any other kind: the host of its URL, or
// the URL text when it has none. None when there is nothing to show.
std::optional<QString> materialSubtitle(const SessionMaterial& material, const MaterialSizeText& sizeText);

}  // namespace halvoren
