// The traffic of the shipped mission: only the level being played has its cars and walkers doing
// their rounds, from its first frame until the completion hides the traffic.
#include <string>
#include <vector>

#include "mission_fixture.h"
#include "stand_ins/traffic.h"

namespace {

class LevelTraffic : public missionfix::Mission {
 protected:
  std::vector<eng::TrafficAgent*> agents;
  std::vector<eng::Vec3> at;

  void StartLevel(int level) {
    Start(level);
    G().Other.Traffic->GetAllInChildren(agents, true);
    ASSERT_EQ(agents.size(), 10u);
    Mark();
  }
  void Mark() {
    at.clear();
    for (const eng::TrafficAgent* a : agents) at.push_back(a->object().position());
  }
  // The agents that moved since the last mark.
  std::vector<std::string> Moved() {
    std::vector<std::string> names;
    for (size_t i = 0; i < agents.size(); ++i)
      if (agents[i]->object().position() != at[i]) names.push_back(agents[i]->object().name());
    return names;
  }
};

TEST_F(LevelTraffic, LevelZeroWalksOnlyItsOwnTrafficUntilTheDropHidesIt) {
  StartLevel(0);
  Seconds(2);
  EXPECT_EQ(Moved(), (std::vector<std::string>{"Level0Car", "Level0Walker"}));
  DriveInto(0, "Drop");
  Seconds(2.05);
  ASSERT_FALSE(G().Other.Traffic->activeSelf());
  Mark();
  Seconds(1);
  EXPECT_TRUE(Moved().empty());
}

TEST_F(LevelTraffic, LevelFourWalksOnlyItsOwnTraffic) {
  StartLevel(4);
  Seconds(2);
  EXPECT_EQ(Moved(), (std::vector<std::string>{"Level4Car", "Level4Walker"}));
}

}  // namespace
