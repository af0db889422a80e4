// SessionMaterialsSection: the end of a session's screen: the heading "Materials" and a card with one row
// per material of the session, in the server's order (key "session-material-" + id). A link row opens the
// link outside the client; a file row downloads the file and hands it on; a failure of either shows the
// error toast. While a row works it shows a small spinner ("session-material-busy") and ignores taps.
//
//   layout->addWidget(new SessionMaterialsSection(container, eventId, sessionId, this));
//
// Takes no space while the materials load, when they fail and when there are none. UI thread only.
#pragma once

#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/events/domain/session_material.h"
#include "app/features/events/presentation/session/session_material_rules.h"

#include <QtCore/QPointer>
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

class SessionMaterialRow : public HalvorenFormRow {
  Q_OBJECT

 public:
  SessionMaterialRow(foundation::ProviderContainer& container, qint64 eventId, qint64 sessionId,
                     SessionMaterial material, const MaterialSizeText& sizeText, QWidget* parent = nullptr);

  bool isBusy() const { return busy_; }
  const SessionMaterial& material() const { return material_; }

 private:
  void open();
  static QCoro::Task<> openAsync(QPointer<SessionMaterialRow> row, foundation::ProviderContainer* container);
  void setBusy(bool busy);

  foundation::ProviderContainer& container_;
  qint64 eventId_;
  qint64 sessionId_;
  SessionMaterial material_;
  QWidget* busyMark_;
  bool busy_ = false;
};

class SessionMaterialsSection : public QWidget {
  Q_OBJECT

 public:
  SessionMaterialsSection(foundation::ProviderContainer& container, qint64 eventId, qint64 sessionId,
                          QWidget* parent = nullptr);

 private:
  void render(const QList<SessionMaterial>& materials);

  foundation::ConsumerScope scope_;
  QVBoxLayout* layout_;
  qint64 eventId_;
  qint64 sessionId_;
  QList<SessionMaterial> shown_;
  bool rendered_ = false;
};

}  // namespace halvoren
