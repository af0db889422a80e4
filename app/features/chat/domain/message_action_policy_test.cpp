#include "app/features/chat/domain/message_action_policy.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

ChatAttachment media(const char16_t* kind, std::optional<qint64> id) {
  ChatAttachment a;
  a.kind = QString::fromUtf16(kind);
  a.mediaUploadId = id;
  return a;
}

ChatMessage message(MessageContent content, bool mine = false, QList<ChatAttachment> attachments = {}) {
  ChatMessage m;
  m.id = 5;
  m.localId = u"srv-5"_s;
  m.content = std::move(content);
  m.isMine = mine;
  m.attachments = std::move(attachments);
  return m;
}

// The actions as a word list, so that a failing case shows what differs.
QStringList names(const MessageActions& a) {
  QStringList out;
  const std::pair<bool, const char*> all[] = {{a.reply, "reply"},     {a.replyInComments, "replyInComments"},
                                              {a.forward, "forward"}, {a.copy, "copy"},
                                              {a.photo, "photo"},     {a.file, "file"},
                                              {a.pin, "pin"},         {a.unpin, "unpin"},
                                              {a.edit, "edit"},       {a.remove, "delete"}};
  for (const auto& [on, name] : all) {
    if (on) out.append(QString::fromLatin1(name));
  }
  return out;
}

