#include "app/features/chat/presentation/message_bubble_row.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/media/picture_notes_testing.h"
#include "app/features/chat/domain/chat_media_proxy.h"
#include "app/features/chat/presentation/bubble_image_source.h"
#include "app/features/chat/presentation/bubble_message_row_builder.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/fake_clock.h"
#include "foundation/ports/fake_url_launcher.h"
#include "foundation/testing/run_async.h"

#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

ChatMessage bubbleMessage(qint64 id, MessageContent content, bool mine = false) {
  ChatMessage m;
  m.id = id;
  m.localId = u"srv-"_s + QString::number(id);
  m.senderId = mine ? 1 : 2;
  m.senderName = mine ? u"Me"_s : u"Anna Petrova"_s;
  m.isMine = mine;
  m.sentAt = DateTime::local(2024, 3, 5, 9, 5);
  m.content = std::move(content);
  return m;
}

// The item points at `m`, which must live until the row is made (the row keeps a copy).
MessageDisplayItem itemOf(const ChatMessage& m, bool showTail = true) {
  MessageDisplayItem item;
  item.key = messageRowKey(m);
  item.message = &m;
  item.showTail = showTail;
  item.showSenderName = true;
  item.showAvatar = true;
  return item;
}

const QHash<QString, QString> kNames{{u"anna"_s, u"Anna Petrova"_s}, {u"boris"_s, u"  "_s}};

class MessageBubbleRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    labels_ =
        std::make_shared<const ChatListLabels>(ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s));
  }
  void TearDown() override { clearApplicationTheme(); }

  MessageBubbleRow row(ChatMessage m, bool isGroup = false, bool isChannel = false, bool showTail = true) {
    return MessageBubbleRow(itemOf(m, showTail), {labels_, kNames, isGroup, isChannel, nullptr, nullptr});
  }

  // Every part a sweep over the row finds, with the first point that answers it.
  QHash<QString, QPointF> partsOf(MessageBubbleRow& r, double width) {
    QHash<QString, QPointF> parts;
    const double height = r.measure(width, &view_);
    for (double y = 0; y < height; y += 2)
      for (double x = 0; x < width; x += 2) {
        const QString part = r.hitTest({x, y}, width, &view_);
        if (!part.isEmpty() && !parts.contains(part)) parts.insert(part, {x, y});
      }
    return parts;
  }

  QWidget view_;
  std::shared_ptr<const ChatListLabels> labels_;
};

TEST_F(MessageBubbleRowTest, MentionsShowNamesAndALinkKeepsItsMention) {
  struct Case {
    QString text;
    QString shown;
    QStringList parts;
    QStringList absent;
  };
  const Case cases[] = {
      {u"ask @ANNA now"_s, u"ask @\u2068Anna Petrova\u2069 now"_s, {u"mention:anna"_s}, {}},
      {u"ask @boris"_s, u"ask @boris"_s, {u"mention:boris"_s}, {}},
      {u"ask @carl"_s, u"ask @carl"_s, {}, {u"mention:carl"_s}},
      {u"see https://example.org/@anna today"_s,
       u"see https://example.org/@anna today"_s,
       {u"link:https://example.org/@anna"_s},
       {u"mention:anna"_s}},
  };
  for (const auto& c : cases) {
    auto r = row(bubbleMessage(1, TextContent{c.text}));
    EXPECT_EQ(r.selectableText(), c.shown) << c.text.toStdString();
    EXPECT_EQ(MessageBubbleRow::shownText(bubbleMessage(1, TextContent{c.text}), kNames), c.shown);
    const auto parts = partsOf(r, 375);
    for (const auto& p : c.parts) EXPECT_TRUE(parts.contains(p)) << p.toStdString();
    for (const auto& p : c.absent) EXPECT_FALSE(parts.contains(p)) << p.toStdString();
    EXPECT_TRUE(parts.contains(u"bubble"_s)) << "plain text answers as the bubble";
  }
}

