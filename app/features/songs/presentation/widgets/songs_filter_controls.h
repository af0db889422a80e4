// The two small controls of the songs filter sheet.
//
// SongsScopeRow: a full-width row with the label and, while selected, a bold check glyph in the link colour
// (read by its label as one choice of its group, or as a check box for "With chords only"); used for "All
// songs", "Active in my church" and "With chords only".
// SongsThemeChip: a pill with the label in small text, filled with the link colour and white text while
// selected, a neutral fill and primary text otherwise (read by its label as a check box, or as one choice
// of its group for the languages); used for the languages and the themes.
//
//   auto* row = new SongsScopeRow(u"All songs"_s, this);
//   row->setSelected(view.scope == SongsScope::all);
//   row->setOnTap([this] { choose(SongsScope::all); });
//
// Without a callback a control is disabled. UI thread only.
#pragma once

#include "app/core/ui/common/toggle_target.h"

namespace halvoren {

class SongsScopeRow : public ToggleTarget {
  Q_OBJECT

 public:
  explicit SongsScopeRow(QString label, QWidget* parent = nullptr, ToggleKind kind = ToggleKind::radio);

  void setSelected(bool selected) { setChecked(selected); }
  bool isSelected() const { return isChecked(); }
  QString label() const { return label_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
};

class SongsThemeChip : public ToggleTarget {
  Q_OBJECT

 public:
  explicit SongsThemeChip(QString label, QWidget* parent = nullptr, ToggleKind kind = ToggleKind::chip);

  void setSelected(bool selected) { setChecked(selected); }
  bool isSelected() const { return isChecked(); }
  QString label() const { return label_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  double focusRingRadius() const override { return height() / 2.0; }

 private:
  QString label_;
};

}  // namespace halvoren
