// SongSnippetText: one line of a lyrics hit's snippet, the matched runs in semibold accent colour, the rest
// in the secondary text colour, cut with an ellipsis when it overflows.
//
//   auto* snippet = new SongSnippetText(hit.snippet);     // text with U+0002 … U+0003 marks
//
// Rows painted without a widget each (the catalogue list) draw the same line with the static painter:
//
//   SongSnippetText::paint(painter, box, parseSongSnippet(hit.snippet), listView);
//
// UI thread only.
#pragma once

#include "app/features/songs/domain/sheet/song_snippet.h"

#include <QtWidgets/QWidget>

class QPainter;
class QRectF;

namespace halvoren {

class SongSnippetText : public QWidget {
  Q_OBJECT

 public:
  explicit SongSnippetText(const QString& markedText = {}, QWidget* parent = nullptr);

  void setMarkedText(const QString& markedText);
  const QList<SnippetPart>& parts() const { return parts_; }
  // The text as drawn after the cut (ends with "…" when it did not fit).
  QString shownText() const;

  // The height of the one line at the text scale of the theme in force for `view`.
  static double height(const QWidget* view);
  // Draws `parts` on one line in `box` (vertically centred), cut with an ellipsis, in the colours of the theme
  // in force for `view`.
  static void paint(QPainter& painter, const QRectF& box, const QList<SnippetPart>& parts,
                    const QWidget* view);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<SnippetPart> parts_;
};

}  // namespace halvoren
