// FormBanner: a form's banner image at the head of the member fill screen and of every public form stage: a
// 16:9 box with rounded corners (radius 16), a placeholder colour until the image is there, the image filling
// the box. No banner, a blank reference or an image that fails to load take no space at all.
//
//   auto* banner = new FormBanner(container, fill.bannerUrl, this);
//
// The image is decoded at the screen's physical width and kept in the shared image cache, so reopening a form
// downloads nothing again. Key "form-banner". UI thread only; the container outlives the banner.
#pragma once

#include "app/core/storage/media_cache/image_source.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class FormBanner : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kCornerRadius = 16;

  FormBanner(foundation::ProviderContainer& container, const std::optional<QString>& reference,
             QWidget* parent = nullptr);
  ~FormBanner() override;

  bool showsNothing() const { return !source_ || failed_; }
  bool hasImage() const { return !image_.isNull(); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QCoro::Task<> load();
  int decodeWidth() const;

  foundation::ProviderContainer& container_;
  foundation::Lifetime lifetime_;
  std::optional<ImageSource> source_;
  QImage image_;
  bool started_ = false;
  bool failed_ = false;
};

}  // namespace halvoren
