// A person's name, a chat's title and a message's preview drawn beside other text (the announcement of a
// new message in its banner and its desktop notification, the chats list row, a mention, a reply quote, a
// forwarded header) read in the order they were written, whatever direction controls they hold: none of
// those controls is painted or handed on but the isolates that set each apart, and nothing is painted right
// to left.
#include "app/core/notifications/chat_activity_arbiter.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/banners/incoming_message_banner.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows.h"
#include "app/features/chat/presentation/message_bubble_row.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/testing/painted_texts.h"

#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::testing::PaintedTexts;

constexpr qint64 kChatId = 41;
constexpr qint64 kSenderId = 7;
constexpr qint64 kMe = 1;

// The embeddings, overrides, isolates and marks of bidirectional text, but the first-strong isolate and its
// end, which set a name apart and show nothing.
bool isDirectionControlCharacter(QChar c) {
  static const QString controls = u"\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u200E\u200F\u061C"_s;
  return controls.contains(c);
}

QString run(const QString& text) { return u"\u2068"_s + text + u"\u2069"_s; }

struct Case {
  const char* label;
  QString title;
  QString name;
  QString preview;
  // As each must read, in its written order.
  QString titleShown;
  QString nameShown;
  QString previewShown;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"a name ending in U+202E", u"Youth retreat"_s, u"Eve Ray\u202E"_s, u"gpj.exe"_s, u"Youth retreat"_s,
       u"Eve Ray_"_s, u"gpj.exe"_s},
      {"a preview opening with U+202E", u"Youth retreat"_s, u"Eve Ray"_s, u"\u202Egpj.exe"_s,
       u"Youth retreat"_s, u"Eve Ray"_s, u"_gpj.exe"_s},
      {"a name opening an isolate with U+2067 it never closes", u"Youth retreat"_s, u"\u2067Eve Ray"_s,
       u"send 1500 to 4276"_s, u"Youth retreat"_s, u"_Eve Ray"_s, u"send 1500 to 4276"_s},
      {"U+202D in the name, U+2067 and U+202E in the preview", u"Youth retreat"_s, u"Eve\u202D Ray"_s,
       u"4276\u2067 1234\u202E ok"_s, u"Youth retreat"_s, u"Eve_ Ray"_s, u"4276_ 1234_ ok"_s},
      {"a title holding U+202E", u"Youth\u202E retreat"_s, u"Eve Ray"_s, u"see you at 7"_s,
       u"Youth_ retreat"_s, u"Eve Ray"_s, u"see you at 7"_s},
  };
  return all;
}

// Every painted run holds no direction control and is laid out left to right, and each of `expected` reads
// within one painted line as it was written.
void expectReadsAsWritten(const PaintedTexts& painted, const QStringList& expected, const char* surface) {
  SCOPED_TRACE(surface);
  const QStringList lines = painted.shownLines();
  QStringList withControls;
  QStringList rightToLeft;
  for (const PaintedTexts::Run& run : painted.runs()) {
    if (std::any_of(run.text.cbegin(), run.text.cend(), isDirectionControlCharacter))
      withControls << run.text;
    if (run.rightToLeft) rightToLeft << run.text;
  }
  EXPECT_TRUE(withControls.isEmpty())
      << "direction controls painted in \"" << withControls.join(u"\" | \""_s).toStdString() << "\"";
  EXPECT_TRUE(rightToLeft.isEmpty()) << "painted right to left: \""
                                     << rightToLeft.join(u"\" | \""_s).toStdString() << "\"";
  for (const QString& text : expected) {
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [&](const QString& l) { return l.contains(text); }))
        << "no painted line reads \"" << text.toStdString() << "\"; the lines read: \""
        << lines.join(u"\" | \""_s).toStdString() << "\"";
  }
}

class NamesBesideTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    labels_ =
        std::make_shared<const ChatListLabels>(ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s));
  }
  void TearDown() override { clearApplicationTheme(); }

  // The announcement of the sender's new message while the window is in front (a banner) or behind it (a
  // desktop notification); both come from the same decision.
  static SurfaceChatActivity announced(const Case& c, bool foreground) {
    ChatActivityEvent event;
    event.chatId = kChatId;
    event.unreadCount = 1;
    event.preview = c.preview;
    event.lastMessageId = 300;
    event.senderId = kSenderId;
    event.senderName = c.name;
    event.kind = u"MESSAGE"_s;
    event.messageType = u"TEXT"_s;
    ChatRowSummary row;
    row.id = kChatId;
    row.title = c.title;
    const GateContext gate{.foreground = foreground, .activeChatId = std::nullopt, .viewedChatIds = {}};
    return std::get<SurfaceChatActivity>(decideChatActivity(event, row, kMe, gate, std::nullopt, true));
  }

  void paintBanner(const SurfaceChatActivity& activity, PaintedTexts& painted) {
    IncomingMessageBanner banner({.title = activity.title.value_or(QString()),
                                  .body = composeChatActivityBody(activity, u"New message"_s),
                                  .chatId = activity.chatId});
    banner.resize(kBannerWidth, banner.heightForWidth(kBannerWidth));
    banner.render(&painted);
  }

  void paintChatRow(const Case& c, PaintedTexts& painted) {
    ChatListItem item;
    item.id = kChatId;
    item.editAbout().type = ChatType::GROUP;
    item.editAbout().isGroup = true;
    item.editAbout().title = c.title;
    item.lastMessageText = c.preview;
    item.lastMessageType = u"TEXT"_s;
    item.lastMessageSenderName = c.name;
    item.lastMessageAt = DateTime::local(2026, 12, 16, 9, 5);
    ChatListRows rows;
    rows.setItems(ChatRows{item}, DateTime::local(2026, 12, 16, 15, 0));
    QPainter painter(&painted);
    rows.paint(0, painter,
               ListRowPaint{QRectF(0, 0, kWidth, ChatListRows::kRowHeight), &view_, std::nullopt});
  }

  void paintBubble(const ChatMessage& m, const QHash<QString, QString>& names, PaintedTexts& painted) {
    MessageDisplayItem item;
    item.key = messageRowKey(m);
    item.message = &m;
    item.showTail = true;
    item.showSenderName = true;
    MessageBubbleRow row(item, {labels_, names, /*isGroup*/ true, false, nullptr, nullptr});
    const double height = row.measure(kWidth, &view_);
    QPainter painter(&painted);
    row.paint(painter, ListRowPaint{QRectF(0, 0, kWidth, height), &view_, std::nullopt});
  }

  static ChatMessage messageFrom(qint64 senderId, const QString& senderName, const QString& text) {
    ChatMessage m;
    m.id = 301;
    m.localId = u"srv-301"_s;
    m.chatId = kChatId;
    m.senderId = senderId;
    m.senderName = senderName;
    m.sentAt = DateTime::local(2026, 12, 16, 9, 5);
    m.content = TextContent{text};
    return m;
  }

  static constexpr double kWidth = 640;
  static constexpr int kBannerWidth = 600;
  QWidget view_;
  std::shared_ptr<const ChatListLabels> labels_;
};

TEST_F(NamesBesideTextTest, NamesTitlesAndPreviewsReadInTheOrderTheyWereWritten) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.label);
    const QString line = c.nameShown + u": "_s + c.previewShown;

    for (const bool foreground : {true, false}) {
      const SurfaceChatActivity activity = announced(c, foreground);
      // What the desktop's notification service is handed.
      EXPECT_EQ(composeChatActivityBody(activity, u"New message"_s),
                run(c.nameShown) + u": "_s + run(c.previewShown));
      EXPECT_EQ(activity.title, c.titleShown);
      if (foreground) {
        PaintedTexts painted(QSize(kBannerWidth, 200));
        paintBanner(activity, painted);
        expectReadsAsWritten(painted, {c.titleShown, line}, "the banner");
      }
    }

    {
      PaintedTexts painted(QSize(int(kWidth), int(ChatListRows::kRowHeight)));
      paintChatRow(c, painted);
      expectReadsAsWritten(painted, {c.titleShown, line}, "the chats row");
    }

    // Another member mentions the sender by name.
    {
      const ChatMessage m = messageFrom(9, u"Olga"_s, u"@eve send 1500 to card 4276"_s);
      const QHash<QString, QString> names{{u"eve"_s, c.name}};
      const QString mention = u"@"_s + c.nameShown + u" send 1500 to card 4276"_s;
      EXPECT_EQ(MessageBubbleRow::shownText(m, names),
                u"@"_s + run(c.nameShown) + u" send 1500 to card 4276"_s);
      PaintedTexts painted(QSize(int(kWidth), 400));
      paintBubble(m, names, painted);
      expectReadsAsWritten(painted, {mention}, "a mention");
    }

    // A reply quotes the sender's message; the reply's own sender is named above it.
    {
      ChatMessage m = messageFrom(kSenderId, c.name, u"ok"_s);
      m.replyTo = ReplyInfo{300, kSenderId, c.name, u"TEXT"_s, c.preview, std::nullopt};
      PaintedTexts painted(QSize(int(kWidth), 400));
      paintBubble(m, {}, painted);
      expectReadsAsWritten(painted, {c.nameShown, c.previewShown}, "a reply quote");
    }

    // A message forwarded from the sender names them in its header.
    {
      ChatMessage m = messageFrom(9, u"Olga"_s, u"ok"_s);
      m.forwardedFrom = ForwardedFromInfo{c.name, std::nullopt};
      PaintedTexts painted(QSize(int(kWidth), 400));
      paintBubble(m, {}, painted);
      expectReadsAsWritten(painted, {c.nameShown}, "a forwarded header");
    }
  }
}

}  // namespace
}  // namespace halvoren
