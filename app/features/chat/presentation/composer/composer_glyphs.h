// The icon-font glyphs of the composer, its bars and sheets (code points of the bundled icon font).
#pragma once

namespace halvoren::composer_glyphs {

inline constexpr char32_t attach = 0xE39A;       // paperclip
inline constexpr char32_t emoji = 0xE436;        // smiley
inline constexpr char32_t keyboard = 0xE2D8;     // the way back to the keyboard
inline constexpr char32_t microphone = 0xE326;   // also in the fill face for the blob
inline constexpr char32_t discard = 0xE4A6;      // trash
inline constexpr char32_t send = 0xE396;         // paper plane
inline constexpr char32_t editConfirm = 0xE182;  // check
inline constexpr char32_t back = 0xE058;         // arrow left
inline constexpr char32_t olderMatch = 0xE13C;   // caret up
inline constexpr char32_t newerMatch = 0xE136;   // caret down
inline constexpr char32_t search = 0xE30C;
inline constexpr char32_t clear = 0xE4F8;  // x circle, fill face
inline constexpr char32_t cross = 0xE4F6;
inline constexpr char32_t restore = 0xE038;  // arrow counter-clockwise
inline constexpr char32_t play = 0xE3D0;
inline constexpr char32_t pause = 0xE39E;
inline constexpr char32_t retry = 0xE036;
inline constexpr char32_t image = 0xE2CA;
inline constexpr char32_t video = 0xE4DA;
inline constexpr char32_t file = 0xE230;
inline constexpr char32_t location = 0xE316;
inline constexpr char32_t poll = 0xE150;
inline constexpr char32_t list = 0xE2F2;
inline constexpr char32_t contact = 0xE4C2;

}  // namespace halvoren::composer_glyphs
