#include "app/features/chat/presentation/bubble_width.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

ChatAttachment widthTestImage(std::optional<qint64> width, std::optional<qint64> height,
                              bool deleted = false) {
  ChatAttachment a;
  a.mediaUploadId = 7;
  a.kind = QString::fromUtf16(chat_media_kind::image);
  a.width = width;
  a.height = height;
  a.deleted = deleted;
  return a;
}

ChatMessage withContent(MessageContent content, QList<ChatAttachment> attachments = {}) {
  ChatMessage m;
  m.content = std::move(content);
  m.attachments = std::move(attachments);
  return m;
}

// The row width whose media limit is exactly `m` in a one-to-one chat.
double rowForMediaLimit(double m) { return m / 0.84; }

TEST(BubbleWidthTest, LimitsFollowTheRowTheSenderAndTheChatKind) {
  struct Case {
    const char* name;
    ChatMessage message;
    double row;
    BubbleWidthOptions options;
    double gutter;
    double maxWidth;
  };
  const Case cases[] = {
      {"text in a one-to-one chat", withContent(TextContent{u"hi"_s}), 1000, {}, 0, 840},
      {"video stops at 360", withContent(VideoContent{}), 1000, {}, 0, 360},
      {"album stops at 360", withContent(AlbumContent{}, {widthTestImage(400, 300)}), 1000, {}, 0, 360},
      {"a channel post may take 0.94",
       withContent(TextContent{u"hi"_s}),
       1000,
       {.hasSender = true, .isChannel = true},
       0,
       940},
      {"another member in a group keeps the avatar gutter",
       withContent(TextContent{u"hi"_s}),
       1000,
       {.hasSender = true},
       46,
       (1000 - 46) * 0.84},
      {"a tall single photo narrows to two thirds",
       withContent(ImageContent{}, {widthTestImage(1000, 2000)}),
       rowForMediaLimit(300),
       {},
       0,
       200},
      {"a wide single photo fills the media limit",
       withContent(ImageContent{}, {widthTestImage(2000, 1000)}),
       rowForMediaLimit(300),
       {},
       0,
       300},
      {"a photo without dimensions uses the media limit",
       withContent(ImageContent{}, {widthTestImage(std::nullopt, 500)}),
       rowForMediaLimit(300),
       {},
       0,
       300},
      {"two photos use the media limit",
       withContent(ImageContent{}, {widthTestImage(1000, 2000), widthTestImage(1000, 2000)}),
       rowForMediaLimit(300),
       {},
       0,
       300},
      {"a deleted photo does not hug media",
       withContent(ImageContent{}, {widthTestImage(1000, 2000, true)}),
       1000,
       {},
       0,
       840},
  };
  for (const auto& c : cases) {
    const BubbleWidth w = bubbleWidth(c.message, c.row, c.options);
    EXPECT_DOUBLE_EQ(w.gutter, c.gutter) << c.name;
    EXPECT_NEAR(w.maxWidth, c.maxWidth, 1e-9) << c.name;
    EXPECT_NEAR(w.mediaHeight, w.mediaLimit * 4 / 3, 1e-9) << c.name;
  }
}

}  // namespace
}  // namespace halvoren
