// WorkspaceNoticeFooter: what an organisation's notices chat shows in place of the composer: on a glass
// surface, the read-only notice and, where the workspace takes questions, a button that opens the form for
// asking one on the workspace's public page (labelled with the topic when there is exactly one).
//
//   auto* footer = new WorkspaceNoticeFooter(&container, this);
//   footer->setWorkspace(workspace);                 // none: not one of the user's workspaces
//   footer->setShowcase(showcase);                   // none while it loads or after it failed
//
// Key of the button: "workspace-notice-ask-question". UI thread only; the container outlives the footer.
#pragma once

#include "app/features/chat/presentation/list_rows/workspace_notice_records.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class KitTextButton;
namespace foundation {
class ProviderContainer;
}

struct NoticeAskAction {
  QString label;
  QString location;
  bool operator==(const NoticeAskAction&) const = default;
};

// The ask button, or none: only for a workspace with a slug whose loaded showcase has a topic or takes
// questions. One topic: its title and the form for that topic; otherwise `defaultLabel` and no topic.
std::optional<NoticeAskAction> workspaceNoticeAskAction(const std::optional<NoticeWorkspace>& workspace,
                                                        const std::optional<NoticeShowcase>& showcase,
                                                        const QString& defaultLabel);

class WorkspaceNoticeFooter : public QWidget {
  Q_OBJECT

 public:
  explicit WorkspaceNoticeFooter(foundation::ProviderContainer* container, QWidget* parent = nullptr);

  void setWorkspace(std::optional<NoticeWorkspace> workspace);
  void setShowcase(std::optional<NoticeShowcase> showcase);
  KitTextButton* askButton() const { return ask_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  foundation::ProviderContainer* container_;
  std::optional<NoticeWorkspace> workspace_;
  std::optional<NoticeShowcase> showcase_;
  std::optional<NoticeAskAction> action_;
  KitTextButton* ask_;
};

}  // namespace halvoren
