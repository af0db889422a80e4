// PublicNetworkImage: a picture of an event's public page from the network (a banner, a logo, a speaker's
// photo), drawn to cover its box with rounded corners or as a circle; nothing while it loads or when it fails.
// It asks for the picture the first time it shows, through the window's AvatarImages.
//
//   auto* banner = new PublicNetworkImage(proxy.url(event.bannerUrl), 16, false, this);
//   photo->setOnLoaded([initial] { initial->hide(); });
//
// UI thread only; a load that ends after the widget is gone changes nothing.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class AvatarImages;

class PublicNetworkImage : public QWidget {
 public:
  PublicNetworkImage(QString url, double radius, bool circle, QWidget* parent);
  bool hasImage() const { return image_.has_value(); }
  void setOnLoaded(std::function<void()> onLoaded) { onLoaded_ = std::move(onLoaded); }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  static QCoro::Task<> load(std::shared_ptr<AvatarImages> images, QString url,
                            QPointer<PublicNetworkImage> self);

  QString url_;
  double radius_;
  bool circle_;
  bool requested_ = false;
  bool loading_ = false;
  std::optional<QImage> image_;
  std::function<void()> onLoaded_;
};

}  // namespace halvoren
