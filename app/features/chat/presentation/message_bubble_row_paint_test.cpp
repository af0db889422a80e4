#include "app/features/chat/presentation/message_bubble_row.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/media/avatar_images.h"
#include "app/core/ui/media/deferred_avatar_images_testing.h"
#include "app/features/chat/presentation/bubble_message_row_builder.h"
#include "app/features/chat/presentation/message_list_model.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/painted_texts.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <tuple>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

constexpr double kRepaintWidth = 420;

ChatMessage repaintMessage(qint64 id, MessageContent content, bool mine) {
  ChatMessage m;
  m.id = id;
  m.localId = u"srv-"_s + QString::number(id);
  m.senderId = mine ? 1 : 3;
  m.senderName = mine ? u"Me"_s : u"Boris Ivanov"_s;
  m.isMine = mine;
  m.sentAt = DateTime::local(2024, 3, 5, 9, 5);
  m.content = std::move(content);
  return m;
}

// A row of every painted part that keeps a layout between paints: sender, quote, forwarded header, reactions,
// meta row with an edited mark and a read count, avatar, poll texts, a channel post's comments footer.
QList<ChatMessage> repaintMessages() {
  ChatMessage text = repaintMessage(1, TextContent{u"Coffee after the service? Bring cups"_s}, false);
  text.replyTo = ReplyInfo{9, 2, u"Anna"_s, u"TEXT"_s, u"Who brings cups?"_s, std::nullopt};
  text.forwardedFrom = ForwardedFromInfo{u"Maria"_s, std::nullopt};
  const QList<ChatUserPreview> three{ChatUserPreview{7, u"Olga"_s}, ChatUserPreview{8, u"Пётр"_s},
                                     ChatUserPreview{9, u"Anna"_s}};
  text.reactions = {MessageReaction{u"❤️"_s, 3, true, three}, MessageReaction{u"👍"_s, 1, false, {}}};
  text.editedAt = DateTime::local(2024, 3, 5, 9, 7);
  ChatMessage mine = repaintMessage(2, TextContent{u"I'll come at nine."_s}, true);
  mine.status = MessageDeliveryStatus::read;
  mine.readCount = 4;
  ChatMessage poll =
      repaintMessage(3,
                     PollContent{u"Which day suits?"_s,
                                 {PollOption{1, u"Saturday"_s, 3, three}, PollOption{2, u"Sunday"_s, 1, {}}},
                                 false,
                                 false,
                                 false,
                                 {1},
                                 4},
                     false);
  ChatMessage post = repaintMessage(4, TextContent{u"Sunday service starts at 10."_s}, false);
  post.discussionRootMessageId = 4;
  post.commentCount = 2;
  post.recentCommenters = QList<ChatUserPreview>{ChatUserPreview{7, u"Olga"_s, u"S"_s}};
  return {text, mine, poll, post};
}

class MessageBubbleRowRepaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    labels_ =
        std::make_shared<const ChatListLabels>(ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s));
  }
  void TearDown() override { clearApplicationTheme(); }

  std::unique_ptr<MessageBubbleRow> makeRow(const ChatMessage& m) {
    MessageDisplayItem item;
    item.key = messageRowKey(m);
    item.message = &m;
    item.showTail = true;
    item.showSenderName = true;
    item.showAvatar = true;
    const bool channel = m.discussionRootMessageId.has_value();
    MessageBubbleInputs inputs{labels_, {}, !channel, channel, nullptr, nullptr};
    inputs.showReactorFaces = true;
    return std::make_unique<MessageBubbleRow>(item, std::move(inputs));
  }

  QImage painted(MessageBubbleRow& row) {
    const double height = row.measure(kRepaintWidth, &view_);
    QImage image(QSize(int(kRepaintWidth), int(std::ceil(height))), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    row.paint(painter, ListRowPaint{QRectF(0, 0, kRepaintWidth, height), &view_, std::nullopt});
    return image;
  }

  QWidget view_;
  std::shared_ptr<const ChatListLabels> labels_;
};

// What a row keeps from its first paint must never show through a later one: painted again it looks the
// same, and after the theme changes it looks as a row made under the new theme.
TEST_F(MessageBubbleRowRepaintTest, ARepaintLooksAsAFreshRowUnderTheThemeInForce) {
  for (const ChatMessage& m : repaintMessages()) {
    SCOPED_TRACE(m.localId.toStdString());
    setApplicationTheme(HalvorenTheme::light());
    auto kept = makeRow(m);
    const QImage light = painted(*kept);
    EXPECT_EQ(painted(*kept), light) << "painted again";

    setApplicationTheme(HalvorenTheme::dark());
    const QImage dark = painted(*kept);
    EXPECT_NE(dark, light);
    EXPECT_EQ(dark, painted(*makeRow(m))) << "after the switch to dark";

    setApplicationTheme(HalvorenTheme::light());
    EXPECT_EQ(painted(*kept), light) << "back in light";
  }
}

