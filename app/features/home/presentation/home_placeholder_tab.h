// HomePlaceholderTab: what a home slot shows while its section is not built: the section's icon (48), its
// title (20, semibold) and "This section is under construction", centred, 54 below the top.
//
//   auto* tab = new HomePlaceholderTab(moduleGlyph(ModuleId::tasks), u"Tasks"_s, this);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class KitLabel;

class HomePlaceholderTab : public QWidget {
  Q_OBJECT

 public:
  HomePlaceholderTab(char32_t glyph, QString title, QWidget* parent = nullptr);

  QString title() const;
  QString message() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void applyTexts();

  KitLabel* title_;
  KitLabel* message_;
};

}  // namespace halvoren
