// How many pixels across an event picture is decoded at: the logical width times the pixel ratio, rounded
// up, with the worked values of the banner (a 400 px screen at 2.5) and of a hall's 128 px tile.
#include "app/features/events/presentation/widgets/event_media_picture.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

TEST(EventMediaDecodeWidthTest, ThePixelsAcrossRoundUp) {
  const struct {
    double width;
    double ratio;
    int pixels;
  } cases[] = {{400, 2.5, 1000}, {128, 2.5, 320},  {128, 1, 128},  {1280, 1.25, 1600},
               {401, 1.5, 602},  {128, 1.75, 224}, {375, 3, 1125}, {1366, 1.1, 1503}};
  for (const auto& c : cases)
    EXPECT_EQ(eventMediaDecodeWidth(c.width, c.ratio), c.pixels) << c.width << " at " << c.ratio;
}

}  // namespace
}  // namespace halvoren
