// The brand colours of the splash, the backdrop and the sign-in frame: fixed opaque values that do not follow
// the light or dark theme, because the brand night scene looks the same in both.
//
//   painter.fillRect(rect(), SplashColors::night());
//   title->setColor([](const QWidget*) { return SplashColors::ivory(); });
//
// Pure values; any thread.
#pragma once

#include <QtGui/QColor>

namespace halvoren::SplashColors {

// The scene background and the outer stop of the backdrop.
inline QColor night() { return QColor::fromRgb(0x0A, 0x0A, 0x28); }
// Inner and middle stops of the backdrop gradient.
inline QColor gradientInner() { return QColor::fromRgb(0x2A, 0x27, 0x6B); }
inline QColor gradientMiddle() { return QColor::fromRgb(0x1E, 0x1B, 0x58); }
// The core dot before the flash, the motto, "Couldn’t connect", the pastor link on the landing.
inline QColor gold() { return QColor::fromRgb(0xE2, 0xA9, 0x4A); }
// The outer shock ring and the middle of the glow.
inline QColor paleGold() { return QColor::fromRgb(0xFF, 0xD0, 0x7A); }
// The inner shock ring, the cross and the core dot at the flash peak.
inline QColor cream() { return QColor::fromRgb(0xFF, 0xF4, 0xD6); }
// The brand title and "Retry".
inline QColor ivory() { return QColor::fromRgb(0xF5, 0xEF, 0xE3); }

}  // namespace halvoren::SplashColors
