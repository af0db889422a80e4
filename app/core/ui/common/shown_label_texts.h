// shownLabelTexts: the texts a view of kit labels shows, in the order the labels were made, the hidden and
// blank ones left out — what a control built of such views is read as by screen readers.
//
//   QString accessibleText() const override { return shownLabelTexts(this).join(u", "_s); }
//
// UI thread only.
#pragma once

#include <QtCore/QStringList>

class QWidget;

namespace halvoren {

// `root` itself when it is a label, then the labels inside it; shown means shown as far as `within` (by
// default `root`), so a control not on screen yet is read as it will show.
QStringList shownLabelTexts(const QWidget* root, const QWidget* within = nullptr);

}  // namespace halvoren
