// The free pack's time-left text: hours only from one hour, minutes only above zero, no leading
// zeros, whole seconds rounded down.
#include "profile/Shop.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ShopTimeLeft, TextOfTheSecondsLeft) {
    const struct {
        double secondsLeft;
        const char* text;
    } cases[] = {
        {599.999, "9:59"}, {600.0, "10:0"}, {545.0, "9:5"},   {61.0, "1:1"},    {60.5, "1:0"},   {60.0, "1:0"},
        {59.999, "59"},    {42.0, "42"},    {9.9, "9"},       {0.999, "0"},     {0.0, "0"},      {3600.0, "1:0"},
        {3725.5, "1:2:5"}, {3659.0, "1:59"}, {-3.0, "0"},     {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(tw::Shop::timeLeftText(c.secondsLeft), c.text) << c.secondsLeft;
}

}  // namespace
