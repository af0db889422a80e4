// ContactRow: how a person is drawn as one row of a painted list (the contacts list, the members list): the
// round avatar — the picture when the person has one, else the initials on the person's colour — with the
// online dot, the name with the favourite mark, an optional detail line under it, and room kept at the end
// for a trailing part that the caller paints (a badge, a check).
//
//   const ContactRowFace face{.name = c.shownName(), .initials = c.initials(), .seed = c.accent(),
//                             .detail = contactDetailLine(c), .avatarUrl = c.avatarUrl};
//   ContactRow::paint(p, QRectF(box.topLeft(), QSizeF(box.width(), ContactRow::kHeight)), face,
//                     {.separator = index > 0, .trailingWidth = badgeWidth}, pictures_, view);
//
// Pictures come through the owner's RowPictures (one per list). The name, a person's as they wrote it, is
// painted as a received run (elidedReceivedRun); the detail as given. Colours and fonts come from the view's
// theme at paint time. UI thread only.
#pragma once

#include "app/core/ui/avatar/row_pictures.h"

#include <QtCore/QRectF>
#include <QtCore/QString>

#include <optional>

class QPainter;
class QWidget;

namespace halvoren {

struct ContactRowFace {
  QString name;
  QString initials;
  qint64 seed = 0;
  std::optional<QString> detail;
  std::optional<QString> avatarUrl;
  // The favourite mark after the name, with what it tells a reader ("Favorite"); none: no mark.
  std::optional<QString> favourite;
  bool online = false;
};

struct ContactRowOptions {
  // The hairline along the top, from past the avatar to the trailing inset.
  bool separator = false;
  // Room kept free before the trailing inset for the caller's trailing part.
  double trailingWidth = 0;
};

class ContactRow {
 public:
  static constexpr double kHeight = 56;
  static constexpr double kAvatarSize = 42;
  static constexpr int kThumbSize = 96;
  static constexpr double kLeadingPad = 16;
  static constexpr double kAvatarGap = 10;
  static constexpr double kTrailingPad = 16;
  // Where the text starts, from the row's left edge (the separator starts there too).
  static constexpr double kTextLeft = 68;

  // The avatar's box in a row of `box`.
  static QRectF avatarBox(const QRectF& box);
  static void paint(QPainter& p, const QRectF& box, const ContactRowFace& face,
                    const ContactRowOptions& options, const RowPictures& pictures, const QWidget* view);
  static void paintSeparator(QPainter& p, const QRectF& box, const QWidget* view);
};

}  // namespace halvoren
