// The radar's map: north up, east right, the range on the rim and farther enemies held there.
#include <gtest/gtest.h>

#include "mission/radar.h"

namespace {

TEST(RadarPlace, NorthUpEastRightAndTheFarOnesOnTheRim) {
    struct Case { eng::Vec2 offset; eng::Vec2 placed; bool onRim; };
    const Case cases[] = {
        {{0, 0}, {0, 0}, false},          // the player's own place
        {{0, 60}, {0, -0.5f}, false},     // north, half the range: up (screen y grows down)
        {{120, 0}, {1, 0}, false},        // east, on the range
        {{-36, -48}, {-0.3f, 0.4f}, false},  // south-west, half the range
        {{0, -500}, {0, 1}, true},        // far south: on the rim, in its direction
        {{300, 400}, {0.6f, -0.8f}, true},
    };
    for (const Case& c : cases) {
        bool onRim = !c.onRim;
        const eng::Vec2 p = Radar::Place(c.offset, 120, onRim);
        EXPECT_NEAR(p.x, c.placed.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(p.y, c.placed.y, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(onRim, c.onRim) << c.offset.x << "," << c.offset.y;
    }
}

}  // namespace
