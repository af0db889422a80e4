// GroupFactRow: one fact of a group's information card: a coloured tile with a glyph, the label in regular
// text and the value under it in small secondary text (at most the given number of lines, cut with "…"), and
// optionally an accent glyph at the end (a row that opens something). Tappable only with a tap callback.
//
//   auto* row = new GroupFactRow(GroupDetailGlyphs::calendar, GroupFactTint::blue, s.schedule(), u"Wed · 19:00"_s);
//   row->setObjectName(u"group-public-schedule"_s);
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <optional>

namespace halvoren {

// The tile colours of the palette a fact row may take; looked up when painting, so a theme change shows.
enum class GroupFactTint { blue, purple, green, orange };

class GroupFactRow : public TapTarget {
  Q_OBJECT

 public:
  GroupFactRow(char32_t glyph, GroupFactTint tint, QString label, QString value, int maxLines = 1,
               QWidget* parent = nullptr);

  // The label as drawn (a subclass may look its text up from the row's language when painting).
  virtual QString label() const { return label_; }
  const QString& value() const { return value_; }
  // None: no glyph at the end.
  void setTrailingGlyph(std::optional<char32_t> glyph);
  void setTileGlyphFilled(bool filled);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return QSize(343, heightForWidth(343)); }
  QSize minimumSizeHint() const override { return QSize(120, 52); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double textWidthFor(double width) const;

  char32_t glyph_;
  GroupFactTint tint_;
  QString label_;
  QString value_;
  int maxLines_;
  std::optional<char32_t> trailing_;
  bool filled_ = false;
};

}  // namespace halvoren
