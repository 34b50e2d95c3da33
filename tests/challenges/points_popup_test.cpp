// The points popup: the total, the counter text, and the rising popup that goes after 1.5 s.
#include <gtest/gtest.h>

#include <vector>

#include "challenges/scenario_11.h"
#include "challenges/state/scenario_11.h"
#include "platform/assets/assets.h"
#include "platform/services/loop.h"
#include "platform/scene/shared_state.h"
#include "platform/render/ui.h"
#include "support/test_game.h"

namespace eg::test {
namespace {

// Calls SpawnScores on an empty scene and checks the shared total, the counter text and the life
// of the popups. SetUp builds the few objects the script needs and connects them by hand, and
// popups() then finds the live ones by name. The total is shared state, so it is reset on both
// sides of a test, after the game is gone.
class PointsPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSharedState();
    game_.start();
    game_->emptyScene("Challenges");
    GameObject& s = game_->scene().createObject("Scenario");
    script_ = static_cast<Scenario_11*>(s.addComponent("Scenario_11"));
    // The empty scene supplies no popup template and no counter, so both are assigned here before
    // a test calls SpawnScores.
    script_->flyingScoresPrefab = Template(game_->assets().templ("points_popup"));
    GameObject& c = game_->scene().createObject("Scores");
    scores_ = static_cast<Text*>(c.addComponent("Text"));
    scores_->setText("0");
    script_->scores = scores_;
  }
  void TearDown() override {
    game_.game.reset();
    resetSharedState();
  }
  std::vector<GameObject*> popups() {
    std::vector<GameObject*> out;
    // A popup counts as gone from the moment it is marked for destruction, even if it is still in
    // the list.
    for (auto& o : game_->scene().objects())
      if (o->name() == "Points Popup" && !o->isDestroying()) out.push_back(o.get());
    return out;
  }
  TestGame game_{"points"};
  Scenario_11* script_ = nullptr;
  Text* scores_ = nullptr;
};

TEST_F(PointsPopupTest, TwoKillsInOneFrameGiveTwoPopupsAndTheSum) {
  // Starting from 5 tells a running total from a plain sum of the kills: 5 + 10 + 25 gives 40, not
  // 35.
  state::Scenario_11::currentScores = 5;
  script_->SpawnScores(Vec3(1, 2, 0), 10);
  script_->SpawnScores(Vec3(-3, 0.5f, 0), 25);
  auto p = popups();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0]->getComponentInChildren<Text>()->getText(), "+10");
  EXPECT_EQ(p[1]->getComponentInChildren<Text>()->getText(), "+25");
  EXPECT_EQ(p[1]->position(), Vec3(-3, 0.5f, 0));
  EXPECT_EQ(state::Scenario_11::currentScores, 40);
  EXPECT_EQ(scores_->getText(), "40");
}

TEST_F(PointsPopupTest, RisesTwoUnitsASecondAndGoesAfterOneAndAHalfSeconds) {
  script_->SpawnScores(Vec3(0, 0, 0), 10);
  GameObject* p = popups().at(0);
  game_->frame();   // its first frame schedules the removal
  double t0 = game_->time().time();
  while (game_->time().time() < t0 + 1.0) game_->frame();
  // The popup has already risen one frame before t0, so 2 / 60 is added to the two units a second.
  // After one second that makes about 2.03.
  EXPECT_NEAR(p->position().y, 2.0f * float(game_->time().time() - t0) + 2.0f / 60, 0.05f);
  while (game_->time().time() < t0 + 1.45) game_->frame();
  // Checks at 1.45 s and 1.55 s enclose the removal at 1.5 s with a few frames to spare on each
  // side.
  EXPECT_EQ(popups().size(), 1u);
  while (game_->time().time() < t0 + 1.55) game_->frame();
  EXPECT_TRUE(popups().empty());
}

TEST_F(PointsPopupTest, FrozenTimeHoldsThePopupInPlace) {
  script_->SpawnScores(Vec3(0, 0, 0), 10);
  GameObject* p = popups().at(0);
  game_->frame();
  game_->time().setTimeScale(0);
  float y = p->position().y;
  // 600 frames would be ten seconds of running time, far past the popup's 1.5 s, so its survival
  // shows that the removal waits on scaled time as well as the movement.
  game_->frames(600);
  EXPECT_EQ(p->position().y, y);
  EXPECT_EQ(popups().size(), 1u);
  game_->time().setTimeScale(1);
  // 100 frames are about 1.67 s, enough for what was left of its life.
  game_->frames(100);
  EXPECT_TRUE(popups().empty());
}

}  // namespace
}  // namespace eg::test
