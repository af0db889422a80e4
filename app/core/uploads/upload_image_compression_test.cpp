#include "app/core/uploads/upload_image_compression.h"

#include "app/core/uploads/upload_content_types.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

QByteArray encoded(int width, int height, const char* format) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

TEST(UploadImageCompressionTest, JpegGoesUnchangedAndOtherImagesBecomeBoundedPng) {
  struct Case {
    const char* name;
    QByteArray input;
    int maxEdge;
    bool unchanged;
    QSize size;  // of the PNG that comes out, when re-encoded
  };
  const Case cases[] = {
      {"large JPEG", encoded(4000, 3000, "JPG"), 1600, true, {}},
      {"large PNG", encoded(4000, 3000, "PNG"), 1600, false, {1600, 1200}},
      {"tall PNG", encoded(900, 3000, "PNG"), 1600, false, {480, 1600}},
      {"small PNG keeps its size", encoded(1000, 800, "PNG"), 1600, false, {1000, 800}},
      {"idea bound", encoded(4000, 2000, "PNG"), 2000, false, {2000, 1000}},
      {"BMP", encoded(30, 20, "BMP"), 1600, false, {30, 20}},
      {"bytes that are no image", QByteArray("GIF89a but not really"), 1600, true, {}},
      {"empty", QByteArray(), 1600, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray out = compressUploadImage(c.input, c.maxEdge);
    if (c.unchanged) {
      EXPECT_EQ(out, c.input);
      continue;
    }
    EXPECT_EQ(uploadImageContentType(out), u"image/png"_s);
    EXPECT_EQ(QImage::fromData(out).size(), c.size);
  }
}

TEST(UploadContentTypesTest, ImagesAreTypedByTheirSignature) {
  const std::pair<QByteArray, QString> cases[] = {
      {QByteArray("\x89PNG\r\n\x1a\n", 8), u"image/png"_s},
      {QByteArray("RIFF\0\0\0\0WEBPVP8 ", 16), u"image/webp"_s},
      {QByteArray("RIFF\0\0", 6), u"image/jpeg"_s},  // too short for the WebP mark
      {QByteArray("\xFF\xD8\xFF\xE0"), u"image/jpeg"_s},
      {QByteArray("GIF89a"), u"image/gif"_s},
      {QByteArray("GIF87a"), u"image/gif"_s},
      {QByteArray("GIF8"), u"image/jpeg"_s},  // too short for the GIF mark
      {QByteArray(), u"image/jpeg"_s},
  };
  for (const auto& [bytes, type] : cases)
    EXPECT_EQ(uploadImageContentType(bytes), type) << bytes.toHex().constData();
}

TEST(UploadContentTypesTest, AGifThatDoesNotDecodeIsSentAsAGif) {
  static const char kBrokenGif[] = "GIF89a\x01\x00\x01\x00 truncated";
  const QByteArray broken(kBrokenGif, sizeof(kBrokenGif) - 1);
  const QByteArray prepared = compressUploadImage(broken, 1600);
  EXPECT_EQ(prepared, broken);
  EXPECT_EQ(uploadImageContentType(prepared), u"image/gif"_s);
}

TEST(UploadContentTypesTest, PicturesSentAsPickedAreTypedByTheirSignatureOrNotAtAll) {
  const std::pair<QByteArray, std::optional<QString>> cases[] = {
      {QByteArray("\xFF\xD8\xFF\xE0"), u"image/jpeg"_s},
      {QByteArray("\x89PNG\r\n\x1a\n", 8), u"image/png"_s},
      {QByteArray("RIFF\0\0\0\0WEBPVP8 ", 16), u"image/webp"_s},
      {QByteArray("GIF89a"), u"image/gif"_s},
      {QByteArray("GIF87a"), u"image/gif"_s},
      {QByteArray("GIF8"), std::nullopt},
      {QByteArray("RIFF\0\0", 6), std::nullopt},
      {QByteArray("%PDF-1.7"), std::nullopt},
      {QByteArray("\xFF\xD8"), std::nullopt},
      {QByteArray(), std::nullopt},
  };
  for (const auto& [bytes, type] : cases)
    EXPECT_EQ(pictureContentType(bytes), type) << bytes.toHex().constData();
}

TEST(UploadContentTypesTest, ExtensionsMapWithoutCaseAndFallBackToOctetStream) {
  const std::pair<std::optional<QString>, QString> cases[] = {
      {u"pdf"_s, u"application/pdf"_s},
      {u"PDF"_s, u"application/pdf"_s},
      {u"Jpeg"_s, u"image/jpeg"_s},
      {u"docx"_s, u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"_s},
      {u"vcf"_s, u"text/x-vcard"_s},
      {u"mp4"_s, u"video/mp4"_s},
      {u"heic"_s, u"application/octet-stream"_s},
      {QString(), u"application/octet-stream"_s},
      {std::nullopt, u"application/octet-stream"_s},
  };
  for (const auto& [extension, type] : cases)
    EXPECT_EQ(contentTypeForExtension(extension), type) << extension.value_or(u"<none>"_s).toStdString();
}

}  // namespace
}  // namespace halvoren
