// VideoGreetingCard: a church's greeting video on its page — the poster (the server's, else the video
// service's own thumbnail) in a 16:9 frame with round corners, a play badge and the title along the bottom.
// This client embeds no video player, so a tap opens the link outside the app, and only an http or https
// link; any other link does nothing. Without a poster, or while it cannot be loaded, a dark gradient stands in.
//
//   auto* card = new VideoGreetingCard(container, *showcase.video, parent);
//
// A screen reader hears it as a button named "Welcome video", with the title when there is one.
//
// The poster loads without the user's token (a plain GET through the image loader). Key
// "showcase-video-card". UI thread only.
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include "app/core/ui/common/tap_target.h"

#include <QtGui/QImage>

#include <optional>

namespace halvoren {

class VideoGreetingCard : public TapTarget {
  Q_OBJECT

 public:
  VideoGreetingCard(foundation::ProviderContainer& container, ShowcaseVideo video, QWidget* parent = nullptr);

  // The poster it shows or waits for; none: the gradient.
  const std::optional<QString>& posterUrl() const { return posterUrl_; }
  bool showsPoster() const { return poster_.has_value(); }
  QString caption() const { return title_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QCoro::Task<> loadPoster();
  void syncAccessibleName();

  foundation::ProviderContainer& container_;
  ShowcaseVideo video_;
  std::optional<QString> posterUrl_;
  QString title_;
  std::optional<QImage> poster_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
