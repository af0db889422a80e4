// The attach sheet: the bottom sheet an attach button opens, whose tabs let the member say what to attach —
// pictures from the system gallery, a file, a poll or a contact. It picks nothing itself: it closes with an
// AttachResult and the caller runs the system picker or sends the poll or contact.
//
//   std::optional<AttachResult> choice = co_await showAttachSheet(this, AttachSheetMode::chat);
//   if (choice && std::holds_alternative<AttachFilePickResult>(*choice)) pickFile();
//
// This desktop build has no in-sheet gallery or camera: the gallery tab shows its no-access view at once,
// whose button hands over to the system image picker. The poll and contact tabs show what the caller's
// builders give (the poll composer and the contact picker belong to their own features); without a builder
// the tab is empty. UI thread only.
#pragma once

#include "app/features/chat/presentation/composer/backdrop_blur.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <any>
#include <functional>
#include <optional>
#include <variant>

namespace halvoren {

enum class AttachSheetMode { chat, channelPost, answerQuestion };
enum class AttachTab { media, file, geo, poll, list, contact };

// The tabs of `mode`, in bar order.
QList<AttachTab> attachTabsFor(AttachSheetMode mode);
// Location and List are placeholders: shown disabled, never current.
bool isAttachTabEnabled(AttachTab tab);

struct AttachSystemGalleryResult {
  bool operator==(const AttachSystemGalleryResult&) const = default;
};
struct AttachFilePickResult {
  bool operator==(const AttachFilePickResult&) const = default;
};
struct AttachPollResult {
  std::any draft;  // the poll composer's draft, as its builder handed it over
};
struct AttachContactResult {
  std::any contact;  // the picked contact, as the contact picker handed it over
};
struct AttachMediaResult {
  QStringList assets;  // never produced on the desktop
};
using AttachResult = std::variant<AttachSystemGalleryResult, AttachFilePickResult, AttachPollResult,
                                  AttachContactResult, AttachMediaResult>;

struct AttachSheetContent {
  // Builds a tab's content; the content calls `submit` with its value (a poll draft, a contact).
  using Builder = std::function<QWidget*(QWidget* parent, std::function<void(std::any)> submit)>;
  Builder pollTab;
  Builder contactTab;
};

class AttachSheet : public QWidget {
  Q_OBJECT

 public:
  AttachSheet(AttachSheetMode mode, AttachSheetContent content, QWidget* parent = nullptr);

  AttachTab currentTab() const { return current_; }
  QList<AttachTab> tabs() const { return tabs_; }
  QString toolbarTitle() const;
  // What a tap on a tab does (a disabled or current tab changes nothing).
  void selectTab(AttachTab tab);
  void setOnResult(std::function<void(std::optional<AttachResult>)> onResult) {
    onResult_ = std::move(onResult);
  }
  // The safe bottom value: the larger of the system's bottom padding and 25.
  static int safeBottom(int systemBottomPadding);
  // The room every tab's content keeps free at its bottom for the floating tab bar.
  static int bottomReserve(int systemBottomPadding) { return 78 + safeBottom(systemBottomPadding); }
  double pillPosition() const { return pill_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  class TabBar;
  class TabButton;
  void rebuildBody();
  void finish(std::optional<AttachResult> result);
  void layOut();

  AttachSheetMode mode_;
  AttachSheetContent content_;
  QList<AttachTab> tabs_;
  AttachTab current_ = AttachTab::media;
  double pill_ = 0;
  QWidget* toolbar_;
  QWidget* body_;
  QWidget* bodyContent_ = nullptr;
  TabBar* bar_ = nullptr;
  std::function<void(std::optional<AttachResult>)> onResult_;
  bool finished_ = false;
};

// Opens the sheet over `context`'s window; completes with the choice, or none after Cancel, a tap outside
// or Escape. `maxSelection` changes nothing on the desktop, which has no in-sheet gallery.
QCoro::Task<std::optional<AttachResult>> showAttachSheet(QWidget* context,
                                                         AttachSheetMode mode = AttachSheetMode::chat,
                                                         std::optional<int> maxSelection = std::nullopt,
                                                         AttachSheetContent content = {});

}  // namespace halvoren
