// PostPollLines: a poll draft as the post composer shows it — the question in bold and one line per option
// with a round option glyph.
//
//   layout->addWidget(new PostPollLines(*draft.poll(), this));
//
// UI thread only.
#pragma once

#include "app/features/chat/presentation/message_menus/poll_composer_form.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class PostPollLines : public QWidget {
  Q_OBJECT

 public:
  PostPollLines(const PollDraft& poll, QWidget* parent = nullptr);
};

}  // namespace halvoren