TEST_F(MessageBubbleRowTest, SideTailAndGutterFollowTheSenderAndTheChat) {
  ChatMessage photo = bubbleMessage(3, ImageContent{});
  ChatAttachment a;
  a.mediaUploadId = 9;
  a.kind = QString::fromUtf16(chat_media_kind::image);
  a.width = 800;
  a.height = 600;
  photo.attachments = {a};
  ChatMessage reacted = photo;
  reacted.reactions = {MessageReaction{u"👍"_s, 2, true, {}}};
  struct Case {
    const char* name;
    ChatMessage message;
    bool isGroup;
    bool isChannel;
    bool outgoing;
    bool tail;
    double left;  // the bubble's left edge; -1 for "on the right edge"
  };
  const Case cases[] = {
      {"own message stands on the right", bubbleMessage(1, TextContent{u"hi"_s}, true), false, false, true,
       true, -1},
      {"own channel post stands on the left", bubbleMessage(1, TextContent{u"hi"_s}, true), false, true,
       false, true, 0},
      {"another member in a group leaves the gutter", bubbleMessage(2, TextContent{u"hi"_s}), true, false,
       false, true, 46},
      {"a media-only photo has no tail", photo, false, false, false, false, 0},
      {"a reaction brings the tail back", reacted, false, false, false, true, 0},
  };
  for (const auto& c : cases) {
    auto r = row(c.message, c.isGroup, c.isChannel);
    r.measure(400, &view_);
    EXPECT_EQ(r.isOutgoing(), c.outgoing) << c.name;
    EXPECT_EQ(r.hasTail(), c.tail) << c.name;
    if (c.left < 0)
      EXPECT_DOUBLE_EQ(r.bubbleRect().right(), 400) << c.name;
    else
      EXPECT_DOUBLE_EQ(r.bubbleRect().left(), c.left) << c.name;
  }
}

TEST_F(MessageBubbleRowTest, PartsOfHeadersReactionsAndAFailedMessage) {
  ChatMessage m = bubbleMessage(4, TextContent{u"Coffee after the service?"_s});
  m.replyTo = ReplyInfo{3, 2, u"Boris"_s, u"TEXT"_s, u"Who brings cups?"_s, std::nullopt};
  m.reactions = {MessageReaction{u"❤️"_s, 3, false, {}}};
  auto r = row(m, true);
  const auto parts = partsOf(r, 400);
  for (const auto& p : {u"reply-quote"_s, u"sender"_s, u"reaction:❤️"_s, u"avatar"_s, u"bubble"_s})
    EXPECT_TRUE(parts.contains(p)) << p.toStdString();

  ChatMessage failed = bubbleMessage(5, TextContent{u"see https://example.org"_s}, true);
  failed.status = MessageDeliveryStatus::failed;
  auto f = row(failed);
  EXPECT_EQ(partsOf(f, 400).keys(), QList<QString>{u"retry"_s}) << "a failed message offers only its retry";
}

// The time sits on the reactions' line: in an outgoing bubble the pills line up on the right but end before
// it, as they start after the bubble's padding in an incoming one.
TEST_F(MessageBubbleRowTest, ReactionsNeverCoverTheTime) {
  for (const bool mine : {false, true}) {
    SCOPED_TRACE(mine ? "outgoing" : "incoming");
    ChatMessage m = bubbleMessage(6, TextContent{u"Beautiful, thank you"_s}, mine);
    m.reactions = {MessageReaction{u"❤️"_s, 1, false, {}}};
    auto r = row(m);
    r.measure(400, &view_);
    const QRectF meta = r.metaRect();
    const QList<QRectF> pills = r.reactionRects();
    ASSERT_EQ(pills.size(), 1);
    EXPECT_FALSE(pills.first().intersects(meta))
        << "pill " << pills.first().right() << " meta " << meta.left();
    EXPECT_LT(qAbs(pills.first().center().y() - meta.center().y()), pills.first().height())
        << "on the same line";
  }
}

TEST_F(MessageBubbleRowTest, ATappedLinkOpensOnlyThroughTheLauncher) {
  QStringList tapped;  // outlives the list that reports into it
  foundation::FakeClock clock;
  QWidget window;
  setWidgetClock(&window, &clock);
  auto launcher = std::make_shared<foundation::FakeUrlLauncher>();
  auto* list = new MessageList(std::make_shared<BubbleMessageRowBuilder>(), &window);
  list->setLabels(labels_, false, false);
  list->setMentionNames(kNames);
  list->setUrlLauncher(launcher);
  QObject::connect(list, &MessageList::partTapped, list,
                   [&tapped](const QString&, const QString& part) { tapped.append(part); });
  list->setMessages({bubbleMessage(2, TextContent{u"ping @anna"_s}),
                     bubbleMessage(1, TextContent{u"read https://example.org/x"_s})});
  window.resize(375, 500);
  list->resize(375, 500);
  window.show();
  foundation::testing::settleUi();

  auto* view = list->view();
  auto clickPart = [&](const QString& key, const QString& part) {
    const auto rect = view->rowRect(key);
    ASSERT_TRUE(rect.has_value()) << key.toStdString();
    const auto index = list->model().indexOfKey(key);
    ASSERT_TRUE(index.has_value());
    for (double y = 0; y < rect->height(); y += 2)
      for (double x = 0; x < rect->width(); x += 2)
        if (list->model().hitTest(*index, {x, y}, rect->width(), view) == part) {
          QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                            (rect->topLeft() + QPointF(x, y)).toPoint());
          return;
        }
    FAIL() << "no " << part.toStdString();
  };
  clickPart(u"msg-srv-1"_s, u"link:https://example.org/x"_s);
  clickPart(u"msg-srv-2"_s, u"mention:anna"_s);
  EXPECT_EQ(launcher->opened, QList<QUrl>{QUrl(u"https://example.org/x"_s)});
  EXPECT_EQ(tapped, (QStringList{u"link:https://example.org/x"_s, u"mention:anna"_s}));
}

