// A submission's page is read by what it shows: the idea's title once it is known, the bar's word while it
// loads and once it could not be read.
#include "app/features/ideas/presentation/my_ideas/idea_detail_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/core/ui/toolbars/screen_pane_accessible.h"
#include "app/features/ideas/data/idea_repository.h"

#include "foundation/di/clock_provider.h"
#include "halvoren_api/api/idea_api.h"

#include <QtGui/QAccessible>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class IdeaDetailScreenTest : public testing::ScreenFixture {
 protected:
  IdeaDetailScreen* open(std::optional<Idea> known) {
    std::vector<foundation::Override> o;
    o.push_back(apiClientProvider.overrideWithValue(server_.client()));
    // Reading an idea never reads the local table, whose provider a screen test does not fill.
    o.push_back(ideaRepositoryProvider.overrideWithValue(std::make_shared<IdeaRepository>(
        std::make_shared<api::IdeaApi>(server_.client()), nullptr, sharedClock())));
    o.push_back(routerOverride({"/idea", "/idea/mine/:ideaId"}));
    start(std::move(o));
    return place(new IdeaDetailScreen(*container_, 17, std::move(known)));
  }
  static QString read(QWidget* screen) {
    return QAccessible::queryAccessibleInterface(screen)->text(QAccessible::Name);
  }
};

TEST_F(IdeaDetailScreenTest, ThePageIsReadByTheTitleOfItsIdea) {
  Idea idea;
  idea.id = 17;
  idea.type = IdeaType::idea;
  idea.rawType = u"IDEA"_s;
  idea.title = u"Dark mode"_s;
  idea.status = u"NEW"_s;
  IdeaDetailScreen* known = open(idea);
  settle();
  EXPECT_EQ(read(known), u"Dark mode"_s) << "a submission known from the list";
  EXPECT_FALSE(screenTitlePending(known));
  delete known;

  answer(u"GET /api/v1/ideas/17"_s, refusal(500, "INTERNAL"));
  IdeaDetailScreen* failed = open(std::nullopt);
  settle();
  EXPECT_EQ(hitsOf(u"GET /api/v1/ideas/17"_s), 1) << "the page asked for its idea";
  EXPECT_NE(read(failed), u"Dark mode"_s);
  EXPECT_FALSE(screenTitlePending(failed)) << "a page that could not be read waits for nothing";
}

}  // namespace
}  // namespace halvoren
