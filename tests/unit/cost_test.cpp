/*
 * Checks both Cost overloads, an item's price times quantity and a luxury item's further product
 * with its markup, against a table that covers rounding order, overflow, signed zeros, infinities
 * and NaN. The later tests pin down what that arithmetic rests on: the width and signedness of the
 * quantity, its conversion to double, and the plain layout of the records.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "item.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The magnitude is a power of two, 2^63 with a 64-bit word, so it converts to double without
// rounding.
constexpr std::intptr_t kMinQuantity = std::numeric_limits<std::intptr_t>::min();

// Same bits, except that any NaN matches any NaN.
::testing::AssertionResult SameDouble(double actual, double expected) {
  // Plain == would accept 0.0 where -0.0 is expected and would reject NaN against NaN; comparing
  // bits settles the first, the isnan branch the second.
  if (std::isnan(expected) ? std::isnan(actual)
                           : std::bit_cast<std::uint64_t>(actual) ==
                                 std::bit_cast<std::uint64_t>(expected)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << actual << " (bits " << std::hex << std::bit_cast<std::uint64_t>(actual)
         << ") is not " << expected;
}

// item_cost is the first product and luxury_cost is that result times markup: 3 x 5 = 15, then 15
// x 207 = 3105.
struct CostCase {
  const char* why;
  double price;
  std::intptr_t quantity;
  double markup;
  double item_cost;
  double luxury_cost;
};

const CostCase kCostCases[] = {
    {"the program's own item", 3, 5, 207, 15, 3105},
    // Each product rounds on its own: 0.1 x 3 first, then x 10, lands on the
    // double just above 3; 0.1 x 30 would give 3 exactly.
    {"rounding order", 0.1, 3, 10, 0.30000000000000004, 3.0000000000000004},
    {"rounding order, markup 207", 0.1, 3, 207, 0.30000000000000004,
     62.10000000000001},
    {"overflow in the first product stays", 1e308, 2, 0.5, kInf, kInf},
    {"zero quantity", 3, 0, 207, 0, 0},
    {"zero quantity, negative price", -3, 0, 207, -0.0, -0.0},
    {"zero quantity, infinite price", kInf, 0, 207, kNaN, kNaN},
    {"zero quantity, NaN price", kNaN, 0, 207, kNaN, kNaN},
    {"negative quantity flips the sign", 3, -5, 207, -15, -3105},
    {"infinite price, positive quantity", kInf, 5, 2, kInf, kInf},
    {"infinite price, negative quantity", kInf, -5, 2, -kInf, -kInf},
    {"NaN price", kNaN, 5, 2, kNaN, kNaN},
    {"markup 1 keeps the item's cost", 0.1, 3, 1, 0.30000000000000004,
     0.30000000000000004},
    {"markup 0", 3, 5, 0, 15, 0},
    {"markup 0 on an infinite cost", kInf, 5, 0, kInf, kNaN},
    {"negative markup", 3, 5, -2, 15, -30},
    {"NaN markup", 3, 5, kNaN, 15, kNaN},
    {"smallest quantity, a power of two, converts exactly", 1, kMinQuantity, 1,
     -std::ldexp(1.0, sizeof(std::intptr_t) * 8 - 1),
     -std::ldexp(1.0, sizeof(std::intptr_t) * 8 - 1)},
};

TEST(CostTest, ItemAndLuxuryCost) {
  for (const CostCase& c : kCostCases) {
    SCOPED_TRACE(c.why);
    const LuxuryItem item{{"x", c.price, c.quantity}, c.markup};
    // The cast selects the overload for the base part, which leaves the markup out; passing the
    // item itself selects the luxury one.
    EXPECT_TRUE(SameDouble(Cost(static_cast<const Item&>(item)), c.item_cost));
    EXPECT_TRUE(SameDouble(Cost(item), c.luxury_cost));
  }
}

TEST(CostTest, QuantityIsTheMachineWord) {
  static_assert(sizeof(Item::quantity) == sizeof(void*));
  static_assert(std::numeric_limits<decltype(Item::quantity)>::is_signed);
  // Both limits of a 32-bit word convert exactly: the only rounding is the
  // products'.
  const LuxuryItem top{{"", 1, 2147483647}, 1};
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, even with a minus sign
  // before it.
  const LuxuryItem bottom{{"", 1, -2147483647 - 1}, 1};
  EXPECT_EQ(Cost(top), 2147483647.0);
  EXPECT_EQ(Cost(bottom), -2147483648.0);
}

TEST(CostTest, WideQuantityRoundsToNearestEvenBeforeMultiplying) {
  if constexpr (sizeof(std::intptr_t) == 8) {
    // 2^53 + 1 lies halfway between two doubles: it rounds to 2^53, the even one.
    const Item item{"", 1, (std::intptr_t{1} << 53) + 1};
    // With a price of 1 the product adds no rounding, so the result shows the conversion alone.
    EXPECT_EQ(Cost(item), 9007199254740992.0);
  } else {
    GTEST_SKIP() << "a 32-bit quantity always converts exactly";
  }
}

TEST(CostTest, LuxuryItemIsAPlainRecordOverItsItem) {
  // The nested braces used throughout these tests need an aggregate. Without virtual functions,
  // the static type alone decides which Cost runs.
  static_assert(std::is_aggregate_v<LuxuryItem>);
  static_assert(!std::is_polymorphic_v<LuxuryItem>);
  const LuxuryItem special{{"Синий", 3.0, 5}, 207.0};
  const LuxuryItem copy = special;
  EXPECT_EQ(copy.id, "Синий");
  // Five Cyrillic letters take two UTF-8 bytes each.
  EXPECT_EQ(copy.id.size(), 10u);
  EXPECT_EQ(Cost(copy), 3105.0);
}

}  // namespace
