// Class-wide fields: reset to their initial values, dumped by "Class.field".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/scene/shared_state.h"

namespace eg {
namespace {

// Changes static Shared fields of several value types, then checks the functions that reset and
// dump them and the limits on whole numbers. Neither function is handed a field; both reach the
// ones declared here by themselves. The fields outlive each test, so a changed value would leak
// into the next one, and the dump and saturation tests call resetSharedState() at their start and
// end.
struct KernelShared {
  static inline Shared<int> lives{"KernelShared.lives", 100};
  static inline Shared<float> speed{"KernelShared.speed", 1.5f};
  static inline Shared<bool> gameOver{"KernelShared.gameOver", false};
  static inline Shared<std::string> language{"KernelShared.language", "English"};
  static inline Shared<int8_t> stage{"KernelShared.stage", int8_t(-1)};
};

TEST(KernelSharedState, ResetRestoresEveryInitialValue) {
  KernelShared::lives -= 30;
  ++KernelShared::lives;
  KernelShared::speed = 3.0f;
  KernelShared::gameOver = true;
  KernelShared::language = "Russian";
  KernelShared::stage = int8_t(4);
  EXPECT_EQ(KernelShared::lives, 71);
  resetSharedState();
  EXPECT_EQ(KernelShared::lives, 100);
  EXPECT_FLOAT_EQ(KernelShared::speed, 1.5f);
  EXPECT_FALSE(KernelShared::gameOver);
  EXPECT_EQ(KernelShared::language.get(), "English");
  EXPECT_EQ(KernelShared::stage, -1);
}

TEST(KernelSharedState, DumpListsFieldsByClassAndName) {
  resetSharedState();
  KernelShared::lives = 5;
  KernelShared::stage = int8_t(2);
  nlohmann::json j = dumpSharedState();
  EXPECT_EQ(j["KernelShared.lives"], 5);
  EXPECT_EQ(j["KernelShared.stage"], 2);   // small integers are numbers, not characters
  EXPECT_TRUE(j["KernelShared.stage"].is_number_integer());
  EXPECT_EQ(j["KernelShared.language"], "English");
  EXPECT_EQ(j["KernelShared.gameOver"], false);
  EXPECT_DOUBLE_EQ(j["KernelShared.speed"].get<double>(), 1.5);
  resetSharedState();
}

}  // namespace
}  // namespace eg

namespace eg {
namespace {

struct Counters {
  static inline Shared<int8_t> force{"Counters.force", 100};
  static inline Shared<uint8_t> stage{"Counters.stage", 1};
  static inline Shared<int> lives{"Counters.lives", 100};
};

// Whole-number fields stop at their type's limits: a beaten force never wraps back to life.
TEST(KernelSharedState, WholeNumbersSaturateInsteadOfWrapping) {
  resetSharedState();
  // 45 steps bring force from 100 to -125; the next would give -130 and stops at -128, where the
  // rest leave it. Wrapping would turn the full -200 into 56, a positive force again.
  for (int i = 0; i < 60; ++i) Counters::force -= 5;
  EXPECT_EQ(Counters::force, -128);
  Counters::force -= 50;
  --Counters::force;
  EXPECT_EQ(Counters::force, -128);
  // Assignment clamps as well. The value must arrive wider than int8_t, since cutting 300 down to
  // eight bits first would store 44.
  Counters::force = 300;
  EXPECT_EQ(Counters::force, 127);
  ++Counters::force;
  EXPECT_EQ(Counters::force, 127);
  Counters::stage -= 2;
  EXPECT_EQ(Counters::stage, 0);
  Counters::stage += 1000;
  EXPECT_EQ(Counters::stage, 255);
  Counters::lives -= 2147483647;
  // The first subtraction still fits, at -2147483547; this one would pass the lower limit of int
  // and stops there.
  Counters::lives -= 2147483647;
  EXPECT_EQ(Counters::lives, std::numeric_limits<int>::min());
  resetSharedState();
  EXPECT_EQ(Counters::force, 100);
}

}  // namespace
}  // namespace eg
