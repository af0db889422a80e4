// EventFormLoader: the edit location of an event opened by its id alone (a deep link, a pane location
// without the event): it reads the event and then shows the edit form for it in its place; a failure shows
// the reason's message, else the server's, else the connection text.
//
//   return new EventFormLoader(container, eventId);
//
// UI thread only.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

class EventFormLoader : public QWidget {
  Q_OBJECT

 public:
  EventFormLoader(foundation::ProviderContainer& container, qint64 eventId, QWidget* parent = nullptr);

  qint64 eventId() const { return eventId_; }

 private:
  void show(QWidget* content);

  foundation::ProviderContainer& container_;
  foundation::ConsumerScope scope_;
  const qint64 eventId_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
  bool formShown_ = false;
};

}  // namespace halvoren
