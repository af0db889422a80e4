// LeaderComposeRecipientCard: who a message to leaders goes to: a card with the group's or ministry's name in
// semibold type (carrying the name key) and, when given, the line naming its leaders ("Leaders: Anna Petrova,
// Boris") under it in smaller secondary text (key: the name key + "-leaders").
//
//   column->addWidget(new LeaderComposeRecipientCard(card.name, s.leadersLine(names),
//                                                    u"groups-directory-contact-recipient-name"_s, this));
//
// UI thread only.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class LeaderComposeRecipientCard : public QWidget {
  Q_OBJECT

 public:
  LeaderComposeRecipientCard(const QString& name, const std::optional<QString>& leadersLine,
                             const QString& nameKey, QWidget* parent = nullptr);
};

}  // namespace halvoren
