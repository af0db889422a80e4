// MinistryDetailBody and MinistryDetailScreen: the page of one ministry as its members and the people who run
// it see it: the description, the facts card (parent, attendance, members), the child ministries, the
// responsible ministers and leaders, the ministry's chats and its tasks, under a top bar with the ministry's
// name and, for a viewer who may edit it, the "Edit" pill that opens the ministry form.
//
//   auto* screen = new MinistryDetailScreen(container, ministry);            // "/ministries/:id" with the extra
//   auto* body = new MinistryDetailBody(container, ministry, {.onClose = [pane] { pane->clear(); }});
//
// MinistryDetailScreen keeps its own copy of the ministry and replaces it with the one the edit form returns;
// it does not follow other changes while open. Pulling the page down or F5 reloads the members,
// responsible ministers and chats; the ministry itself and its tasks are not read again. Keys:
// "ministry-detail", "ministry-detail-edit", "ministry-detail-description", "ministry-children-header",
// "ministry-children", "ministry-child-<id>". UI thread only; what an action opens after the page has gone is
// dropped.
#pragma once

#include "app/features/ministries/domain/ministry.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class QScrollArea;

namespace halvoren {

class HalvorenAppBar;

class MinistryDetailBody : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    // A back action (pop or home) when no close action is given.
    bool showBack = true;
    // The pane's close action; replaces back.
    std::function<void()> onClose;
    // Called with the ministry the edit form returned.
    std::function<void(MinistryPtr)> onEdited;
  };

  MinistryDetailBody(foundation::ProviderContainer& container, Ministry ministry, Options options,
                     QWidget* parent = nullptr);

  const Ministry& ministry() const { return ministry_; }
  // Shows another copy of the ministry (the same id, newer fields).
  void setMinistry(Ministry ministry);
  // What a pull and F5 run: the members, responsible ministers and chats are read again.
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void build();
  void renderBar();
  void renderChildren();
  void edit();
  void openMembers();
  static QCoro::Task<> runEdit(QPointer<MinistryDetailBody> self, foundation::ProviderContainer* container,
                               MinistryPtr ministry);

  foundation::ConsumerScope scope_;
  Ministry ministry_;
  Options options_;
  HalvorenAppBar* bar_ = nullptr;
  QScrollArea* area_ = nullptr;
  QWidget* childrenSlot_ = nullptr;
  bool started_ = false;
};

class MinistryDetailScreen : public QWidget {
  Q_OBJECT

 public:
  MinistryDetailScreen(foundation::ProviderContainer& container, Ministry ministry,
                       QWidget* parent = nullptr);

  // The ministry shown: the one given, or the copy the edit form returned last.
  const Ministry& ministry() const { return ministry_; }
  MinistryDetailBody* body() const { return body_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Ministry ministry_;
  MinistryDetailBody* body_ = nullptr;
};

}  // namespace halvoren
