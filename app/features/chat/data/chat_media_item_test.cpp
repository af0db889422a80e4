#include "app/features/chat/data/chat_media_item.h"
#include "app/features/chat/data/chat_link_item.h"

#include "foundation/json/json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::Json;

ChatMediaItem media(const char* messageType, const char* contentType, qint64 messageId = 1) {
  return ChatMediaItem{.mediaUploadId = 17,
                       .messageId = messageId,
                       .sentAt = foundation::DateTime::utc(2024, 3, 1, 10),
                       .messageType = QString::fromLatin1(messageType),
                       .contentType = QString::fromLatin1(contentType)};
}

TEST(ChatMediaItemTest, KindFollowsTheMessageTypeThenTheContentType) {
  struct Case {
    const char* messageType;
    const char* contentType;
    bool video;
  };
  const Case cases[] = {
      {"FILE", "video/mp4", false},
      {"VOICE", "video/mp4", false},
      {"VIDEO", "application/octet-stream", true},
      {"IMAGE", "video/mp4", true},
      {"VIDEO", "IMAGE/PNG", false},
      {"ALBUM", "Video/MP4", true},
      {"ALBUM", "application/octet-stream", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(media(c.messageType, c.contentType).isVideo(), c.video)
        << c.messageType << " " << c.contentType;
  }
  EXPECT_TRUE(media("FILE", "x").isFile());
  EXPECT_TRUE(media("VOICE", "x").isVoice());
}

TEST(ChatMediaItemTest, ThumbnailsDecideTheVariants) {
  ChatMediaItem item = media("IMAGE", "image/jpeg");
  EXPECT_FALSE(item.gridThumbReady());
  EXPECT_EQ(item.largeVariant(), u"original"_s);
  item.thumbnails = {{u"1280"_s, u"u1"_s}, {u"240"_s, u"u2"_s}};
  EXPECT_TRUE(item.hasLargeThumb());
  EXPECT_TRUE(item.gridThumbReady());
  EXPECT_EQ(item.largeVariant(), u"thumb-1280"_s);
  item.thumbnails.insert(u"2560"_s, u"u3"_s);
  EXPECT_EQ(item.largeVariant(), u"thumb-2560"_s);
}

TEST(ChatMediaItemTest, FileNamesAndOrdinals) {
  ChatMediaItem named = media("FILE", "application/pdf");
  named.fileName = u"  Budget.xlsx "_s;
  EXPECT_EQ(chatMediaFileDisplayName(named), u"Budget.xlsx"_s);
  struct Case {
    const char* contentType;
    QString name;
  };
  const Case cases[] = {
      {"application/x-zip", u"file-17.zip"_s},
      {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", u"file-17"_s},
      {"image/JPEG; q=1", u"file-17.jpeg"_s},
      {"application/octet-stream", u"file-17"_s},
      {"noslash", u"file-17"_s},
      {"audio/mp4", u"file-17.mp4"_s},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chatMediaFileDisplayName(media("FILE", c.contentType)), c.name) << c.contentType;

  QList<ChatMediaItem> items;
  for (qint64 message : {7, 7, 9, 7}) items.append(media("IMAGE", "image/jpeg", message));
  EXPECT_EQ(tabMediaOrdinals(items), (QList<int>{0, 1, 0, 2}));
}

TEST(ChatMediaItemTest, JsonIsTheServersFormAndRefusesMissingKeys) {
  ChatMediaItem item = media("VIDEO", "video/mp4");
  item.durationMs = 4000;
  item.thumbnails = {{u"240"_s, u"t"_s}};
  const Json json = item.toJson();
  EXPECT_FALSE(json.contains("senderId")) << "absent values are left out";
  EXPECT_TRUE(json.at("thumbnails").is_object());
  EXPECT_TRUE(json.at("sentAt").is_string());
  EXPECT_EQ(ChatMediaItem::fromJson(json), item);
  Json noThumbnails = json;
  noThumbnails.erase("thumbnails");
  EXPECT_ANY_THROW(ChatMediaItem::fromJson(noThumbnails));

  EXPECT_EQ(toWire(ChatMediaScope::files), u"files"_s);
  EXPECT_EQ(toString(ChatMediaScope::voice), u"ChatMediaScope.voice"_s);
  EXPECT_TRUE(chatMediaScopeAccepts(ChatMediaScope::media, u"ALBUM"_s));
  EXPECT_FALSE(chatMediaScopeAccepts(ChatMediaScope::media, u"FILE"_s));
  EXPECT_TRUE(chatMediaScopeAccepts(ChatMediaScope::voice, u"VOICE"_s));
}

TEST(ChatLinkItemTest, TitleFallsBackToTheHostWithoutWww) {
  const auto link = [](std::optional<QString> title, std::optional<QString> url) {
    return ChatLinkItem{
        .messageId = 1, .messageType = u"TEXT"_s, .url = std::move(url), .title = std::move(title)};
  };
  EXPECT_EQ(link(u"  Sermon notes "_s, u"https://www.example.org/a"_s).displayTitle(), u"Sermon notes"_s);
  EXPECT_EQ(link(u"  "_s, u"https://www.example.org/a"_s).displayTitle(), u"example.org"_s);
  EXPECT_EQ(link(std::nullopt, u"https://wwwx.example.org"_s).displayTitle(), u"wwwx.example.org"_s);
  EXPECT_EQ(link(std::nullopt, u"mailto:a@b.c"_s).displayTitle(), u""_s);
  EXPECT_EQ(link(std::nullopt, std::nullopt).displayTitle(), u""_s);

  ChatLinkItem full = link(u"T"_s, u"https://x.org"_s);
  full.sentAt = foundation::DateTime::utc(2024, 3, 1);
  full.previewMediaUploadId = 5;
  EXPECT_EQ(ChatLinkItem::fromJson(full.toJson()), full);
  Json noType = full.toJson();
  noType.erase("messageType");
  EXPECT_ANY_THROW(ChatLinkItem::fromJson(noType));
}

}  // namespace
}  // namespace halvoren
