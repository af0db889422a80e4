// The pieces the three rotation screens share: the back button of their top bar (pops, else goes to the
// screen's fallback location), the centred progress spinner and message of a loading or failed body, the
// scrolling column of a loaded one, and the grouped background they paint.
//
//   topBar->setLeading(dutyBackButton(container, this, u"/tasks"_s));
//   QVBoxLayout* column = nullptr;
//   stack->addWidget(dutyScrollBody(stack, &column));      // then column->addWidget(...)
//
// UI thread only.
#pragma once

#include "foundation/di/provider_container.h"

#include <QtCore/QString>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace halvoren {

QWidget* dutyBackButton(foundation::ProviderContainer& container, QWidget* screen, QString fallback);
QWidget* dutyCenteredSpinner(QWidget* parent);
QWidget* dutyCenteredText(const QString& text, QWidget* parent);
// A frameless vertical scroll area over a column at most 720 wide, padded 16 at the sides; `column` gets the
// column's layout.
QScrollArea* dutyScrollBody(QWidget* parent, QVBoxLayout** column);
// The caption over a form card: small semibold secondary text, lined up with the rows' text.
QWidget* dutyCaption(const QString& text, QWidget* parent);

}  // namespace halvoren
