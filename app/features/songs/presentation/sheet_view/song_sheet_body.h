// SongSheetBody: a parsed chord sheet as one vertically scrolling page: the header (a SongMetaHeader), every
// section with its label and lines (chords over lyric, or plain lyric when chords are hidden or a line has
// none), then whatever views the screen appends (the audio section).
//
//   auto* body = new SongSheetBody;
//   body->setHeader(new SongMetaHeader(...));
//   body->setSheet(parseChordPro(song.body));
//   body->setSemitones(2);                     // shown two semitones up
//   body->setPrefs(prefs);                     // scales, colours, chords on/off, wrapping
//   body->addTrailing(audioSection);
//
// The lines are painted by one canvas (no widget per line) from a layout computed per width. With wrapping
// off a long chord row is not broken: the page then scrolls sideways. It is the kit's page area
// (ScrollPageArea): the keys scroll it, and a reader hears it as a pane named by the header's title. UI
// thread only.
#pragma once

#include "app/features/songs/domain/sheet/song_sheet.h"
#include "app/features/songs/presentation/sheet_view/song_sheet_layout.h"
#include "app/features/songs/presentation/sheet_view/song_text_styles.h"

#include "app/core/ui/common/scroll_page_area.h"

#include <QtCore/QMargins>

class QVBoxLayout;

namespace halvoren {

class SongSheetCanvas;

class SongSheetBody : public ScrollPageArea {
  Q_OBJECT

 public:
  explicit SongSheetBody(QWidget* parent = nullptr);
  ~SongSheetBody() override;

  // The sheet as written; shown moved by the semitones set (none by default).
  void setSheet(SongSheet sheet);
  const SongSheet& sheet() const { return sheet_; }
  void setSemitones(int semitones);
  int semitones() const { return semitones_; }
  // The sheet on show: the given one moved by the semitones.
  const SongSheet& shownSheet() const { return shown_; }

  void setPrefs(const SongPrefs& prefs);
  const SongPrefs& prefs() const { return prefs_; }

  void setPadding(QMargins padding);
  // Takes ownership; replaces the previous header.
  void setHeader(QWidget* header);
  // Takes ownership; placed after the last section, in call order.
  void addTrailing(QWidget* view);

  // The page as last laid out for the current width (what paint draws).
  const SongSheetLayout& sheetLayout() const;
  QStringList shownChords() const;

 protected:
  bool viewportEvent(QEvent* event) override;

 private:
  void rebuild();

  SongSheet sheet_;
  SongSheet shown_;
  int semitones_ = 0;
  SongPrefs prefs_;
  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QWidget* header_ = nullptr;
  SongSheetCanvas* canvas_ = nullptr;
  QVBoxLayout* trailing_ = nullptr;
};

}  // namespace halvoren