// Pictures decoded on demand: none until `decoded` is set, then a red square.
class FakeBubbleImages : public BubbleImageSource {
 public:
  std::optional<QImage> image(const QString& url, const std::optional<QString>& cacheKey, int,
                              std::function<void()> ready) override {
    asked.append(url + u'|' + cacheKey.value_or(QString()));
    ready_ = std::move(ready);
    if (!decoded) return std::nullopt;
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    return red;
  }
  void finish() {
    decoded = true;
    if (ready_) ready_();
  }
  QStringList asked;
  bool decoded = false;

 private:
  std::function<void()> ready_;
};

TEST_F(MessageBubbleRowTest, APhotoShowsItsPlaceholderUntilThePictureIsDecoded) {
  ChatMessage photo = bubbleMessage(6, ImageContent{});
  ChatAttachment a;
  a.mediaUploadId = 21;
  a.kind = QString::fromUtf16(chat_media_kind::image);
  a.width = 400;
  a.height = 300;
  a.medium = u"m.jpg"_s;
  photo.attachments = {a};
  auto images = std::make_shared<FakeBubbleImages>();
  auto proxy = std::make_shared<const ChatMediaProxy>(u"https://media.example.org"_s);
  MessageBubbleRow r(itemOf(photo), {labels_, {}, false, false, images, proxy});
  const double height = r.measure(375, &view_);
  EXPECT_EQ(r.hitTest(r.bubbleRect().center(), 375, &view_), u"media:0"_s);

  auto paintedCentre = [&] {
    QImage canvas(375, int(height), QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    r.paint(painter, {QRectF(0, 0, 375, height), &view_, std::nullopt});
    painter.end();
    return QColor(canvas.pixel(r.bubbleRect().center().toPoint()));
  };
  EXPECT_NE(paintedCentre(), QColor(Qt::red)) << "the placeholder paints first";
  ASSERT_EQ(images->asked.size(), 1);
  EXPECT_TRUE(images->asked.first().startsWith(u"https://media.example.org"_s))
      << images->asked.first().toStdString();
  EXPECT_TRUE(images->asked.first().endsWith(u"|media:21:preview"_s))
      << "a single photo asks for its preview";
  images->finish();
  EXPECT_EQ(paintedCentre(), QColor(Qt::red));
}

// The trace reads a photo of the chat where the list paints it: on its way until decoded, then the picture.
TEST_F(MessageBubbleRowTest, APhotosTileIsNotedAsLoadingThenAsItsPicture) {
  PictureNotesOn notes;
  ChatMessage photo = bubbleMessage(7, ImageContent{});
  ChatAttachment a;
  a.mediaUploadId = 22;
  a.kind = QString::fromUtf16(chat_media_kind::image);
  a.width = 400;
  a.height = 300;
  a.medium = u"m.jpg"_s;
  photo.attachments = {a};
  auto images = std::make_shared<FakeBubbleImages>();
  auto proxy = std::make_shared<const ChatMediaProxy>(u"https://media.example.org"_s);
  MessageBubbleRow r(itemOf(photo), {labels_, {}, false, false, images, proxy});
  const double height = r.measure(375, &view_);
  constexpr double kRowTop = 30;  // the row's place in the list
  PaintingWidget list([&](QPainter& p) {
    p.translate(0, kRowTop);
    r.paint(p, {QRectF(0, 0, 375, height), &view_, std::nullopt});
  });
  list.resize(375, int(height + kRowTop));
  const QPointF centre = r.bubbleRect().center() + QPointF(0, kRowTop);
  const auto shownAtCentre = [&] {
    QStringList states;
    for (const PaintedPicture& picture : picturesPainted(list))
      if (QRectF(picture.box).contains(centre)) states << pictureStateName(picture.state);
    return states.join(u' ').toStdString();
  };
  EXPECT_EQ(shownAtCentre(), "loading");
  images->finish();
  EXPECT_EQ(shownAtCentre(), "image");
}

TEST(MetaMeasureTest, TheCacheIsEmptiedWholeWhenItIsFull) {
  MetaMeasure::clearCache();
  for (int i = 0; i < MetaMeasure::kCapacity; ++i) MetaMeasure::width(u"09:"_s + QString::number(i), 1);
  EXPECT_EQ(MetaMeasure::cacheSize(), 512);
  const double again = MetaMeasure::width(u"09:0"_s, 1);
  EXPECT_EQ(MetaMeasure::cacheSize(), 512) << "a cached text is read, not stored again";
  EXPECT_GT(again, 0);
  MetaMeasure::width(u"edited"_s, 1);
  EXPECT_EQ(MetaMeasure::cacheSize(), 1) << "the 513th text empties the cache first";
  EXPECT_NE(MetaMeasure::width(u"09:05"_s, 1), MetaMeasure::width(u"09:05"_s, 1.3));
  QFont small;
  small.setPixelSize(11);
  QFont large;
  large.setPixelSize(15);
  const double smallHeight = MetaMeasure::lineHeight(small);
  EXPECT_LT(smallHeight, MetaMeasure::lineHeight(large)) << "a kept line height is its own font's only";
  EXPECT_EQ(MetaMeasure::lineHeight(small), smallHeight);
  MetaMeasure::clearCache();
}

// Loaded or removed application fonts may measure the same text differently: no width outlives them.
TEST(MetaMeasureTest, AChangeOfTheApplicationFontsEmptiesTheCache) {
  MetaMeasure::clearCache();
  MetaMeasure::width(u"09:05"_s, 1);
  ASSERT_EQ(MetaMeasure::cacheSize(), 1);
  emit qApp->fontDatabaseChanged();
  EXPECT_EQ(MetaMeasure::cacheSize(), 0);
}

// By keyboard alone a picture opens as a click on it opens it: Return on a photo, an album or a video asks
// for its first picture, while Return on a message without one, and the menu keys on any message, open the
// message's menu.
TEST_F(MessageBubbleRowTest, ReturnOnAPictureOpensItAndTheMenuKeysOpenTheMenu) {
  const auto withPicture = [](qint64 id, MessageContent content, const char16_t* kind, bool deleted = false) {
    ChatMessage m = bubbleMessage(id, std::move(content));
    ChatAttachment a;
    a.mediaUploadId = 40 + id;
    a.kind = QString::fromUtf16(kind);
    a.width = 400;
    a.height = 300;
    a.deleted = deleted;
    m.attachments = {a};
    return m;
  };
  struct Case {
    const char* name;
    ChatMessage message;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString opened;  // the part asked for; empty: the menu opens instead
  };
  const Case cases[] = {
      {"Return on a photo",
       withPicture(1, ImageContent{}, chat_media_kind::image),
       Qt::Key_Return,
       {},
       u"media:0"_s},
      {"Enter on an album",
       withPicture(2, AlbumContent{}, chat_media_kind::image),
       Qt::Key_Enter,
       {},
       u"media:0"_s},
      {"Return on a video",
       withPicture(3, VideoContent{}, chat_media_kind::video),
       Qt::Key_Return,
       {},
       u"media:0"_s},
      {"Return on a text", bubbleMessage(4, TextContent{u"hello"_s}), Qt::Key_Return, {}, {}},
      {"Return on a photo deleted since",
       withPicture(5, ImageContent{}, chat_media_kind::image, true),
       Qt::Key_Return,
       {},
       {}},
      {"the menu key on a photo",
       withPicture(6, ImageContent{}, chat_media_kind::image),
       Qt::Key_Menu,
       {},
       {}},
      {"Shift+F10 on a photo",
       withPicture(7, ImageContent{}, chat_media_kind::image),
       Qt::Key_F10,
       Qt::ShiftModifier,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList opened;
    QStringList menus;
    foundation::FakeClock clock;
    QWidget window;
    setWidgetClock(&window, &clock);
    auto* list = new MessageList(std::make_shared<BubbleMessageRowBuilder>(), &window);
    list->setLabels(labels_, false, false);
    QObject::connect(list, &MessageList::partTapped, list,
                     [&opened](const QString& key, const QString& part) { opened << key + u' ' + part; });
    QObject::connect(list, &MessageList::actionsRequested, list,
                     [&menus](const QString& key, const QString&) { menus << key; });
    list->setMessages({c.message});
    window.resize(375, 500);
    list->resize(375, 500);
    window.show();
    foundation::testing::settleUi();
    const QString key = messageRowKey(c.message);
    auto* view = list->view();
    view->setFocus();
    view->rowKeyboard()->setKey(key);
    QTest::keyClick(view, c.key, c.modifiers);
    if (c.opened.isEmpty()) {
      EXPECT_TRUE(opened.isEmpty()) << opened.join(u", "_s).toStdString();
      EXPECT_EQ(menus, QStringList{key}) << "the message's menu";
    } else {
      EXPECT_EQ(opened, QStringList{key + u' ' + c.opened}) << "what a click on its first picture opens";
      EXPECT_TRUE(menus.isEmpty()) << "no menu over the viewer";
    }
  }
}

}  // namespace
}  // namespace halvoren
