#include "app/features/chat/presentation/tab/chats_screen_support.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"

#include <QtWidgets/QHBoxLayout>

namespace halvoren {

QCoro::Task<> chatsTabAwaitPush(QCoro::Task<std::any> pushed) { co_await pushed; }

QWidget* chatsTabSpinnerBox(int size, const QString& text, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->addStretch(1);
  auto* spinner = new Spinner(box);
  spinner->setFixedSize(size, size);
  layout->addWidget(spinner);
  if (!text.isEmpty()) {
    layout->addSpacing(8);
    layout->addWidget(new KitLabel(
        text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, box));
  }
  layout->addStretch(1);
  return box;
}

}  // namespace halvoren
