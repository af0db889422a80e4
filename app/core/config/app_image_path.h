// appImagePath: the path of the running AppImage, from the "APPIMAGE" variable the AppImage runtime sets.
//
//   if (auto path = appImagePath()) { … }   // none outside an AppImage
//
// Any thread; reads the process environment on every call.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// Trimmed; none when unset or blank.
std::optional<QString> appImagePath();

}  // namespace halvoren
