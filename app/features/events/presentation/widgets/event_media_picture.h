// EventMediaPicture: a full-size event picture (the page's banner, a photo of a hall) from the media proxy's
// "/original", decoded no wider than the pixels it is drawn at: the banner covers a 16:9 frame across its
// width and decodes at the screen's width in device pixels; a hall photo covers a 128 × 96 tile and decodes
// at the pixel ratio × 128. Both sit on the neutral placeholder fill with corners of radius 10; without an
// event media key, or when the picture cannot be loaded, the empty frame stays.
//
//   auto* banner = new EventMediaPicture(event.bannerKey, EventMediaPicture::Shape::banner, this);
//   int cap = eventMediaDecodeWidth(400, 2.5);   // 1000
//
// Pictures come through the window's avatar images (the authenticated media cache, which decodes on its
// loader); without them the frame stays empty. UI thread only; a load that ends after the widget is gone is
// dropped.
#pragma once

#include "app/core/ui/media/painted_pictures.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <optional>

class QPainter;

namespace halvoren {

// The physical pixels across `logicalWidth` at `pixelRatio`, rounded up.
int eventMediaDecodeWidth(double logicalWidth, double pixelRatio);

// Draws `image` cropped to cover `box`, on `fill`, clipped to corners of `radius`; without an image only the
// fill, noted as `missing`.
void paintEventMediaCover(QPainter& painter, const QRectF& box, const QImage* image, double radius,
                          const QColor& fill, PictureState missing = PictureState::placeholder);

class EventMediaPicture : public QWidget {
  Q_OBJECT

 public:
  enum class Shape { banner, tile };
  static constexpr int kTileWidth = 128;
  static constexpr int kTileHeight = 96;

  EventMediaPicture(std::optional<QString> mediaKey, Shape shape, QWidget* parent = nullptr);

  bool hasImage() const { return image_.has_value(); }
  // The decode cap of this picture's source, in physical pixels across.
  int decodeWidth() const;

  bool hasHeightForWidth() const override { return shape_ == Shape::banner; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void startLoad();

  std::optional<QString> mediaKey_;
  Shape shape_;
  std::optional<QImage> image_;
  bool requested_ = false;
  bool loading_ = false;  // asked for, not come yet
};

}  // namespace halvoren
