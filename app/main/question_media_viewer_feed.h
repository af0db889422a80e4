// QuestionMediaViewerFeed: the gallery of one question for the media viewer: every image and video of its
// answers, answer by answer, each keyed by the answer's id and its place among that answer's media (the pair
// the answer's tiles open the viewer at). No further pages, no participants, no chat actions.
//
//   auto feed = std::make_shared<const QuestionMediaViewerFeed>(questionId);
//   router->push(AppRoutes::churchQuestionMediaPath(slug, questionId),
//                std::make_shared<const MediaViewerArgs>(MediaViewerArgs{feed, answerId, galleryIndex}));
//
// Watches the question's detail and the media URLs; nothing while the question has no value. UI thread only.
#pragma once

#include "app/features/chat/presentation/media_viewer/media_viewer_feed.h"
#include "app/features/questions/domain/my_question.h"

namespace halvoren {

class QuestionMediaProxy;

class QuestionMediaViewerFeed : public MediaViewerFeed {
 public:
  explicit QuestionMediaViewerFeed(qint64 questionId) : questionId_(questionId) {}

  MediaViewerFeedSnapshot watch(foundation::Ref& ref) const override;

  static MediaViewerFeedSnapshot snapshotOf(const MyQuestion& question, const QuestionMediaProxy& proxy);

 private:
  qint64 questionId_;
};

}  // namespace halvoren
