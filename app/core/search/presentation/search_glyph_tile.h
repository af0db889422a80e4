// SearchGlyphTile: a 40 × 40 rounded tile with an icon, leading the search rows that have no picture.
//
//   auto* tile = new SearchGlyphTile(searchScopeIcon(SearchScope::songs), this);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class SearchGlyphTile : public QWidget {
  Q_OBJECT

 public:
  explicit SearchGlyphTile(char32_t icon, QWidget* parent = nullptr);
  char32_t icon() const { return icon_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t icon_;
};

}  // namespace halvoren
