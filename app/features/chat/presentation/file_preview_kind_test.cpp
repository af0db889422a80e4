#include "app/features/chat/presentation/file_preview_kind.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(FilePreviewKindTest, RanksTypesAndExtensionsRungByRung) {
  struct Case {
    QString name;
    QString mime;
    FilePreviewKind kind;
  };
  const Case cases[] = {
      {u"clip.ts"_s, {}, FilePreviewKind::video},
      {u"clip.ts"_s, u"text/plain"_s, FilePreviewKind::text},
      {u"clip.ts"_s, u"application/typescript"_s, FilePreviewKind::text},
      {u"clip.ts"_s, u"audio/mpeg"_s, FilePreviewKind::audio},
      {u"song.mp3"_s, u"text/plain"_s, FilePreviewKind::audio},
      {u"photo.HEIC"_s, {}, FilePreviewKind::image},
      {u"scan"_s, u"  APPLICATION/PDF "_s, FilePreviewKind::pdf},
      {u"data.bin"_s, u"application/json"_s, FilePreviewKind::text},
      {u"data.bin"_s, u"application/octet-stream"_s, FilePreviewKind::other},
      {u"movie.mp4"_s, u"image/jpeg"_s, FilePreviewKind::image},
      {u"scan.png"_s, u"application/pdf"_s, FilePreviewKind::image},
      {u"notes.pdf"_s, u"video/mp4"_s, FilePreviewKind::pdf},
      {u".gitignore"_s, {}, FilePreviewKind::text},
      {u"Makefile"_s, {}, FilePreviewKind::other},
      {u"report."_s, {}, FilePreviewKind::other},
      {u"report."_s, u"video/webm"_s, FilePreviewKind::video},
  };
  for (const auto& c : cases)
    EXPECT_EQ(filePreviewKindFor(c.name, c.mime), c.kind)
        << c.name.toStdString() << " " << c.mime.toStdString();
}

TEST(FilePreviewKindTest, TakesTheTextAfterTheLastDot) {
  EXPECT_EQ(fileExtensionOf(u"archive.tar.GZ"_s), u"gz"_s);
  EXPECT_EQ(fileExtensionOf(u".gitignore"_s), u"gitignore"_s);
  EXPECT_EQ(fileExtensionOf(u"dir.d/readme"_s), u"d/readme"_s);  // paths get no special treatment
  EXPECT_EQ(fileExtensionOf(u"trailing."_s), QString());
  EXPECT_EQ(fileExtensionOf(u"none"_s), QString());
}

}  // namespace
}  // namespace halvoren