// The author of a message in a group, and of a channel post beside the name, is shown by their photo once it
// has come through the window's avatar images; the initials stand there until then and after a failure.
TEST_F(MessageBubbleRowRepaintTest, AnAuthorsPhotoStandsInTheirAvatarOnceItHasCome) {
  foundation::FakeClock clock;
  auto images = std::make_shared<DeferredAvatarImages>();
  setAvatarImages(&view_, images);
  const QString photo = u"https://api.test/api/v1/media/avatar/user:3:boris.jpg/thumb-96"_s;
  const auto redPixels = [](const QImage& image) {
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) red += image.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
    }
    return red;
  };
  ChatMessage group = repaintMessage(1, TextContent{u"Coffee after the service?"_s}, false);
  ChatMessage post = repaintMessage(4, TextContent{u"Sunday service starts at 10."_s}, false);
  post.discussionRootMessageId = 4;
  for (ChatMessage* m : {&group, &post}) m->senderAvatarUrl = u"avatars/3/boris.jpg"_s;
  for (const auto& [what, m, arrives] :
       {std::tuple{"group, arrives", &group, true}, std::tuple{"channel post, arrives", &post, true},
        std::tuple{"group, fails", &group, false}}) {
    SCOPED_TRACE(what);
    images->requested.clear();
    auto row = makeRow(*m);
    const QImage before = painted(*row);
    ASSERT_EQ(images->requested, QStringList{photo});
    EXPECT_EQ(redPixels(before), 0) << "the initials stand there while it loads";
    if (arrives) {
      images->arrive(photo, Qt::red);
    } else {
      images->fail(photo);
    }
    clock.flushMicrotasks();
    const QImage after = painted(*row);
    if (arrives) {
      EXPECT_GT(redPixels(after), 300) << "the photo fills the avatar circle";
    } else {
      EXPECT_EQ(after, before) << "the initials stay after a failure";
    }
  }
  setAvatarImages(&view_, nullptr);
}

// The copy of a row that the message menu shows where the row stood paints a group's pill with its count,
// where the row paints its reactors' faces.
TEST_F(MessageBubbleRowRepaintTest, TheMenusCopyOfARowShowsThePillsCountInPlaceOfFaces) {
  ChatMessage m = repaintMessage(5, TextContent{u"Thanks"_s}, false);
  m.reactions = {
      MessageReaction{u"👍"_s, 2, false, {ChatUserPreview{7, u"Olga"_s}, ChatUserPreview{8, u"Пётр"_s}}}};
  MessageListModel rows(std::make_shared<BubbleMessageRowBuilder>());
  rows.setContext({labels_, true, false});
  rows.setMessages({m});
  const std::optional<int> index = rows.indexOfKey(messageRowKey(m));
  ASSERT_TRUE(index.has_value());
  const auto paintedTexts = [&](ListRowElement* copy) {
    const double height =
        copy ? copy->measure(kRepaintWidth, &view_) : rows.measure(*index, kRepaintWidth, &view_);
    foundation::testing::PaintedTexts texts(QSize(int(kRepaintWidth), int(std::ceil(height))));
    QPainter painter(&texts);
    const ListRowPaint at{QRectF(0, 0, kRepaintWidth, height), &view_, std::nullopt};
    if (copy)
      copy->paint(painter, at);
    else
      rows.paint(*index, painter, at);
    return texts.texts();
  };
  const QStringList row = paintedTexts(nullptr);
  EXPECT_TRUE(row.contains(u"O"_s) && row.contains(u"П"_s)) << row.join(u" | "_s).toStdString();
  EXPECT_FALSE(row.contains(u"2"_s)) << row.join(u" | "_s).toStdString();
  const std::unique_ptr<ListRowElement> copy = rows.buildInertCopy(*index);
  const QStringList copied = paintedTexts(copy.get());
  EXPECT_TRUE(copied.contains(u"2"_s)) << copied.join(u" | "_s).toStdString();
  EXPECT_FALSE(copied.contains(u"O"_s) || copied.contains(u"П"_s)) << copied.join(u" | "_s).toStdString();
}

}  // namespace
}  // namespace halvoren
