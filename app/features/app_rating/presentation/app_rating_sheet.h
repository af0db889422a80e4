// The rating sheet: a line asking for a rating, five stars ("app-rating-star-1" … "-5", each 44 × 44), a
// comment field ("app-rating-comment", up to 2000 characters) shown only while fewer than five stars are
// chosen, and "Send" ("app-rating-send"), disabled until a star is chosen.
//
//   std::optional<AppRatingChoice> choice = co_await showAppRatingSheet(this);
//
// Send closes the sheet with the rating and the comment trimmed (none when it is blank or the rating is 5);
// closing it any other way answers none. Text typed in the field stays when the rating changes. UI thread
// only; the awaiting coroutine checks its own lifetime after the await.
#pragma once

#include "app/core/prompts/arrival_prompt_ports.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class HalvorenTextField;
class PrimaryButton;

class AppRatingSheetContent : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxCommentLength = 2000;

  explicit AppRatingSheetContent(QWidget* parent = nullptr);

  // Called by Send with the sheet's answer; the sheet host closes the sheet with it.
  void setOnSend(std::function<void(AppRatingChoice)> onSend) { onSend_ = std::move(onSend); }

  std::optional<int> rating() const { return rating_; }
  void choose(int rating);
  // What Send answers for the current state.
  AppRatingChoice choice() const;

 private:
  void refresh();

  std::optional<int> rating_;
  TextEditingController comment_;
  HalvorenTextField* commentField_ = nullptr;
  PrimaryButton* send_ = nullptr;
  QList<QWidget*> stars_;
  std::function<void(AppRatingChoice)> onSend_;
};

QCoro::Task<std::optional<AppRatingChoice>> showAppRatingSheet(QWidget* context);

}  // namespace halvoren
