#include "app/core/ui/list/contact_row.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/avatar_colors.h"
#include "app/core/ui/media/deferred_avatar_images_testing.h"

#include "foundation/async/fake_clock.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

using DeferredImages = DeferredAvatarImages;

const QString kThumb = u"https://api.test/api/v1/media/avatar/user:7:a.jpg/thumb-96"_s;

class ContactRowTest : public ::testing::Test {
 protected:
  ContactRowTest() {
    setTheme(&view_, HalvorenTheme::light());
    setWidgetClock(&view_, &clock_);
    view_.resize(400, 56);
  }
  // The colour inside the avatar circle, beside the initials.
  QColor avatarColour(const ContactRowFace& face) {
    QImage image(400, 56, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    ContactRow::paint(p, QRectF(0, 0, 400, 56), face, {}, pictures_, &view_);
    p.end();
    const QRectF avatar = ContactRow::avatarBox(QRectF(0, 0, 400, 56));
    return image.pixelColor(int(avatar.left() + 6), int(avatar.center().y()));
  }
  ContactRowFace face(std::optional<QString> url) const {
    return {.name = u"Anna Petrova"_s, .initials = u"AP"_s, .seed = 7, .avatarUrl = std::move(url)};
  }

  foundation::FakeClock clock_;
  QWidget view_;
  int arrivals_ = 0;
  RowPictures pictures_{ContactRow::kThumbSize, [this] { ++arrivals_; }};
};

TEST_F(ContactRowTest, APictureReplacesTheInitialsOnceItArrivesAndIsAskedForOnce) {
  auto images = std::make_shared<DeferredImages>();
  setAvatarImages(&view_, images);
  const QColor initials = halvorenAccentColor(&view_, 7);

  EXPECT_EQ(avatarColour(face(std::nullopt)), initials);
  EXPECT_EQ(avatarColour(face(u"  "_s)), initials);
  EXPECT_TRUE(images->requested.isEmpty()) << "no picture, nothing asked";

  EXPECT_EQ(avatarColour(face(u"avatars/7/a.jpg"_s)), initials) << "the initials while it loads";
  EXPECT_EQ(avatarColour(face(u"avatars/7/a.jpg"_s)), initials);
  EXPECT_EQ(images->requested, QStringList{kThumb}) << "painted twice, asked once";
  images->arrive(kThumb, Qt::red);
  clock_.flushMicrotasks();
  EXPECT_EQ(arrivals_, 1) << "the list is told to repaint";
  EXPECT_EQ(avatarColour(face(u"avatars/7/a.jpg"_s)), QColor(Qt::red));
  EXPECT_EQ(images->requested.size(), 1) << "a kept picture is not asked again";
}

TEST_F(ContactRowTest, AFailedPictureOrNoImagesLeaveTheInitials) {
  const QColor initials = halvorenAccentColor(&view_, 7);
  EXPECT_EQ(avatarColour(face(u"avatars/7/a.jpg"_s)), initials) << "no AvatarImages installed";

  auto images = std::make_shared<DeferredImages>();
  setAvatarImages(&view_, images);
  EXPECT_EQ(avatarColour(face(u"avatars/7/a.jpg"_s)), initials);
  images->fail(kThumb);
  clock_.flushMicrotasks();
  EXPECT_EQ(arrivals_, 0);
  EXPECT_EQ(avatarColour(face(u"avatars/7/a.jpg"_s)), initials);
  EXPECT_EQ(images->requested.size(), 1) << "a failed picture is not asked for again by this list";

  images->requested.clear();
  EXPECT_EQ(avatarColour(face(u"some/odd/deep/key"_s)), initials);
  EXPECT_TRUE(images->requested.isEmpty()) << "no thumbnail URL for that key";
}

TEST_F(ContactRowTest, APictureArrivingAfterItsListIsGoneChangesNothing) {
  auto images = std::make_shared<DeferredImages>();
  setAvatarImages(&view_, images);
  int arrivals = 0;
  {
    RowPictures shortLived(ContactRow::kThumbSize, [&arrivals] { ++arrivals; });
    QImage image(400, 56, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    ContactRow::paint(p, QRectF(0, 0, 400, 56), face(u"avatars/7/a.jpg"_s), {}, shortLived, &view_);
  }
  images->arrive(kThumb, Qt::red);
  clock_.flushMicrotasks();
  EXPECT_EQ(arrivals, 0);
}

}  // namespace
}  // namespace halvoren
