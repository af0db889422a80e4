// What a screen reader hears of the message list's rows, read through the list's accessibility interface.
#include "app/features/chat/presentation/message_spoken_row.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/presentation/bubble_message_row_builder.h"
#include "app/features/chat/presentation/message_list_model.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/testing/run_async.h"

#include <QtGui/QAccessible>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

struct SpokenCase {
  const char* what;
  QString language;
  ChatMessage message;
  QString heard;
};

ChatMessage spokenMessage(qint64 id, MessageContent content) {
  ChatMessage m;
  m.id = id;
  m.localId = u"srv-"_s + QString::number(id);
  m.senderId = 7;
  m.senderName = u"Anna"_s;
  m.sentAt = DateTime::local(2024, 3, 5, 9, 5);
  m.content = std::move(content);
  return m;
}

ChatMessage mine(ChatMessage m, MessageDeliveryStatus status) {
  m.isMine = true;
  m.senderId = 1;
  m.status = status;
  return m;
}

ChatMessage reacted(ChatMessage m) {
  m.reactions = {MessageReaction{u"👍"_s, 2, false, {}}, MessageReaction{u"❤️"_s, 1, true, {}}};
  return m;
}

ChatMessage edited(ChatMessage m) {
  m.editedAt = DateTime::local(2024, 3, 5, 9, 7);
  return m;
}

class MessageSpokenRowTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override { clearApplicationTheme(); }

  // The names of the rows in view, as the list's accessibility interface gives them.
  QStringList heardRows(const QString& language, const QList<ChatMessage>& newestFirst, int unread = 0,
                        bool group = true) {
    rows_.setToday(QDate(2024, 3, 5));
    rows_.setContext({std::make_shared<const ChatListLabels>(
                          ChatListLabels::of(lookupAppLocalizations(language), language)),
                      group, false});
    rows_.setUnreadCountAtOpen(unread);
    rows_.setMessages(newestFirst);
    view_.setReversed(true);
    view_.resize(360, 600);
    view_.setModel(&rows_);
    view_.show();
    foundation::testing::settleUi();
    QStringList names;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view_.viewport());
    if (!list) return names;
    for (int i = 0; i < list->childCount(); ++i) {
      if (QAccessibleInterface* row = list->child(i)) names.append(row->text(QAccessible::Name));
    }
    return names;
  }

  MessageListModel rows_{std::make_shared<BubbleMessageRowBuilder>()};
  VirtualListView view_;
};

TEST_F(MessageSpokenRowTest, AMessageRowIsHeardWithItsSenderKindTimeStateAndReactions) {
  const QList<SpokenCase> cases{
      SpokenCase{"another member's text", u"en"_s, spokenMessage(1, TextContent{u"See you at seven"_s}),
                 u"Anna, See you at seven, 09:05"_s},
      SpokenCase{"one's own text, read", u"en"_s,
                 mine(spokenMessage(2, TextContent{u"On my way"_s}), MessageDeliveryStatus::read),
                 u"You, On my way, 09:05, Read"_s},
      SpokenCase{"one's own text, still sending", u"en"_s,
                 mine(spokenMessage(3, TextContent{u"On my way"_s}), MessageDeliveryStatus::sending),
                 u"You, On my way, 09:05, Sending"_s},
      SpokenCase{"one's own text that failed", u"en"_s,
                 mine(spokenMessage(4, TextContent{u"On my way"_s}), MessageDeliveryStatus::failed),
                 u"You, On my way, 09:05, Not sent"_s},
      SpokenCase{"an edited text with reactions", u"en"_s,
                 reacted(edited(spokenMessage(5, TextContent{u"Moved to eight"_s}))),
                 u"Anna, Moved to eight, 09:05, edited, Reactions: 👍 2, ❤️ 1"_s},
      SpokenCase{"a photo with a caption", u"en"_s, spokenMessage(6, ImageContent{u"Sunset"_s}),
                 u"Anna, Photo, Sunset, 09:05"_s},
      SpokenCase{"a photo without a caption", u"en"_s, spokenMessage(7, ImageContent{}),
                 u"Anna, Photo, 09:05"_s},
      SpokenCase{"a file without a caption, with its size and type", u"en"_s,
                 spokenMessage(8, FileContent{u"rota.pdf"_s, 2048, u"application/pdf"_s, {}}),
                 u"Anna, File, rota.pdf, 2 KB · \u2068application/pdf\u2069, 09:05"_s},
      SpokenCase{"a file whose type, as the sender gave it, breaks the line and turns the text", u"en"_s,
                 spokenMessage(13, FileContent{u"rota.pdf"_s, 2048, u"text/plain\u2028\u202Efdp"_s, {}}),
                 u"Anna, File, rota.pdf, 2 KB · \u2068text/plain _fdp\u2069, 09:05"_s},
      SpokenCase{"one's own photo in Russian", u"ru"_s,
                 mine(spokenMessage(9, ImageContent{u"Закат"_s}), MessageDeliveryStatus::sent),
                 u"Вы, Фото, Закат, 09:05, Отправлено"_s},
  };
  for (const SpokenCase& c : cases) {
    const QStringList heard = heardRows(c.language, {c.message});
    EXPECT_TRUE(heard.contains(c.heard)) << c.what << ": heard " << heard.join(u" | "_s).toStdString();
  }
}