TEST(MessageActionPolicyTest, ActionsPerChatAndMessage) {
  const MessageActionPolicy group{false, true, false, false, true};
  const MessageActionPolicy moderatedGroup{false, true, true, false, true};
  const MessageActionPolicy readOnlyChannel{true, false, false, true, true};
  const MessageActionPolicy postingChannel{true, true, false, true, true};
  const MessageActionPolicy noFileCopy{false, true, false, false, false};

  ChatMessage post = message(TextContent{u"News"_s});
  post.discussionRootMessageId = 77;
  ChatMessage sending = message(TextContent{u"hi"_s}, true);
  sending.status = MessageDeliveryStatus::sending;
  ChatMessage failed = sending;
  failed.status = MessageDeliveryStatus::failed;
  ChatMessage unsent = message(TextContent{u"hi"_s}, true);
  unsent.id.reset();

  struct Case {
    const char* what;
    MessageActionPolicy policy;
    ChatMessage message;
    bool pinned;
    QStringList expected;
  };
  const Case cases[] = {
      {"own text",
       group,
       message(TextContent{u"hi"_s}, true),
       false,
       {"reply", "forward", "copy", "pin", "edit", "delete"}},
      {"someone's pinned text",
       group,
       message(TextContent{u"hi"_s}),
       true,
       {"reply", "forward", "copy", "unpin"}},
      {"someone's text, moderator",
       moderatedGroup,
       message(TextContent{u"hi"_s}),
       false,
       {"reply", "forward", "copy", "pin", "delete"}},
      {"blank text copies nothing", group, message(TextContent{u"  "_s}), false, {"reply", "forward", "pin"}},
      {"system message",
       moderatedGroup,
       message(SystemContent{u"system.group.renamed"_s, {}}),
       true,
       {"copy", "delete"}},
      {"channel post with a discussion root",
       readOnlyChannel,
       post,
       false,
       {"reply", "replyInComments", "forward", "copy", "pin"}},
      {"channel post without a discussion root",
       readOnlyChannel,
       message(TextContent{u"News"_s}),
       false,
       {"forward", "copy", "pin"}},
      {"posting channel replies directly", postingChannel, post, false, {"reply", "forward", "copy", "pin"}},
      {"own image without caption",
       group,
       message(ImageContent{}, true, {media(u"CHAT_IMAGE", 3)}),
       false,
       {"reply", "forward", "photo", "pin", "delete"}},
      {"own image with a caption",
       group,
       message(ImageContent{u"Easter"_s}, true, {media(u"CHAT_IMAGE", 3)}),
       false,
       {"reply", "forward", "copy", "photo", "pin", "edit", "delete"}},
      {"own album without caption",
       group,
       message(AlbumContent{}, true, {media(u"CHAT_IMAGE", 3), media(u"CHAT_VIDEO", 4)}),
       false,
       {"reply", "forward", "photo", "pin", "delete"}},
      {"image not uploaded",
       group,
       message(ImageContent{u"c"_s}, false, {media(u"CHAT_IMAGE", std::nullopt)}),
       false,
       {"reply", "forward", "copy", "pin"}},
      {"own file, caption was its name",
       group,
       message(FileContent{u"a.pdf"_s, 1, {}, {}}, true, {media(u"CHAT_FILE", 4)}),
       false,
       {"reply", "forward", "copy", "file", "pin", "edit", "delete"}},
      {"file copy off",
       noFileCopy,
       message(FileContent{u"a.pdf"_s, 1, {}, {}}, false, {media(u"CHAT_FILE", 4)}),
       false,
       {"reply", "forward", "copy", "pin"}},
      {"own voice",
       group,
       message(VoiceContent{1000, {}}, true, {media(u"CHAT_VOICE", 4)}),
       false,
       {"reply", "forward", "file", "pin", "delete"}},
      {"own video without caption or upload",
       group,
       message(VideoContent{}, true, {media(u"CHAT_VIDEO", std::nullopt)}),
       false,
       {"reply", "forward", "pin", "delete"}},
      {"own captioned video",
       group,
       message(VideoContent{.caption = u"choir"_s}, true, {media(u"CHAT_VIDEO", std::nullopt)}),
       false,
       {"reply", "forward", "copy", "pin", "edit", "delete"}},
      {"own poll",
       group,
       message(PollContent{u"Q"_s, {}, false, false, false, {}, 0}, true),
       false,
       {"reply", "forward", "copy", "pin", "delete"}},
      {"own unsupported",
       group,
       message(UnsupportedContent{u"STICKER"_s}, true),
       false,
       {"reply", "forward", "pin", "delete"}},
      {"sending", moderatedGroup, sending, false, {}},
      {"failed", moderatedGroup, failed, false, {}},
      {"not sent yet", moderatedGroup, unsent, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(names(c.policy.forMessage(c.message, c.pinned)), c.expected) << c.what;
  }
}

// "Copy file" puts the received file on the clipboard under its sender's name, where a paste into a file
// manager turns it into a file that opens on a double click: only the types that "Open" may hand to the
// system are offered, by name and by type.
TEST(MessageActionPolicyTest, CopyFileOnlyForTypesThatMayBeOpened) {
  const MessageActionPolicy group{false, true, false, false, true};
  struct Case {
    QString name;
    QString mimeType;
    bool offered;
  };
  const Case cases[] = {
      {u"Order of service.hta"_s, {}, false},
      {u"setup.EXE"_s, {}, false},
      {u"install.msi"_s, u"application/x-msi"_s, false},
      {u"start.desktop"_s, {}, false},
      {u"run.sh"_s, u"text/plain"_s, false},
      {u"invoice.pdf.lnk"_s, {}, false},
      {u"notes.txt"_s, u"application/hta"_s, false},
      {u"drawing.svg"_s, u"image/svg+xml"_s, false},
      {u"macro.docm"_s, {}, false},
      {u"report.exe. . "_s, {}, false},
      {u"no extension"_s, {}, false},
      {u"Agenda.PDF"_s, u"application/pdf"_s, true},
      {u"photo.jpg"_s, u"application/octet-stream"_s, true},
      {u"Budget.xlsx"_s, {}, true},
      {u"hymn.mp3"_s, u"audio/mpeg"_s, true},
  };
  for (const Case& c : cases) {
    const ChatMessage received =
        message(FileContent{c.name, 1, c.mimeType, {}}, false, {media(u"CHAT_FILE", 4)});
    EXPECT_EQ(group.forMessage(received, false).file, c.offered) << c.name.toStdString();
  }
  // A voice or video message's file is staged under a name of the client's own (".m4a", ".mp4").
  EXPECT_TRUE(group.forMessage(message(VoiceContent{}, false, {media(u"CHAT_VOICE", 6)}), false).file);
}

}  // namespace
}  // namespace halvoren
