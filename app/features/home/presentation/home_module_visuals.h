// The look of modules and slots in the home shell: the localized label of a module and the glyphs of modules
// and rail places (the filled face of a glyph draws its selected form).
//
//   moduleLabel(ModuleId::worship, HomeStrings::of(this));    // "Songs"
//   paintIcon(p, box, moduleGlyph(ModuleId::tasks), 26, color, selected ? IconStyle::fill :
//   IconStyle::regular);
//
// UI thread only (texts).
#pragma once

#include "app/features/home/domain/module_id.h"
#include "app/l10n/home_strings.h"

#include <QtCore/QString>

namespace halvoren {

QString moduleLabel(ModuleId id, const HomeStrings& l10n);
char32_t moduleGlyph(ModuleId id);

namespace HomeGlyphs {
inline constexpr char32_t church = 0xECEA;
inline constexpr char32_t contacts = 0xE4D6;
inline constexpr char32_t chats = 0xE17E;
inline constexpr char32_t more = 0xE200;
inline constexpr char32_t search = 0xE30C;
inline constexpr char32_t clear = 0xE4F8;
}  // namespace HomeGlyphs

}  // namespace halvoren
