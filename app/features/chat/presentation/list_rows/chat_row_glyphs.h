// The icon-font glyphs of the chats list rows, their actions and the notices chat (code points of the
// bundled Phosphor faces; see app/core/theme/icons.h for painting).
//
//   paintIcon(p, box, ChatRowGlyphs::bellSlash, 16, kitColors(view).labelTertiary);
//
// Constants; any thread.
#pragma once

namespace halvoren::ChatRowGlyphs {

inline constexpr char32_t pushPin = 0xE3E2;
inline constexpr char32_t pushPinSlash = 0xE3E4;
inline constexpr char32_t bell = 0xE0CE;       // notifications on; the notices chat's plate
inline constexpr char32_t bellSlash = 0xE0D4;  // notifications off
inline constexpr char32_t archive = 0xE00C;
inline constexpr char32_t trayArrowUp = 0xEE52;     // unarchive
inline constexpr char32_t folder = 0xE24A;          // add to a folder
inline constexpr char32_t bookmarkSimple = 0xE0EA;  // saved messages
inline constexpr char32_t headset = 0xE584;         // the service chat
inline constexpr char32_t sparkle = 0xE6A2;         // the product's announcements
inline constexpr char32_t megaphone = 0xE324;       // a channel
inline constexpr char32_t sealCheck = 0xE606;       // verified

}  // namespace halvoren::ChatRowGlyphs
