// The colour behind a church's initials when it has no logo: its logo colour, else its cover colour; none lets
// the avatar choose one from the church's id.
//
//   avatar->setColor(churchAvatarColor(showcase));
//
// Pure; any thread.
#pragma once

#include "app/features/church/domain/church_showcase.h"

#include <QtGui/QColor>

#include <optional>

namespace halvoren {

inline std::optional<QColor> churchAvatarColor(const ChurchShowcase& showcase) {
  const std::optional<quint32> rgb = showcase.logoColor ? showcase.logoColor : showcase.coverColor;
  if (!rgb) return std::nullopt;
  return QColor::fromRgb(QRgb(*rgb));
}

}  // namespace halvoren