// A reaction whose pill shows faces is heard with the names of who reacted, each read in the order it was
// written; where the pill shows a number, the number.
TEST_F(MessageSpokenRowTest, AReactionIsHeardWithWhoReactedWhereItsPillShowsTheirFaces) {
  const ChatUserPreview maria{2, u"Мария"_s, u"Иванова"_s, std::nullopt, std::nullopt};
  const ChatUserPreview shai{3, u"שי"_s, std::nullopt, std::nullopt, std::nullopt};
  struct Case {
    const char* what;
    bool group;
    QList<ChatUserPreview> reactors;
    QString heard;
  };
  const QList<Case> cases{
      {"in a group, both reactors known",
       true,
       {maria, shai},
       u"Anna, Thanks, 09:05, Reactions: \u2068👍\u2069 \u2068Мария Иванова\u2069, \u2068שי\u2069"_s},
      {"in a group, one of the two reactors known", true, {maria}, u"Anna, Thanks, 09:05, Reactions: 👍 2"_s},
      {"in a personal chat, both reactors known",
       false,
       {maria, shai},
       u"Anna, Thanks, 09:05, Reactions: 👍 2"_s},
  };
  for (const Case& c : cases) {
    ChatMessage m = spokenMessage(20, TextContent{u"Thanks"_s});
    m.reactions = {MessageReaction{u"👍"_s, 2, false, c.reactors}};
    const QStringList heard = heardRows(u"en"_s, {m}, 0, c.group);
    EXPECT_TRUE(heard.contains(c.heard)) << c.what << ": heard " << heard.join(u" | "_s).toStdString();
  }
}

// A file's name is read as its bubble draws it, in the order it was written: a control of bidirectional text
// in it is read as the "_" the bubble draws in its place, never as a name that reads "photoexe.jpg".
TEST_F(MessageSpokenRowTest, AFilesNameIsHeardAsItsBubbleDrawsIt) {
  const char16_t controls[] = {0x202E, 0x202D, 0x202B, 0x2066, 0x2067,
                               0x2068, 0x2069, 0x200E, 0x200F, 0x061C};
  for (const char16_t c : controls) {
    SCOPED_TRACE(QString::number(int(c), 16).toStdString());
    const ChatMessage file = spokenMessage(
        12, FileContent{u"photo"_s + QChar(c) + u"gpj.exe"_s, 2048, u"application/octet-stream"_s, {}});
    const QStringList heard = heardRows(u"en"_s, {file});
    EXPECT_TRUE(
        heard.contains(u"Anna, File, photo_gpj.exe, 2 KB · \u2068application/octet-stream\u2069, 09:05"_s))
        << "heard " << heard.join(u" | "_s).toStdString();
  }
}

TEST_F(MessageSpokenRowTest, TheUnreadDividerIsHeardByItsLabel) {
  const QStringList heard = heardRows(
      u"en"_s, {spokenMessage(11, TextContent{u"Second"_s}), spokenMessage(10, TextContent{u"First"_s})}, 1);
  EXPECT_TRUE(heard.contains(u"Unread messages"_s)) << heard.join(u" | "_s).toStdString();
}

}  // namespace
}  // namespace halvoren
