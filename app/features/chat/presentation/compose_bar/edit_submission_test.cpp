#include "app/features/chat/presentation/compose_bar/edit_submission.h"

#include "app/features/chat/presentation/compose_bar/compose_message_texts.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using Action = EditSubmission::Action;

ChatAttachment editUpload(qint64 id, const char16_t* kind) {
  ChatAttachment a;
  a.mediaUploadId = id;
  a.kind = QString::fromUtf16(kind);
  return a;
}

ChatMessage editMessageOf(std::optional<qint64> id, MessageContent content,
                          QList<ChatAttachment> attachments = {}) {
  ChatMessage m;
  m.id = id;
  m.content = std::move(content);
  m.attachments = std::move(attachments);
  return m;
}

TEST(EditSubmissionTest, DecidesBetweenNothingRefusalClosingAndSending) {
  const QList<ChatAttachment> twoPhotos = {editUpload(11, chat_media_kind::image),
                                           editUpload(12, chat_media_kind::image)};
  ChatAttachment localPhoto;  // not uploaded: it can be neither removed nor kept by id
  localPhoto.kind = QString::fromUtf16(chat_media_kind::image);
  struct Case {
    const char* what;
    ChatMessage message;
    QString text;
    QSet<qint64> removed;
    EditSubmission expected;
  };
  const Case cases[] = {
      {"a message the server does not know yet",
       editMessageOf(std::nullopt, TextContent{u"old"_s}),
       u"new"_s,
       {},
       {Action::ignore, {}, std::nullopt}},
      {"unchanged text closes without a request",
       editMessageOf(5, TextContent{u"old"_s}),
       u"  old "_s,
       {},
       {Action::close, u"old"_s, std::nullopt}},
      {"changed text is sent trimmed",
       editMessageOf(5, TextContent{u"old"_s}),
       u" new\n"_s,
       {},
       {Action::send, u"new"_s, std::nullopt}},
      {"a photo's caption may become empty",
       editMessageOf(5, ImageContent{u"sunset"_s}, twoPhotos),
       u""_s,
       {},
       {Action::send, u""_s, std::nullopt}},
      {"one of two photos removed keeps the other",
       editMessageOf(5, AlbumContent{u""_s}, twoPhotos),
       u""_s,
       {11},
       {Action::send, u""_s, QList<qint64>{12}}},
      {"removal alone is a change",
       editMessageOf(5, AlbumContent{u"cap"_s}, twoPhotos),
       u"cap"_s,
       {12},
       {Action::send, u"cap"_s, QList<qint64>{11}}},
      {"every photo removed and no text is refused",
       editMessageOf(5, AlbumContent{u""_s}, twoPhotos),
       u" "_s,
       {11, 12},
       {Action::refuseNoContent, u""_s, QList<qint64>{}}},
      {"every photo removed but text left is sent",
       editMessageOf(5, AlbumContent{u""_s}, twoPhotos),
       u"hi"_s,
       {11, 12},
       {Action::send, u"hi"_s, QList<qint64>{}}},
      {"an attachment without an id does not count as removable",
       editMessageOf(5, AlbumContent{u""_s}, {localPhoto, editUpload(12, chat_media_kind::image)}),
       u""_s,
       {12},
       {Action::refuseNoContent, u""_s, QList<qint64>{}}},
      {"a poll has no text to edit",
       editMessageOf(5, PollContent{}),
       u"what"_s,
       {},
       {Action::close, u"what"_s, std::nullopt}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(planEditSubmission(c.message, c.text, c.removed), c.expected) << c.what;
  }
}

TEST(EditSubmissionTest, EditableTextsAndEmptyEditsByContent) {
  struct Case {
    const char* what;
    MessageContent content;
    std::optional<QString> editable;
    bool emptyAllowed;
  };
  const Case cases[] = {
      {"text", TextContent{u"hello"_s}, u"hello"_s, false},
      {"link", LinkContent{.url = u"https://a.b"_s, .text = u"see"_s}, u"see"_s, false},
      {"file", FileContent{.fileName = u"a.pdf"_s, .caption = u"notes"_s}, u"notes"_s, true},
      {"album", AlbumContent{u"trip"_s}, u"trip"_s, true},
      {"video", VideoContent{.caption = u"clip"_s}, u"clip"_s, true},
      {"image", ImageContent{u"sunset"_s}, u"sunset"_s, true},
      {"voice", VoiceContent{}, std::nullopt, false},
      {"question", QuestionContent{.text = u"why"_s}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editableTextOf(c.content), c.editable) << c.what;
    EXPECT_EQ(allowsEmptyEdit(c.content), c.emptyAllowed) << c.what;
  }
}

TEST(EditSubmissionTest, BannerPreviewsFallBackInOrder) {
  ChatMessage photo = editMessageOf(5, ImageContent{u""_s});
  EXPECT_EQ(editComposerPreview(photo, u"Attachment"_s), previewText(photo.content));
  EXPECT_EQ(editComposerPreview(editMessageOf(5, ImageContent{u"sunset"_s}), u"Attachment"_s), u"sunset"_s);
  EXPECT_EQ(editComposerPreview(editMessageOf(5, UnsupportedContent{}), u"Attachment"_s), u"Attachment"_s);

  ChatConversation conversation;
  ChatParticipantInfo anna;
  anna.id = 8;
  anna.firstName = u"Anna"_s;
  conversation.participants = {anna};
  ChatMessage reply = editMessageOf(5, TextContent{u"hi"_s});
  reply.senderId = 8;
  EXPECT_EQ(replyAuthorName(conversation, reply, u"Someone"_s), anna.displayName());
  reply.senderName = u"  Bob  "_s;
  EXPECT_EQ(replyAuthorName(conversation, reply, u"Someone"_s), u"Bob"_s);
  reply.senderName.reset();
  reply.senderId = 99;
  EXPECT_EQ(replyAuthorName(conversation, reply, u"Someone"_s), u"Someone"_s);
}

}  // namespace
}  // namespace halvoren
