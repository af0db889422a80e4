// EventLogoThumb: an event's logo drawn from the media proxy's thumbnail: `size` × `size`
// logical pixels, cropped to cover, on the neutral placeholder fill with corners of radius 10. Without an
// event media key, or when the picture cannot be loaded, it shows the fallback view (an empty box without
// one).
//
//   auto* logo = new EventLogoThumb(event.logoKey, 40, 96, nullptr, this);
//   logo->setObjectName(u"event-row-logo-"_s + QString::number(event.id));
//
// Pictures come through the window's avatar images (the authenticated media cache); without them the
// fallback shows. UI thread only; a load that ends after the widget is gone is dropped.
#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class EventLogoThumb : public QWidget {
  Q_OBJECT

 public:
  EventLogoThumb(std::optional<QString> mediaKey, int size, int thumbSize, QWidget* fallback = nullptr,
                 QWidget* parent = nullptr);

  bool hasImage() const { return image_.has_value(); }
  QSize sizeHint() const override { return QSize(size_, size_); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void startLoad();
  void showFallback(bool show);

  std::optional<QString> mediaKey_;
  int size_;
  int thumbSize_;
  QWidget* fallback_;
  std::optional<QImage> image_;
  bool requested_ = false;
  bool loading_ = false;  // asked for, not come yet
};

}  // namespace halvoren
