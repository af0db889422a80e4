// The application's wiring of the sessions area: a material's size is written the way every file size of
// the app is, in both languages.
#include "app/main/events_session_wiring.h"

#include "app/features/events/presentation/session/session_material_opener.h"
#include "app/features/events/presentation/session/session_material_rules.h"

#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(EventsSessionWiringTest, AFileMaterialShowsItsNameAndTheAppsFileSize) {
  foundation::ProviderContainer container(eventsSessionAreaOverrides());
  const MaterialSizeFormatter format = container.read(sessionMaterialSizeFormatterProvider);
  ASSERT_TRUE(format);
  SessionMaterial slides;
  slides.kind = u"FILE"_s;
  slides.fileName = u"slides.pdf"_s;
  slides.sizeBytes = 1536;
  const struct {
    MaterialSizeUnits units;
    const char16_t* expected;
  } cases[] = {{{u"B"_s, u"KB"_s, u"MB"_s, u"GB"_s}, u"\u2068slides.pdf\u2069 · 1.5 KB"},
               {{u"Б"_s, u"КБ"_s, u"МБ"_s, u"ГБ"_s}, u"\u2068slides.pdf\u2069 · 1.5 КБ"}};
  for (const auto& c : cases) {
    const MaterialSizeText sizeText = [&](qint64 bytes) -> std::optional<QString> {
      return format(bytes, c.units);
    };
    EXPECT_EQ(materialSubtitle(slides, sizeText), QString::fromUtf16(c.expected));
  }
}

}  // namespace
}  // namespace halvoren
