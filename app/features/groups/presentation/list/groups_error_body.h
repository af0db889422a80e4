// GroupsErrorBody: the centred failure view of the groups lists: an icon, the message and a secondary retry
// button, moved down by a top inset.
//
//   auto* error = new GroupsErrorBody(u"groups-directory-error"_s, u"groups-directory-error-retry"_s, this);
//   error->show(message, strings.groupsListRetry(), [this] { retry(); });
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class KitLabel;
class SecondaryButton;

class GroupsErrorBody : public QWidget {
  Q_OBJECT

 public:
  GroupsErrorBody(const QString& messageKey, const QString& buttonKey, double topInset = 0,
                  QWidget* parent = nullptr);

  void setContent(const QString& message, const QString& retryLabel, std::function<void()> onRetry);
  KitLabel* message() const { return message_; }
  SecondaryButton* retry() const { return retry_; }

 private:
  KitLabel* message_;
  SecondaryButton* retry_;
};

}  // namespace halvoren
