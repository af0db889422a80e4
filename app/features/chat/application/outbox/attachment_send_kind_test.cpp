#include "app/features/chat/application/outbox/attachment_send_kind.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(AttachmentSendKindTest, ASpecificTypeDecidesElseTheFileNamesExtension) {
  struct Case {
    QString path;
    std::optional<QString> mime;
    AttachmentSendKind expected;
  };
  const Case cases[] = {
      {u"x.bin"_s, u" image/PNG; charset=binary "_s, AttachmentSendKind::image},
      {u"x.jpg"_s, u"Video/MP4"_s, AttachmentSendKind::file},
      {u"x.jpg"_s, u"application/pdf"_s, AttachmentSendKind::file},
      {u"C:\\Photos\\IMG_1.JPEG"_s, u"application/octet-stream"_s, AttachmentSendKind::image},
      {u"/home/ann/pics/sunset.heic"_s, u"*/*"_s, AttachmentSendKind::image},
      {u"/home/ann/pics/sunset.webp"_s, std::nullopt, AttachmentSendKind::image},
      {u"/home/ann/pics/clip.mp4"_s, std::nullopt, AttachmentSendKind::file},
      {u"C:\\photos.jpg\\notes"_s, std::nullopt, AttachmentSendKind::file},
      {u"/home/ann/photos.png/notes"_s, u""_s, AttachmentSendKind::file},
      {u"/home/ann/.png"_s, std::nullopt, AttachmentSendKind::file},
      {u"C:\\Users\\ann\\.jpg"_s, std::nullopt, AttachmentSendKind::file},
      {u"photo."_s, std::nullopt, AttachmentSendKind::file},
      {u"README"_s, std::nullopt, AttachmentSendKind::file},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(attachmentSendKindFor(c.path, c.mime), c.expected)
        << c.path.toStdString() << " / " << c.mime.value_or(u"(none)"_s).toStdString();
  }
}

}  // namespace
}  // namespace halvoren
