// DemoPictures: the pictures of the local backend's demo data, drawn by the backend (it has no files): event
// logos, banners, speakers' and halls' photos, people's faces and the logos of churches, groups and
// ministries, each in a colour of its own taken from its key, so that pictures side by side differ.
//
//   if (auto size = DemoPictures::servedSize(QSize(512, 512), u"thumb-128"_s)) ...   // 128 × 128
//   QByteArray png = pictures.png(u"avatars/103/face.png"_s, u"thumb-96"_s);          // empty: no such size
//   pictures.png(DemoPictures::faceKeyOf(103), u"original"_s);                      // the same person
//
// Sizes are "original" and any thumbnail "thumb-N" (1 ≤ N ≤ kLargestThumb): the longer side at most N
// pixels, never larger than the original. What a key shows comes from its last segment: "banner…", "hall…",
// "speaker…" and "face…" draw those; anything else a logo. Each picture is drawn once per size and kept.
// Test equipment; UI thread only.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <optional>

namespace halvoren::testing {

class DemoPictures {
 public:
  static constexpr int kLargestThumb = 4096;

  // The pixel size a picture of `original` is served at for `size`; none for a size not served.
  static std::optional<QSize> servedSize(QSize original, const QString& size);
  // The size the picture of `key` is drawn at.
  static QSize originalSize(const QString& key);
  // Scales an image of the client's own (an uploaded photo) to `size` as PNG; empty for a size not served or
  // bytes that are no image.
  static QByteArray scaledPng(const QByteArray& image, const QString& size);

  // The key of the face drawn for the user `userId`, the avatar every demo person has until they set a photo.
  static QString faceKeyOf(qint64 userId);

  // The PNG of `key` at `size`; empty for a size not served.
  QByteArray png(const QString& key, const QString& size);

 private:
  QHash<QString, QByteArray> drawn_;  // "<key>/<size>" → PNG
};

}  // namespace halvoren::testing
