# Which folders each folder may include from: the engine knows nothing of the stand-ins or the
# game, the stand-ins nothing of the game, and each game folder only what it builds on.
# check_layers.cmake reads this table at build time; a forbidden include fails the build.
set(ROADHAUL_LAYERS
  "engine=engine"
  "stand_ins=engine stand_ins"
  "state=engine state"
  "ads=engine stand_ins state ads"
  "gameplay=engine stand_ins state ads gameplay"
  "presentation=engine stand_ins state ads gameplay presentation"
  "frontend=engine stand_ins state ads gameplay presentation frontend"
  "app/harness=engine stand_ins state app/harness"
  "app/mission=engine stand_ins state ads gameplay presentation frontend app/harness app/mission"
  "tests/engine=engine tests/engine"
  "tests/stand_ins=engine stand_ins tests/stand_ins tests/engine"
  "tests/state=engine state tests/state"
  "tests/ads=engine stand_ins state ads tests/ads"
  "tests/threads=engine stand_ins state ads tests/threads"
  "tests/gameplay=engine stand_ins state ads gameplay tests/gameplay"
  "tests/presentation=engine stand_ins state ads gameplay presentation tests/presentation tests/gameplay"
  "tests/frontend=engine stand_ins state ads gameplay presentation frontend tests/frontend tests/gameplay"
  "tests/harness=engine stand_ins state app/harness tests/harness"
)
