#include "app/features/ideas/presentation/widgets/idea_status_words.h"

#include "app/l10n/ideas_board_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

IdeaStatusView boardStatusView(const QString& status, const IdeasBoardStrings& t) {
  const QString word = status.toUpper();
  if (word == u"OPEN"_s) return {t.ideasBoardStageOpen(), IdeaStatusTone::neutral};
  if (word == u"PLANNED"_s) return {t.ideasBoardStagePlanned(), IdeaStatusTone::info};
  if (word == u"DONE"_s) return {t.ideasBoardStageDone(), IdeaStatusTone::warning};
  if (word == u"RELEASED"_s) return {t.ideasBoardStageReleased(), IdeaStatusTone::success};
  if (word == u"DECLINED"_s) return {t.ideasBoardStageDeclined(), IdeaStatusTone::neutral};
  return {status, IdeaStatusTone::neutral};
}

IdeaStatusView ideaStatusView(const QString& status, const IdeasBoardStrings& t) {
  const QString word = status.toUpper();
  if (word == u"NEW"_s) return {t.ideasBoardStatusNew(), IdeaStatusTone::neutral};
  if (word == u"ACCEPTED"_s) return {t.ideasBoardStatusAccepted(), IdeaStatusTone::info};
  if (word == u"MERGED"_s) return {t.ideasBoardStatusMerged(), IdeaStatusTone::info};
  if (word == u"SYNCED"_s) return {t.ideasBoardStatusSynced(), IdeaStatusTone::neutral};
  if (word == u"IN_PROGRESS"_s) return {t.ideasBoardStatusInProgress(), IdeaStatusTone::info};
  if (word == u"CANCELLED"_s) return {t.ideasBoardStatusCancelled(), IdeaStatusTone::neutral};
  if (word == u"SYNC_FAILED"_s) return {t.ideasBoardStatusSyncFailed(), IdeaStatusTone::warning};
  return {status, IdeaStatusTone::neutral};
}

}  // namespace halvoren
