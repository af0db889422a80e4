// ChatSearchBar: takes the app bar's place while the member searches the conversation: the close button and
// the search field (with a clear glyph while it holds text), then the status line and the older and newer
// match buttons. It reports every action and changes nothing itself, except that clearing empties the field
// and reports the empty query.
//
//   auto* bar = new ChatSearchBar(&query_, ChatSearchLabels::of(this), this);
//   bar->setOnChanged([this](const QString& q) { search->setQuery(q); });
//   bar->setState({.total = 12, .position = 3, .hasMore = true, .queryActionable = true});
//   bar->setOnOlder(hasOlder ? std::function<void()>(goOlder) : nullptr);
//
// 104 px tall. UI thread only; the controller must outlive the bar.
#pragma once

#include "app/features/chat/presentation/composer/chat_search_status.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class GlassIconButton;
class HalvorenSearchField;
class KitLabel;
class TextEditingController;

class ChatSearchBar : public QWidget {
  Q_OBJECT

 public:
  ChatSearchBar(TextEditingController* controller, ChatSearchLabels labels, QWidget* parent = nullptr);

  void setOnClose(std::function<void()> onClose);
  void setOnChanged(std::function<void(const QString&)> onChanged) { onChanged_ = std::move(onChanged); }
  void setOnOlder(std::function<void()> onOlder);
  void setOnNewer(std::function<void()> onNewer);
  void setState(ChatSearchStatusInput state);

  QString statusText() const;
  bool statusIsError() const { return state_.failed; }
  HalvorenSearchField* field() const { return field_; }

  QSize sizeHint() const override { return {360, 104}; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TextEditingController* controller_;
  ChatSearchLabels labels_;
  ChatSearchStatusInput state_;
  GlassIconButton* close_;
  HalvorenSearchField* field_;
  KitLabel* status_;
  GlassIconButton* older_;
  GlassIconButton* newer_;
  std::function<void(const QString&)> onChanged_;
  QString lastText_;
};

}  // namespace halvoren
