// ShareDispatcherScreen: the screen of "/share" — a scrim over the page below and, at the bottom, the sheet
// that asks what to do with the shared payload: the preview, the oversize error and dropped-files note, the
// actions "Send to a chat" and "Create a task", and the footer. In a session without a workspace the sheet
// holds only the no-workspace card; while a created task's chat is awaited, the opening card.
//
//   registry.add(u"/share"_s, [](auto& c, const auto&) { return new ShareDispatcherScreen(c); });
//
// It keeps showing the last payload it saw while it closes after the payload was cleared. A tap on the scrim,
// "Got it" or a drag released far or fast enough dismisses it: the "/share" route is popped; whenever the
// screen goes, the intake is cleared. Keys: "share-dispatcher", "share-scrim", "share-sheet",
// "share-action-chat", "share-action-task", "share-oversize-blocked", "share-dropped-files", "share-footer",
// "share-no-workspace", "share-no-workspace-ok", "share-task-opening-chat". UI thread only; the container
// outlives the screen.
#pragma once

#include "app/features/share_receive/domain/shared_payload.h"
#include "app/features/share_receive/presentation/share_sheet_drag.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class ShareDispatcherScreen : public QWidget {
  Q_OBJECT

 public:
  explicit ShareDispatcherScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~ShareDispatcherScreen() override;

  const std::optional<SharedPayload>& shownPayload() const { return payload_; }
  bool isDismissed() const { return dismissed_; }
  bool isOpeningChat() const { return openingChat_; }
  QWidget* sheet() const { return sheet_; }
  double sheetOffset() const { return drag_.offset(); }

  // The card that tells that the task's discussion is being opened, in place of the actions.
  void setOpeningChat(bool opening);
  // Pops "/share" (once); the intake is cleared when the screen goes.
  void dismiss();

  // The sheet's drag, fed by the pointer in global coordinates; times from the widget's clock.
  void dragPress(double globalY);
  void dragMove(double globalY);
  void dragRelease();

  void openChatPicker();
  void createTask();
  // Puts the sheet at the bottom, as tall as its content (and lower by the drag's offset).
  void placeSheet();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void rebuild();
  QWidget* buildActions(const SharedPayload& payload);
  QWidget* buildNoWorkspace();
  QWidget* buildOpening();
  void clearIntake();

  foundation::ConsumerScope scope_;
  std::optional<SharedPayload> payload_;
  bool noWorkspace_ = false;
  bool taskVisible_ = false;
  bool openingChat_ = false;
  bool dismissed_ = false;
  bool flowRunning_ = false;
  ShareSheetDrag drag_;

  QWidget* sheet_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
};

}  // namespace halvoren
