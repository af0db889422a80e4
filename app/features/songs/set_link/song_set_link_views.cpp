#include "app/features/songs/set_link/song_set_link_views.h"

#include "app/core/theme/text_styles.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kSetLinkColumnWidth = 480;
constexpr int kSetLinkEdge = 24;

KitLabel* setLinkText(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(0);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

}  // namespace

SongSetLinkMessage::SongSetLinkMessage(SongSetLinkMessageArgs args, QWidget* parent) : QWidget(parent) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(kSetLinkEdge, kSetLinkEdge, kSetLinkEdge, kSetLinkEdge);
  outer->addStretch(1);
  auto* columnHost = new QWidget(this);
  columnHost->setMaximumWidth(kSetLinkColumnWidth);
  columnHost->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  outer->addWidget(columnHost, 100);
  outer->addStretch(1);

  auto* column = new QVBoxLayout(columnHost);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch(1);
  KitLabel* title = setLinkText(args.title, TextStyles::headline, false, columnHost);
  title->setObjectName(args.key);
  column->addWidget(title);
  if (args.body) {
    column->addSpacing(8);
    KitLabel* body = setLinkText(*args.body, TextStyles::body, true, columnHost);
    body->setObjectName(args.key + u"-body"_s);
    column->addWidget(body);
  }
  if (args.action) {
    column->addSpacing(20);
    FullWidthButton* button = nullptr;
    if (args.action->primary) {
      button = new PrimaryButton(args.action->label, columnHost);
    } else {
      button = new SecondaryButton(args.action->label, columnHost);
    }
    button->setOnPressed(std::move(args.action->onPressed));
    button->setObjectName(args.key + u"-action"_s);
    column->addWidget(button);
  }
  column->addStretch(2);
}

QWidget* songSetLinkLoading(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(kSetLinkEdge, kSetLinkEdge, kSetLinkEdge, kSetLinkEdge);
  column->addStretch(1);
  auto* spinner = new Spinner(box);
  spinner->setObjectName(u"song-set-link-loading"_s);
  spinner->setFixedSize(28, 28);
  column->addWidget(spinner, 0, Qt::AlignHCenter);
  column->addStretch(2);
  return box;
}

}  // namespace halvoren
