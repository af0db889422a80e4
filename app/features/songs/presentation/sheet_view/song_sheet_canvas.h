// SongSheetCanvas: the painted sections and lines of a SongSheetBody: one widget for the whole sheet, laid out
// per width from the sheet, the preferences and the theme in force, painted from that layout.
//
//   auto* canvas = new SongSheetCanvas;
//   canvas->setSheet(shown);
//   canvas->setPrefs(prefs);
//
// A screen reader reads it as a text of its own, the page's Tab stop: each section's label and lyrics, a
// line of the song a line of the text (the chords, painted over the words, are left out). Used by
// SongSheetBody; UI thread only.
#pragma once

#include "app/core/ui/common/accessible_control.h"

#include "app/features/songs/domain/sheet/song_sheet.h"
#include "app/features/songs/domain/song_prefs.h"
#include "app/features/songs/presentation/sheet_view/song_sheet_layout.h"
#include "app/features/songs/presentation/sheet_view/song_text_styles.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

namespace halvoren {

class SongSheetCanvas : public QWidget, public AccessibleControl {
  Q_OBJECT

 public:
  explicit SongSheetCanvas(QWidget* parent = nullptr);

  void setSheet(SongSheet sheet);
  void setPrefs(const SongPrefs& prefs);

  // The layout for the current width.
  const SongSheetLayout& sheetLayout() const;

  QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
  // The labels and lyrics, one line of the song a line.
  QString accessibleText() const override;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Styles {
    bool dark = false;
    double textScale = 1.0;
    QString language;
    SongTextStyle lyric, chord, label;
    QFont lyricFont, chordFont, labelFont;
    mutable QHash<QString, double> lyricWidths, chordWidths, labelWidths;
  };
  const Styles& styles() const;
  SongSheetLayout layoutFor(double width) const;
  void invalidate();

  SongSheet sheet_;
  SongPrefs prefs_;
  mutable std::optional<Styles> styles_;
  mutable std::optional<double> layoutWidth_;
  mutable SongSheetLayout layout_;
};

}  // namespace halvoren
