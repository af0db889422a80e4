#include "app/features/church/presentation/visit/visit_glyphs.h"

#include <QtCore/QStringView>

namespace halvoren {

namespace {

struct StepGlyph {
  QStringView key;
  char32_t glyph;
};

constexpr StepGlyph kStepGlyphs[] = {
    {u"music-notes", 0xE340},  // music-notes
    {u"book-open-text", ShowcaseGlyphs::bookOpenText},
    {u"hands-praying", ShowcaseGlyphs::handsPraying},
    {u"coffee", 0xE1C2},  // coffee
    {u"users", ShowcaseGlyphs::users},
    {u"users-three", ShowcaseGlyphs::usersThree},
    {u"clock", VisitGlyphs::clock},
    {u"microphone", ShowcaseGlyphs::microphone},
    {u"heart", ShowcaseGlyphs::heart},
    {u"baby", ShowcaseGlyphs::baby},
    {u"chat-circle", ShowcaseGlyphs::chatCircle},
    {u"hand-waving", VisitGlyphs::handWaving},
    {u"church", VisitGlyphs::church},
};

}  // namespace

char32_t visitStepIcon(const std::optional<QString>& key) {
  if (!key) return VisitGlyphs::sparkle;
  for (const StepGlyph& step : kStepGlyphs) {
    if (step.key == *key) return step.glyph;
  }
  return VisitGlyphs::sparkle;
}

}  // namespace halvoren
