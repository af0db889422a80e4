// SubmitIdeaScreen: the form in which a user suggests an idea or reports a problem: type, title, description
// and up to five photos or videos, uploaded as soon as they are picked. While the title is typed, cards
// already on the board that look alike are offered to vote for instead. A sent idea heads the user's list,
// the board's counters are read again, and the form closes.
//
//   auto* screen = new SubmitIdeaScreen(container);                       // "/idea/submit"
//   auto* pane = new SubmitIdeaScreen(container, [this] { closeDetail(); });   // the ideas pane
//
// Keys: "idea-submit-title", "idea-submit-description", "idea-submit-similar", "idea-submit-similar-" + id,
// "idea-submit-inline-error", "idea-submit-send" (and those of IdeaTypeToggle and IdeaAttachmentsField).
// The similar lookup runs 400 ms after the last change of a title of three or more characters, on the
// container's clock. UI thread only; leaving the screen drops the form (uploads under way go on unobserved).
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/ideas/domain/board_item.h"
#include "app/features/ideas/domain/submit_idea_state.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class HalvorenTextField;
class IdeaAttachmentsField;
class IdeaTypeToggle;
class IdeasSubmitStrings;
class KitLabel;
class PrimaryButton;
class SubmitIdeaController;

class SubmitIdeaScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr qint64 kPhotoLimitBytes = 20LL * 1048576;
  static constexpr qint64 kVideoLimitBytes = 50LL * 1048576;

  SubmitIdeaScreen(foundation::ProviderContainer& container, std::function<void()> onClose = {},
                   QWidget* parent = nullptr);
  ~SubmitIdeaScreen() override;

  TextEditingController& title() { return title_; }
  TextEditingController& description() { return description_; }
  const QList<BoardItem>& similar() const { return similar_; }

  QCoro::Task<> send();
  QCoro::Task<> pickPhotos();
  QCoro::Task<> pickVideo();
  QCoro::Task<> voteSimilar(qint64 itemId);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildFields(QVBoxLayout* column, const IdeasSubmitStrings& s);
  void render(const SubmitIdeaState& state);
  void renderSimilar();
  void onTitleEdited();
  QCoro::Task<> lookUpSimilar(QString query);
  QCoro::Task<> chooseAttachmentKind();
  void close();
  void mediaError();

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  std::function<void()> onClose_;
  std::shared_ptr<SubmitIdeaController> form_;
  TextEditingController title_;
  TextEditingController description_;
  QString lastTitle_;
  QList<BoardItem> similar_;
  foundation::Timer similarTimer_;
  QWidget* page_ = nullptr;
  IdeaTypeToggle* toggle_ = nullptr;
  HalvorenTextField* titleField_ = nullptr;
  QWidget* similarBox_ = nullptr;
  QVBoxLayout* similarLayout_ = nullptr;
  HalvorenTextField* descriptionField_ = nullptr;
  IdeaAttachmentsField* attachments_ = nullptr;
  KitLabel* inlineError_ = nullptr;
  PrimaryButton* send_ = nullptr;
};

}  // namespace halvoren
