// Glyphs of the icon font that only the input controls use (the shared ones are in app/core/theme/icons.h).
//
//   paintIcon(p, box, InputIcons::caretDown, 16, kitColors(this).labelSecondary);
#pragma once

namespace halvoren::InputIcons {
inline constexpr char32_t caretDown = 0xE136;
inline constexpr char32_t eye = 0xE220;
inline constexpr char32_t eyeSlash = 0xE224;
inline constexpr char32_t phone = 0xE3B8;
}  // namespace halvoren::InputIcons
