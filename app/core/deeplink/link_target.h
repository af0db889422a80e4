// Which route location a product link opens, and the shortcuts from text and from typed input.
//
//   halvorenLinkRoute(SongSetDeepLink{u"grace"_s, 42});                       // "/c/grace/sets/42"
//   halvorenLinkTarget(u"https://halvoren.app/i/<token>"_s);                  // "/i/<token>"
//   halvorenLinkTargetFromInput(u"grace-church/join;"_s);                     // "/c/grace-church/join"
//
// The link's fields have passed the link patterns (letters, digits, ".", "_", "-"), so they go into the
// location without escaping. Pure; any thread.
#pragma once

#include "app/core/deeplink/halvoren_deep_link.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

QString halvorenLinkRoute(const HalvorenDeepLink& link);
// The route of parseHalvorenDeepLink(text), or none when it is no product link.
std::optional<QString> halvorenLinkTarget(const std::optional<QString>& text);
// halvorenLinkTarget(normalizeHalvorenLinkInput(text)).
std::optional<QString> halvorenLinkTargetFromInput(const QString& text);

}  // namespace halvoren
