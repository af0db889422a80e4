// Seeded avatar colours and the rules every avatar shares.
//
//   painter.setBrush(halvorenAccentColor(this, userId));      // one of the kit palette's twelve hues
//   if (halvorenAvatarOpensViewer(avatarUrl)) …               // a photo worth opening full size
//
// UI thread only (reads the theme in force).
#pragma once

#include "app/core/theme/text_styles.h"

#include <QtGui/QColor>
#include <QtGui/QImage>

#include <optional>

class QWidget;

namespace halvoren {

// The kit palette's hue number |seed| mod 12 (blue, green, orange, pink, purple, teal, indigo, red, mint,
// cyan, brown, yellow) in the theme in force for `context`.
QColor halvorenAccentColor(const QWidget* context, qint64 seed);

// True when no photo is given and the avatar URL is present and not blank.
bool halvorenAvatarOpensViewer(const std::optional<QString>& avatarUrl,
                               const std::optional<QImage>& photo = std::nullopt);

// The edge in pixels that an avatar of `size` logical pixels decodes its picture at: size × ratio rounded up;
// none for a size that is not finite or not above 0 (the picture then decodes at its own size).
std::optional<int> avatarDecodeEdge(double size, double devicePixelRatio);

// The initials' text style at an avatar size: 28 px bold from 72 on, 20 px semibold from 52 on, else 15 px
// semibold.
TextStyle avatarInitialsStyle(double size);

}  // namespace halvoren
