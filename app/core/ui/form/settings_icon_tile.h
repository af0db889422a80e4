// SettingsIconTile: the coloured rounded square with a white icon that leads a settings row.
//
//   row->setLeading(new SettingsIconTile(Icons::lock, kitColors(this).blue));
//
// UI thread only.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class SettingsIconTile : public QWidget {
  Q_OBJECT

 public:
  SettingsIconTile(char32_t icon, QColor tileColor, std::optional<QColor> iconColor = std::nullopt,
                   int size = 30, QWidget* parent = nullptr);

  QSize sizeHint() const override { return QSize(size_, size_); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t icon_;
  QColor tileColor_;
  std::optional<QColor> iconColor_;
  int size_;
};

}  // namespace halvoren
