// padded: `child` inside a plain box with `margins` around it, for controls that paint to their own edges
// (kit labels). The box answers height-for-width through its layout, margins included.
//
//   column->addWidget(padded(hint, QMargins(24, 24, 24, 24), this));
//
// UI thread only.
#pragma once

#include <QtCore/QMargins>

class QWidget;

namespace halvoren {

QWidget* padded(QWidget* child, QMargins margins, QWidget* parent = nullptr);

}  // namespace halvoren
