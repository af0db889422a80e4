// DeferredAvatarImages: AvatarImages for tests whose pictures arrive, or fail, when the test says so; it
// records every URL asked for.
//
//   auto images = std::make_shared<DeferredAvatarImages>();
//   setAvatarImages(&window, images);
//   …                                   // something paints an avatar of "avatars/7/a.jpg"
//   images->arrive(u"https://api.test/api/v1/media/avatar/user:7:a.jpg/thumb-96"_s, Qt::red);
//   clock.flushMicrotasks();
//
// UI thread only.
#pragma once

#include "app/core/ui/media/avatar_images.h"

#include "foundation/async/completer.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <stdexcept>

namespace halvoren {

class DeferredAvatarImages : public AvatarImages {
 public:
  MediaUrlBases urlBases() const override {
    return {QStringLiteral("https://api.test"), QStringLiteral("https://cdn.test")};
  }
  std::optional<QImage> cached(const QString&, const std::optional<QString>&, int) const override {
    return std::nullopt;
  }
  QCoro::Task<QImage> load(QString url, std::optional<QString> cacheKey, int maxSide) override {
    requested << url;
    cacheKeys << cacheKey.value_or(QString());
    caps << maxSide;
    auto pending = foundation::Completer<QImage>();
    pending_[url].append(pending);
    co_return co_await pending.future();
  }
  void arrive(const QString& url, QColor colour) {
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    for (auto& pending : pending_.take(url)) pending.complete(image);
  }
  void fail(const QString& url) {
    for (auto& pending : pending_.take(url))
      pending.completeError(std::make_exception_ptr(std::runtime_error("404")));
  }

  QStringList requested;
  QStringList cacheKeys;  // "" for none, in the order of `requested`
  QList<int> caps;

 private:
  QHash<QString, QList<foundation::Completer<QImage>>> pending_;
};

}  // namespace halvoren
