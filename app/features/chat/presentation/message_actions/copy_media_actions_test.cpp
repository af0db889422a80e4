#include "app/features/chat/presentation/message_actions/copy_media_actions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

TEST(CopyMediaActionsTest, StagedPhotosKeepTheirOwnShortExtension) {
  struct Case {
    int number;
    QString path;
    QString name;
  };
  const std::vector<Case> cases = {
      {1, u"/cache/media/ab12.png"_s, u"photo_1.png"_s},
      {2, u"/cache/media/ab12.webp"_s, u"photo_2.webp"_s},
      {3, u"/cache/media/ab12"_s, u"photo_3.jpg"_s},
      {4, u"/cache/media/.hidden"_s, u"photo_4.jpg"_s},
      {5, u"/cache/media/ab12.toolong"_s, u"photo_5.jpg"_s},
      {6, u"/cache/some.dir/ab12"_s, u"photo_6.jpg"_s},
      {7, u"C:\\cache\\ab12.jpeg"_s, u"photo_7.jpeg"_s},
  };
  for (const Case& c : cases) EXPECT_EQ(stagedPhotoName(c.number, c.path), c.name) << c.path.toStdString();
}

}  // namespace
}  // namespace halvoren
