// HalvorenAvatar: the picture of a person, chat or workspace: the photo when there is one, otherwise initials
// on a colour chosen by an integer seed; optionally a presence dot, and optionally a tap that opens the photo
// in the avatar viewer.
//
//   auto* avatar = new HalvorenAvatar(u"Anna Petrova"_s, userId, 40, this);
//   avatar->setAvatarUrl(person.avatarUrl);          // a relative key or an absolute URL from the server
//   avatar->setOnline(true);
//   avatar->setOpensViewer(true);
//
// Photos are server-made thumbnails of `thumbSize` pixels, loaded through the window's AvatarImages (avatar
// cache) and decoded at size × device pixel ratio; above 96 pixels the 96-pixel thumbnail shows until the
// larger one arrives. Initials show while nothing has loaded, when a load fails, when the URL cannot be
// turned into a thumbnail URL and when no AvatarImages is installed.
// UI thread only.
#pragma once

#include "app/core/auth/media_urls.h"
#include "app/core/ui/common/kept_text.h"
#include "app/core/ui/common/tap_target.h"

#include "foundation/async/lifetime.h"

#include "foundation/async/task.h"

#include <QtGui/QImage>

#include <memory>
#include <optional>

namespace halvoren {

class AvatarImages;

class HalvorenAvatar : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kLowResThumbSize = defaultAvatarThumbSize;

  HalvorenAvatar(QString name, qint64 colorSeed, double size, QWidget* parent = nullptr);

  void setName(const QString& name);
  void setInitials(std::optional<QString> initials);
  void setAvatarUrl(std::optional<QString> avatarUrl);
  void setPhoto(std::optional<QImage> photo);
  void setColorSeed(qint64 seed);
  void setColor(std::optional<QColor> color);
  void setSize(double size);
  void setThumbSize(int thumbSize);
  void setOnline(bool online);
  // Absent: a circle.
  void setRadius(std::optional<double> radius);
  void setOpensViewer(bool opensViewer);
  void setHeroTag(std::optional<QString> heroTag);
  // A ring of `width` around the picture (the leader facepile), in `color` or else the page colour
  // (bgPrimary); the widget grows by 2 × width. A width of 0 removes it.
  void setRing(std::optional<QColor> color, double width);

  double avatarSize() const { return size_; }
  QString shownInitials() const;
  QColor backgroundColor() const;
  // Whether a tap opens the viewer (opensViewer set and the avatar has a photo URL and no given photo).
  bool isViewable() const;
  // The transition tag handed to the viewer: the hero tag, or a key made once for this avatar.
  QString transitionTag() const;
  // What the avatar shows now.
  enum class Showing { initials, placeholder, thumbnail, photo };
  Showing showing() const;

  QSize sizeHint() const override;

  // An image named after its person; a button when it opens the photo.
  QAccessible::Role accessibleRole() const override {
    return hasOnTap() ? QAccessible::Button : QAccessible::Graphic;
  }
  QString accessibleText() const override { return name_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void reload();
  void updateInteraction();
  void openViewer();
  QCoro::Task<> load(std::shared_ptr<AvatarImages> images, QString url, std::optional<QString> key, int edge,
                     bool lowRes, quint64 generation);

  QString name_;
  std::optional<QString> initials_;
  std::optional<QString> avatarUrl_;
  std::optional<QImage> photo_;
  qint64 colorSeed_;
  std::optional<QColor> color_;
  double size_;
  int thumbSize_ = defaultAvatarThumbSize;
  bool online_ = false;
  std::optional<double> radius_;
  bool opensViewer_ = false;
  std::optional<QString> heroTag_;
  QString ownTag_;
  std::optional<QColor> ringColor_;
  double ringWidth_ = 0;

  QImage thumbnail_;
  QImage lowRes_;
  bool loadedOnce_ = false;
  bool loading_ = false;  // the thumbnail is asked for and has not come or failed yet
  quint64 generation_ = 0;
  // The initials, laid out again only when they, their font or the box change: an avatar in a bar over a
  // scrolling list paints with every step under it.
  KeptText initialsText_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
