#include "app/features/share_receive/domain/shared_payload.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

TEST(SharedPayloadTest, NormalizeSortsEntriesIntoTextsLinksAndFiles) {
  const std::optional<SharedPayload> p = SharedPayload::normalize({
      RawShareEntry::text(u"  Hello  "_s),
      RawShareEntry::text(u"https://example.org/x"_s),
      RawShareEntry::text(u"see https://example.org now"_s),
      RawShareEntry::url(u"https://example.org/y"_s),
      RawShareEntry::text(u"   "_s),
      RawShareEntry::file(u"/tmp/a.jpg"_s, 10),
      RawShareEntry::file(u"/tmp/b.mov"_s, 20, u"video/quicktime"_s),
  });
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->texts, (QStringList{u"Hello"_s, u"see https://example.org now"_s}));
  ASSERT_EQ(p->urls.size(), 2);
  EXPECT_EQ(p->composerText(),
            u"Hello\nsee https://example.org now\nhttps://example.org/x\nhttps://example.org/y"_s);
  EXPECT_EQ(p->filePaths(), (QStringList{u"/tmp/a.jpg"_s, u"/tmp/b.mov"_s}));
  EXPECT_EQ(p->files[0].kind, SharedFileKind::image);
  EXPECT_EQ(p->files[1].kind, SharedFileKind::video);
  EXPECT_EQ(p->totalFileBytes(), 30);
}

TEST(SharedPayloadTest, NothingToShareGivesNoPayload) {
  EXPECT_FALSE(SharedPayload::normalize({}).has_value());
  EXPECT_FALSE(SharedPayload::normalize({RawShareEntry::text(u" \n "_s), RawShareEntry::file(QString())}));
}

TEST(SharedPayloadTest, SizeBoundMarksOversizedAndTheFileLimitDropsTheRest) {
  QList<RawShareEntry> entries = {RawShareEntry::file(u"/big.mp4"_s, kDefaultMaxSharedFileBytes + 1),
                                  RawShareEntry::file(u"/edge.mp4"_s, kDefaultMaxSharedFileBytes)};
  for (int i = 0; i < 11; ++i) entries.append(RawShareEntry::file(u"/f%1.txt"_s.arg(i), 1));
  const std::optional<SharedPayload> p = SharedPayload::normalize(entries);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->files.size(), kMaxSharedFiles);
  EXPECT_EQ(p->droppedFileCount, 3);
  ASSERT_EQ(p->oversizedFiles().size(), 1);
  EXPECT_EQ(p->oversizedFiles()[0].path, u"/big.mp4"_s);

  const std::optional<SharedPayload> small =
      SharedPayload::normalize({RawShareEntry::file(u"/a.txt"_s, 11)}, 10);
  ASSERT_TRUE(small.has_value());
  EXPECT_TRUE(small->files[0].oversized);
}

TEST(SharedPayloadTest, EqualityFollowsTextAndFileOrder) {
  auto make = [](QStringList paths) {
    SharedPayload p;
    p.texts = {u"Same"_s};
    for (const QString& path : paths) p.files.append(SharedFile{path, 1, SharedFileKind::other, false});
    return p;
  };
  const SharedPayload ab = make({u"/a"_s, u"/b"_s});
  EXPECT_EQ(ab, make({u"/a"_s, u"/b"_s}));
  EXPECT_EQ(qHash(ab), qHash(make({u"/a"_s, u"/b"_s})));
  EXPECT_NE(ab, make({u"/b"_s, u"/a"_s}));
  SharedPayload otherText = ab;
  otherText.texts = {u"Other"_s};
  EXPECT_NE(ab, otherText);
}

}  // namespace
}  // namespace halvoren
