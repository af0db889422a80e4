// EventsEmptyState: the events list's message when its tab has nothing to show: a large icon, the title
// (bearing the given key) and the text below it, centred.
//
//   page.layout->addWidget(new EventsEmptyState(t.eventsModuleEmptyTitle(), t.eventsModuleEmptyText(),
//                                               u"events-empty-title"_s, page.column));
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class EventsEmptyState : public QWidget {
  Q_OBJECT

 public:
  EventsEmptyState(const QString& title, const QString& text, const QString& titleKey,
                   QWidget* parent = nullptr);
};

}  // namespace halvoren
