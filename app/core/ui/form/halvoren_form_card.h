// HalvorenFormCard: the rounded card of a grouped list (settings, profiles, forms): its children stacked at
// full width with a hairline divider between neighbours (none with fewer than two children).
//
//   auto* card = new HalvorenFormCard({languageRow, themeRow, fontRow}, this);
//   card->setDividerIndent(16, 0);
//   sheetCard->setOnSheet(true);   // on a sheet's surface
//
// UI thread only. Owns its children.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class HalvorenFormCard : public QWidget {
  Q_OBJECT

 public:
  // The card's look, which painted rows of a card share.
  static constexpr double kDefaultRadius = 26;
  static constexpr int kDividerWidth = 1;

  explicit HalvorenFormCard(const QList<QWidget*>& children, QWidget* parent = nullptr);

  void setDividerColor(std::optional<QColor> color);
  void setDividerIndent(double indent, double endIndent = 0);
  void setCornerRadius(double radius);
  // On a sheet, whose surface is the card's own colour, the card takes the kit's faint fill instead, so that
  // its edge shows.
  void setOnSheet(bool onSheet);

  // The number of dividers drawn: one between each pair of neighbours.
  int dividerCount() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<QWidget*> children_;
  QVBoxLayout* layout_;
  std::optional<QColor> dividerColor_;
  double indent_ = 16;
  double endIndent_ = 0;
  double radius_ = kDefaultRadius;
  bool onSheet_ = false;
};

}  // namespace halvoren
