// IdeaDetailScreen: one of the user's own submissions: its type and status, title, creation time, the link
// "Open on the board" when it became a public card, the description and the attachments. Opened with the
// submission it shows exactly that and reads nothing; otherwise it reads it by id, with a spinner
// ("idea-detail-loading") and "Couldn't load submissions" ("idea-detail-error") on failure.
//
//   auto* page = new IdeaDetailScreen(container, 17, knownIdea, [this] { clear(); });
//
// The board link opens "/idea/board/<id>" in the detail pane when one holds the page, else on the app's
// router. Without a back action the top bar's back pops the nearest navigator or goes to "/idea". Keys:
// "idea-detail-<id>", "idea-detail-type", "idea-detail-board-link". UI thread only.
#pragma once

#include "app/features/ideas/domain/idea.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class HalvorenAppBar;
class RebuiltScrollPage;

class IdeaDetailScreen : public QWidget {
  Q_OBJECT

 public:
  IdeaDetailScreen(foundation::ProviderContainer& container, qint64 ideaId,
                   std::optional<Idea> known = std::nullopt, std::function<void()> onBack = {},
                   QWidget* parent = nullptr);
  ~IdeaDetailScreen() override;

  qint64 ideaId() const { return ideaId_; }

 private:
  void showValue(const foundation::AsyncValue<Idea>& value);
  void showIdea(const Idea& idea);
  void openBoardCard(qint64 itemId);
  void back();

  foundation::ConsumerScope scope_;
  qint64 ideaId_;
  std::function<void()> onBack_;
  HalvorenAppBar* bar_ = nullptr;
  RebuiltScrollPage* body_ = nullptr;
};

// The type label of a submission: "Bug", "Idea", or the type as received when it is neither.
QString ideaTypeLabel(const Idea& idea, const class IdeasBoardStrings& t);

}  // namespace halvoren
