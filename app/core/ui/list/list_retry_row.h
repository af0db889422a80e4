// ListRetryRow: what a paged list shows at its end when a further page failed: one line saying so and a
// "Retry" text button under it, centred. It stands over a footer row of the list (ListRowOverlay), sized by
// its sizeHint; the texts are the host's, in its language.
//
//   auto* retry = new ListRetryRow(u"forms-mine-retry"_s, list->viewport());
//   retry->setTexts(s.formsHubLoadMoreFailed(), s.formsHubRetry());
//   retry->setOnRetry([near] { near->retry(); });
//   new ListRowOverlay(list, retry, u"forms-mine-retry"_s);
//
// Keys: `key` (the row) and `key` + "-button". UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class KitLabel;
class KitTextButton;

class ListRetryRow : public QWidget {
  Q_OBJECT

 public:
  explicit ListRetryRow(const QString& key, QWidget* parent = nullptr);

  void setTexts(const QString& message, const QString& retry);
  void setOnRetry(std::function<void()> onRetry);
  // The row's height in a list: the line and the button with a gap above.
  int rowHeight() const;

 private:
  KitLabel* message_ = nullptr;
  KitTextButton* button_ = nullptr;
};

}  // namespace halvoren
