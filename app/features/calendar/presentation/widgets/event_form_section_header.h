// EventFormSectionHeader: the caption over a card of the event form and of the calendar's day lists: the text
// upper-cased in the caption style and the secondary label colour, indented to the cards' content (16 px) and
// standing just above the card it heads.
//
//   layout->addWidget(new EventFormSectionHeader(texts.calendarFormWhen()));
//   layout->addWidget(whenCard);
//
// The text is upper-cased with the widget's locale when it is shown. UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class KitLabel;

class EventFormSectionHeader : public QWidget {
  Q_OBJECT

 public:
  explicit EventFormSectionHeader(const QString& text, QWidget* parent = nullptr);

  void setText(const QString& text);
  // What is drawn: the given text upper-cased.
  QString shownText() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();

  QString text_;
  KitLabel* label_ = nullptr;
};

}  // namespace halvoren
