// shownLabelTexts: the texts a view of kit labels shows, in the order the labels were made, the hidden and
// blank ones left out — what a control built of such views is read as by screen readers. topShownText: the
// text a view shows highest (its title), what a part without a name of its own is read by; topShownTitle:
// that text only when it is short enough to be a title.
//
//   QString accessibleText() const override { return shownLabelTexts(this).join(u", "_s); }
//   const QString title = topShownText(page);
//
// UI thread only.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

namespace halvoren {

// `root` itself when it is a label, then the labels inside it; shown means shown as far as `within` (by
// default `root`), so a control not on screen yet is read as it will show.
QStringList shownLabelTexts(const QWidget* root, const QWidget* within = nullptr);
// The text read from the widget inside `root` that shows it highest, the leftmost of a line (any widget a
// reader reads as a text: a kit label, a QLabel); empty when `root` shows none.
QString topShownText(const QWidget* root);
// Whether `text` is only icon glyphs (the icon faces' code points lie in Unicode's private use areas): a
// picture, which a reader cannot say and reads, at best, as a stray mark before the words beside it. A kit
// label that shows one is not read, nor joined into the name of the control it lies in.
bool isIconText(const QString& text);
// topShownText when it reads as a title (one line of a few words), else empty: what a pane may be named by
// without a reader saying a block of the page's text before the control the keyboard went to.
QString topShownTitle(const QWidget* root);

}  // namespace halvoren
