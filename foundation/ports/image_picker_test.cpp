#include "foundation/ports/image_picker.h"
#include "foundation/async/fake_clock.h"
#include "foundation/ports/fake_image_picker.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::foundation {
namespace {

TEST(ImagePickerTest, ThePassthroughCropperTakesTheSourceAsItIs) {
  FakeClock clock;
  const auto cropped = testing::runAsync(clock, [] {
    return PassthroughImageCropper().crop(u"/tmp/photo.jpg"_s, {.aspectRatio = 1.0, .circle = true});
  });
  EXPECT_EQ(cropped, std::optional<CroppedFile>(CroppedFile{u"/tmp/photo.jpg"_s}));
}

TEST(ImagePickerTest, TheFakePickerAnswersItsPathOrNoneAndCountsThePicks) {
  FakeClock clock;
  FakeImagePicker picker;
  picker.path = u"/tmp/me.png"_s;
  EXPECT_EQ(testing::runAsync(clock, [&] { return picker.pickImage(); }),
            std::optional<QString>(u"/tmp/me.png"_s));
  EXPECT_EQ(testing::runAsync(clock, [&] { return picker.pickImage(); }),
            std::optional<QString>(u"/tmp/me.png"_s))
      << "the path stays for the next pick";
  picker.cancel = true;
  EXPECT_EQ(testing::runAsync(clock, [&] { return picker.pickImage(); }), std::nullopt);
  EXPECT_EQ(picker.picks, 3);
}

}  // namespace
}  // namespace halvoren::foundation
