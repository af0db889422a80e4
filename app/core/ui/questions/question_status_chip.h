// QuestionStatusChip and QuestionStatusPlate: how a question's status word looks. The chip reads
// "Answered" in the accent tone for ANSWERED, "Awaiting answer" in the neutral tone for OPEN and the word
// itself, neutral, for anything else; the plate is a bold check on the answered tint or a clock on a neutral
// one. questionStatusChipLook gives the chip's label and tone to views that paint it themselves (the chat's
// question messages).
//
//   row->setLeading(new QuestionStatusPlate(question.status, this));
//   const QuestionStatusPlateLook plate = questionStatusPlateLook(question.status, this);  // a painted row's
//   auto* chip = new QuestionStatusChip(u"ANSWERED"_s, this);         // key "question-status-chip"
//
// UI thread only.
#pragma once

#include "app/core/ui/badges/halvoren_status_chip.h"
#include "app/core/ui/form/settings_icon_tile.h"
#include "app/l10n/questions_strings.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace halvoren {

struct QuestionStatusChipLook {
  QString label;
  StatusChipTone tone = StatusChipTone::neutral;
  bool operator==(const QuestionStatusChipLook&) const = default;
};

QuestionStatusChipLook questionStatusChipLook(const QuestionsStrings& l10n, const QString& status);

// The plate's icon and colours in the theme of `widget`, for rows that paint it themselves.
struct QuestionStatusPlateLook {
  char32_t icon = 0;
  QColor fill;
  QColor ink;
};
QuestionStatusPlateLook questionStatusPlateLook(const QString& status, const QWidget* widget);

class QuestionStatusChip : public HalvorenStatusChip {
  Q_OBJECT

 public:
  QuestionStatusChip(const QString& status, QWidget* parent);
};

class QuestionStatusPlate : public SettingsIconTile {
  Q_OBJECT

 public:
  QuestionStatusPlate(const QString& status, QWidget* parent);

  bool showsAnswered() const { return answered_; }

 private:
  bool answered_;
};

}  // namespace halvoren
