// MinistryPeopleSection: the people blocks of a ministry's page: its responsible ministers (shown when there
// is one, or to an admin, who also gets "Edit") and its leaders (shown when there is one, or to a viewer who
// may edit the ministry, who also gets "Edit"), each a header with the count over a card of person rows.
// A tap on a person opens the person's profile. Lists that are loading or failed count as empty; no error is
// shown here.
//
//   layout->addWidget(new MinistryPeopleSection(container, ministry, this));
//
// Follows the ministry's roster and responsibles itself. Keys: "ministry-people-responsibles-header",
// "ministry-people-responsibles", "ministry-people-responsible-<user id>", "ministry-people-leaders-header",
// "ministry-people-leaders", "ministry-people-leader-<user id>". UI thread only.
#pragma once

#include "app/features/ministries/domain/ministry.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class MinistryPeopleSection : public QWidget {
  Q_OBJECT

 public:
  MinistryPeopleSection(foundation::ProviderContainer& container, Ministry ministry,
                        QWidget* parent = nullptr);

 private:
  void render();
  QWidget* peopleCard(const QList<QWidget*>& rows, const QString& key);
  QWidget* personRow(qint64 userId, const QString& name, const std::optional<QString>& username,
                     const std::optional<QString>& avatarUrl, const QString& subtitle, const QString& key);
  QWidget* peopleHeader(const QString& title, qsizetype count, bool editable, const QString& location,
                        const QString& key);
  void openRoute(const QString& location);
  void openPerson(qint64 userId, const QString& name, const std::optional<QString>& username,
                  const std::optional<QString>& avatarUrl, const QString& subtitle);

  foundation::ConsumerScope scope_;
  Ministry ministry_;
  bool started_ = false;
};

}  // namespace halvoren
