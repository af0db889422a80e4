// A row of a create form's option cards: a title, a smaller subtitle under it, and an optional trailing
// control (the comments switch).
//
//   auto* row = new CreateChatOptionRow(strings.createChannelComments(),
//   strings.createChannelCommentsSubtitle()); row->setTrailing(commentsSwitch);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <QtCore/QString>

class QHBoxLayout;

namespace halvoren {

class CreateChatOptionRow : public QWidget {
  Q_OBJECT

 public:
  CreateChatOptionRow(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

  void setTrailing(QWidget* trailing);

 private:
  QHBoxLayout* layout_;
};

}  // namespace halvoren
