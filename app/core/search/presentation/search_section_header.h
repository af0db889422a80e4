// SearchSectionHeader: the small secondary header above a group of search rows ("Songs", "Recent searches").
//
//   list->addWidget(new SearchSectionHeader(searchScopeLabel(scope, texts)));
//
// The text is shown as given (no change of case). UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class SearchSectionHeader : public QWidget {
  Q_OBJECT

 public:
  explicit SearchSectionHeader(QString text, QWidget* parent = nullptr);
  QString text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace halvoren
