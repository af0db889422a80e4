#include "app/core/ui/feedback/centred_message.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_glyph.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/spinner.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kColumnWidth = 480;
constexpr int kEdge = 24;
constexpr int kSpinner = 28;
constexpr int kBelowTop = 16;  // below the glyph or the spinner
constexpr int kBelowTitle = 8;
constexpr int kAboveAction = 20;

KitLabel* messageText(const QString& text, TextStyle style, bool secondary, const QString& key,
                      QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(0);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setObjectName(key);
  return label;
}

QWidget* actionButton(MessageAction action, QWidget* parent) {
  if (action.look == MessageAction::Look::text) {
    auto* button = new KitTextButton(parent);
    button->setText(action.label);
    button->setOnTap(std::move(action.onPressed));
    return button;
  }
  FullWidthButton* button = nullptr;
  if (action.look == MessageAction::Look::primary) {
    button = new PrimaryButton(action.label, parent);
  } else {
    button = new SecondaryButton(action.label, parent);
  }
  button->setOnPressed(std::move(action.onPressed));
  return button;
}

}  // namespace

CentredMessage::CentredMessage(CentredMessageArgs args, QWidget* parent) : QWidget(parent) {
  QWidget* host = this;
  if (args.fillsArea) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(kEdge, kEdge, kEdge, kEdge);
    outer->addStretch(1);
    host = new QWidget(this);
    host->setMaximumWidth(kColumnWidth);
    host->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    outer->addWidget(host, 100);
    outer->addStretch(1);
  }
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (args.fillsArea) column->addStretch(1);

  // Each part below the one before it, after the gap that part asks for.
  bool first = true;
  const auto add = [&](QWidget* part, int gapAbove, Qt::Alignment alignment = {}) {
    if (!first) column->addSpacing(gapAbove);
    first = false;
    column->addWidget(part, 0, alignment);
  };
  int belowTop = 0;
  if (args.loading) {
    auto* spinner = new Spinner(host);
    spinner->setObjectName(args.key + u"-loading"_s);
    spinner->setFixedSize(kSpinner, kSpinner);
    add(spinner, 0, Qt::AlignHCenter);
    belowTop = kBelowTop;
  } else if (args.icon != 0) {
    add(new KitGlyph(args.icon, args.iconSize, host, args.iconSize + 8), 0, Qt::AlignHCenter);
    belowTop = kBelowTop;
  }
  if (!args.title.isEmpty()) {
    add(messageText(args.title, TextStyles::headline, false, args.key, host), belowTop);
  }
  if (args.body) {
    const QString key = args.title.isEmpty() ? args.key : args.key + u"-body"_s;
    add(messageText(*args.body, args.bodyStyle, true, key, host),
        args.title.isEmpty() ? belowTop : kBelowTitle);
  }
  if (args.action) {
    const bool text = args.action->look == MessageAction::Look::text;
    const QString key = args.action->key.isEmpty() ? args.key + u"-action"_s : args.action->key;
    QWidget* button = actionButton(std::move(*args.action), host);
    button->setObjectName(key);
    add(button, kAboveAction, text ? Qt::AlignHCenter : Qt::Alignment());
  }
  if (args.control) {
    args.control->setParent(host);
    add(args.control, kAboveAction, Qt::AlignHCenter);
  }
  if (args.fillsArea) column->addStretch(2);
}

}  // namespace halvoren
