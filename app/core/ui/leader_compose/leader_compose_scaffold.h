// LeaderComposeScaffold: the page of a screen that writes to leaders (a group's, a ministry's, a join
// request): the top bar with its title and back action over a scrolling column of the screen's parts, in
// the order given. The column carries the body key.
//
//   auto* page = new LeaderComposeScaffold(s.groupChatsContactTitle(), [this] { back(); },
//                                          {recipient, field, send}, u"groups-directory-contact-body"_s, this);
//
// UI thread only; owns the parts.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

namespace halvoren {

class LeaderComposeScaffold : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnWidth = 600;

  LeaderComposeScaffold(const QString& title, std::function<void()> onBack, const QList<QWidget*>& parts,
                        const QString& bodyKey, QWidget* parent = nullptr);

  QWidget* body() const { return body_; }
  // Puts `part` at `index` of the column (a part shown only sometimes, such as an error line).
  void insertPart(int index, QWidget* part);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* body_ = nullptr;
  QVBoxLayout* column_ = nullptr;
};

}  // namespace halvoren
