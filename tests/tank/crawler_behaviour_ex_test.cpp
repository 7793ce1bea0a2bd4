/*
 * Checks the bands that CrawlerBehaviourEx wraps around a tank's wheels, and that it refuses
 * wheels it cannot wrap. Build() makes a tank from a list of wheels and runs one frame; the tests
 * then read the two meshes, or ask for a left or right band and read the crawler's buffers, which
 * both sides share. The expected numbers rest on one layout: five blocks for the front arc, one
 * for each pair of neighbouring wheels, five for the rear arc, with 8 vertices and 24 indices to a
 * block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "tank/crawler_behaviour_ex.h"
#include "tests/support/test_world.h"

namespace {

using eng::Vec3;

// One wheel of a side; the lists run from the front (largest z) to the rear.
struct WheelSpec {
    float z, y, r;
};

/// A tank with the same wheels on both sides (left at x = −1, right at x = +1) and the two band children.
class CrawlerTest : public ::testing::Test {
protected:
    // Empty `radii` means each wheel's own r. A list that is given goes to the component
    // unchanged, so a test can make its length disagree with the wheels.
    void Build(const std::vector<WheelSpec>& wheels, std::vector<float> radii = {}) {
        tank = engine.CreateObject("Tank");
        // Inactive until the wheels, the band children and the fields are in place, so that the
        // component starts with a complete tank; the frame at the end then builds the bands.
        tank->SetActive(false);
        auto* parent = engine.CreateObject("Wheels", tank);
        for (size_t i = 0; i < wheels.size(); ++i) {
            for (const char* side : {"L", "R"}) {
                // Numbers count from 1 on each side, so WheelL1 is the front left wheel.
                auto* w = engine.CreateObject(std::string("Wheel") + side + std::to_string(i + 1), parent);
                w->transform().SetLocalPosition({side[0] == 'L' ? -1.0f : 1.0f, wheels[i].y, wheels[i].z});
            }
        }
        if (radii.empty())
            for (const WheelSpec& w : wheels) radii.push_back(w.r);
        left = engine.CreateObject("LeftCrawler", tank)->AddComponent<eng::MeshRenderer>();
        right = engine.CreateObject("RightCrawler", tank)->AddComponent<eng::MeshRenderer>();
        crawler = tank->AddComponent<CrawlerBehaviourEx>();
        crawler->wheelParent = parent;
        crawler->wheelRadius = radii;
        tank->SetActive(true);
        engine.Tick(0.02f);
    }
    // Counts lines, not occurrences, and relies on the log capture that TestWorld switches on.
    size_t CountLogLines(const std::string& text) {
        size_t n = 0;
        for (const auto& l : engine.log().Captured()) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    eng::GameObject* tank = nullptr;
    eng::MeshRenderer* left = nullptr;
    eng::MeshRenderer* right = nullptr;
    CrawlerBehaviourEx* crawler = nullptr;
};

TEST_F(CrawlerTest, FiveEqualWheelsInARowGiveTheFlatBand) {
    Build({{1.2f, 0, 0.3f}, {0.6f, 0, 0.3f}, {0, 0, 0.3f}, {-0.6f, 0, 0.3f}, {-1.2f, 0, 0.3f}});
    ASSERT_TRUE(crawler->MakeLeftCrawlerMesh());
    // 5 + 4 + 5 = 14 blocks, so 14 × 8 = 112 vertices and 14 × 24 = 336 indices.
    EXPECT_EQ(crawler->crawlerVertics.size(), 112u);
    EXPECT_EQ(crawler->crawlerTris.size(), 336u) << "no bridges";
    EXPECT_EQ(crawler->crawlerUVs.size(), 112u);
    // The straight runs (blocks 5 to 8): inner face 0.3 below the centres, outer face 0.05 lower.
    for (size_t b = 5; b < 9; ++b) {
        // Within a block, vertices 0 to 3 lie on the inner face and 4 to 7 on the outer one.
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(crawler->crawlerVertics[b * 8 + k].y, -0.3f, 1e-5);
        for (size_t k = 4; k < 8; ++k) EXPECT_NEAR(crawler->crawlerVertics[b * 8 + k].y, -0.35f, 1e-5);
    }
    // From the top of the front wheel to the top of the rear wheel, spanning x − 0.4 .. x + 0.4.
    Vec3 start = crawler->crawlerVertics[0], end = crawler->crawlerVertics[13 * 8 + 3];
    // Vertex 0 is on the first block's front edge and vertex 3 on the last block's end edge; the
    // band is not closed across the top.
    EXPECT_NEAR(start.y, 0.3f, 1e-5);
    EXPECT_NEAR(start.z, 1.2f, 1e-5);
    EXPECT_NEAR(end.y, 0.3f, 1e-5);
    EXPECT_NEAR(end.z, -1.2f, 1e-4);
    EXPECT_NEAR(start.x, -1 + 0.4f, 1e-6);
    EXPECT_NEAR(crawler->crawlerVertics[1].x, -1 - 0.4f, 1e-6);
    // The band was given to both meshes, with normals.
    EXPECT_EQ(left->mesh().vertexCount(), 112u);
    EXPECT_EQ(right->mesh().triangles().size(), 336u);
    EXPECT_EQ(right->mesh().normals().size(), 112u);
    EXPECT_NEAR(right->mesh().vertices()[0].x, 1 + 0.4f, 1e-6) << "the right band wraps the right wheels";
}

TEST_F(CrawlerTest, RaisedSmallerEndWheelsAddBridgesAtTheSecondAndFourthWheel) {
    Build({{1.2f, 0.2f, 0.2f}, {0.6f, 0, 0.3f}, {0, 0, 0.3f}, {-0.6f, 0, 0.3f}, {-1.2f, 0.2f, 0.2f}});
    ASSERT_TRUE(crawler->MakeLeftCrawlerMesh());
    EXPECT_EQ(crawler->crawlerVertics.size(), 112u);
    // The raised ends bend the band at the second and fourth wheel, while the runs on both sides
    // of the third are in line. Two bridges of 24 indices make 336 + 48.
    ASSERT_EQ(crawler->crawlerTris.size(), 384u);
    // Front arc: 5 × 24 indices; first run: 24; then the bridge of the run at the second wheel (base 48)
    // from the first run (base 40, p = 42).
    const auto& t = crawler->crawlerTris;
    // p is the third vertex of the block before: 48 - 8 + 2 = 42. The bridge comes ahead of its
    // own block's triangles, at 5 × 24 + 24 = 144.
    EXPECT_EQ(std::vector<int32_t>(t.begin() + 144, t.begin() + 147), (std::vector<int32_t>{42, 43, 48}));
    // Runs at the second and third wheel (48 + 24 each), then the bridge at the fourth wheel (base 64, p = 58).
    EXPECT_EQ(std::vector<int32_t>(t.begin() + 216, t.begin() + 219), (std::vector<int32_t>{58, 59, 64}));
}

TEST_F(CrawlerTest, TextureCoordinatesFollowTheBandLength) {
    Build({{1, 0, 0.3f}, {0, 0, 0.3f}, {-1, 0, 0.3f}});
    ASSERT_TRUE(crawler->MakeLeftCrawlerMesh());
    EXPECT_EQ(crawler->crawlerVertics.size(), 96u);
    EXPECT_EQ(crawler->crawlerTris.size(), 288u);
    // Ten arc blocks of about 0.051 and two runs of 0.246 add up to 1. The wheels are symmetrical,
    // so 0.5 falls at the middle one.
    const float starts[12] = {0, 0.051f, 0.102f, 0.152f, 0.203f, 0.254f, 0.5f, 0.746f, 0.797f, 0.848f, 0.898f, 0.949f};
    for (size_t b = 0; b < 12; ++b) {
        const auto* uv = &crawler->crawlerUVs[b * 8];
        EXPECT_NEAR(uv[0].x, starts[b], 0.0005f) << "block " << b;
        EXPECT_EQ(uv[0].y, 0.2f);
        EXPECT_EQ(uv[1], uv[5]);
        EXPECT_EQ(uv[1].y, 1.0f);
        // Each block ends where the next begins, so the texture runs on without a jump.
        float end = b + 1 < 12 ? starts[b + 1] : 1.0f;
        EXPECT_NEAR(uv[2].x, end, 0.0005f);
        EXPECT_EQ(uv[3], uv[7]);
    }
}

TEST_F(CrawlerTest, OnlyTheLeftBandStepsWhereTheFrontArcMeetsTheFirstRun) {
    Build({{1.2f, 0.2f, 0.2f}, {0.6f, 0, 0.3f}, {0, 0, 0.3f}, {-0.6f, 0, 0.3f}, {-1.2f, 0.2f, 0.2f}});
    // The front arc's last block ends with outer vertices 38 (x − w) and 39 (x + w); the first run starts at 40.
    ASSERT_TRUE(crawler->MakeLeftCrawlerMesh());
    // A copy, because building the right band overwrites the same buffer.
    auto leftBand = crawler->crawlerVertics;
    ASSERT_TRUE(crawler->MakeRightCrawlerMesh());
    auto rightBand = crawler->crawlerVertics;
    // Vertices 44 and 45 are the outer pair at the start of block 5. A block's corners go round
    // its outline, so the order of the sides flips: 44 meets 39, and 45 meets 38.
    EXPECT_GT(glm::length(leftBand[44] - leftBand[39]), 0.01f) << "a step on the left";
    EXPECT_GT(glm::length(leftBand[45] - leftBand[38]), 0.01f);
    EXPECT_EQ(rightBand[44], rightBand[39]) << "none on the right";
    EXPECT_EQ(rightBand[45], rightBand[38]);
    // Everything else is the left band moved to the right wheels (2 units over).
    EXPECT_NEAR(rightBand[50].y, leftBand[50].y, 1e-6);
    // Vertex 50 is in block 6, away from that join.
    EXPECT_NEAR(rightBand[50].x - leftBand[50].x, 2, 1e-6);
}

TEST_F(CrawlerTest, RebuildsReuseTheirBuffers) {
    Build({{1, 0, 0.3f}, {0, 0, 0.3f}, {-1, 0, 0.3f}});
    const Vec3* out = crawler->crawlerVertics.data();
    const Vec3* meshData = left->mesh().vertices().data();
    const int32_t* tris = crawler->crawlerTris.data();
    for (int i = 0; i < 5; ++i) engine.Tick(0.02f);
    // Unchanged addresses show that later frames write into the same storage instead of allocating
    // it again.
    EXPECT_EQ(crawler->crawlerVertics.data(), out);
    EXPECT_EQ(crawler->crawlerTris.data(), tris);
    EXPECT_EQ(left->mesh().vertices().data(), meshData);
}

TEST_F(CrawlerTest, NoBandIsBuiltWhereNothingIsDrawn) {
    // Added before Build(), whose frame would otherwise build the bands: a world with no screen
    // module at all does get them, as the other tests show.
    world.AddScreen();  // headless: no GPU
    Build({{1, 0, 0.3f}, {0, 0, 0.3f}, {-1, 0, 0.3f}});
    for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
    EXPECT_EQ(left->mesh().vertexCount(), 0u);
    EXPECT_EQ(right->mesh().vertexCount(), 0u);
    ASSERT_TRUE(crawler->MakeLeftCrawlerMesh()) << "a build on request still works";
    EXPECT_EQ(crawler->crawlerVertics.size(), 96u);
}

TEST_F(CrawlerTest, TheBandFollowsTheWheels) {
    Build({{1, 0, 0.3f}, {0, 0, 0.3f}, {-1, 0, 0.3f}});
    float before = left->mesh().vertices()[5 * 8].y;  // first run, under the front wheel
    tank->transform().Find("Wheels/WheelL1")->SetLocalPosition({-1, 0.1f, 1});
    engine.Tick(0.02f);
    // Lifting the front wheel by 0.1 raises the underside there by about as much; 0.05 leaves room
    // for the new slope of the run.
    EXPECT_GT(left->mesh().vertices()[5 * 8].y, before + 0.05f);
}

// Wheels that the component must refuse, with a part of the line it logs.
struct BadSetUp {
    const char* name;
    std::vector<WheelSpec> wheels;
    std::vector<float> radii;
    const char* logged;
    // GoogleTest finds this function by itself and prints the case's name when a test fails.
    friend void PrintTo(const BadSetUp& c, std::ostream* os) { *os << c.name; }
};

class CrawlerBadSetUp : public CrawlerTest, public ::testing::WithParamInterface<BadSetUp> {};

TEST_P(CrawlerBadSetUp, LogsOnceAndLeavesTheBandsEmpty) {
    const BadSetUp& c = GetParam();
    Build(c.wheels, c.radii);
    for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
    // Four frames have run, counting the one in Build(), so a message written every frame would
    // show up as 4.
    EXPECT_EQ(CountLogLines(c.logged), 1u) << c.name;
    EXPECT_EQ(left->mesh().vertexCount(), 0u);
    EXPECT_FALSE(crawler->MakeLeftCrawlerMesh());
    // A refused build leaves no partial band in the buffers.
    EXPECT_TRUE(crawler->crawlerVertics.empty());
    EXPECT_TRUE(crawler->crawlerTris.empty());
}

// In the last case the centres are 0.1 apart but the radii differ by 0.4: the small wheel lies
// inside the large one, and no straight run can touch both. The names end up in the test names, so
// they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Crawler, CrawlerBadSetUp,
    ::testing::Values(BadSetUp{"OneWheel", {{0, 0, 0.3f}}, {}, "needs at least two wheels per side"},
                      BadSetUp{"TooFewRadii", {{1, 0, 0.3f}, {0, 0, 0.3f}, {-1, 0, 0.3f}}, {0.3f, 0.3f},
                               "wheelRadius has 2 entries for 3 wheels"},
                      BadSetUp{"RadiiDifferMoreThanDistance", {{0.1f, 0, 0.1f}, {0, 0, 0.5f}}, {},
                               "left wheels 1 and 2 cannot carry a band"}),
    [](const auto& test) { return std::string(test.param.name); });

// Set up by hand, because Build() only makes names that fit. Four wheels are two a side, so 7 is
// out of range, while the two radii match the count and give no cause for complaint.
TEST_F(CrawlerTest, WheelNamesThatDoNotFitStopTheSetUp) {
    engine.log().StartCapture();
    tank = engine.CreateObject("Tank");
    tank->SetActive(false);
    auto* parent = engine.CreateObject("Wheels", tank);
    for (const char* name : {"WheelL1", "WheelR1", "WheelL7", "WheelR2"})
        engine.CreateObject(name, parent);
    left = engine.CreateObject("LeftCrawler", tank)->AddComponent<eng::MeshRenderer>();
    engine.CreateObject("RightCrawler", tank)->AddComponent<eng::MeshRenderer>();
    crawler = tank->AddComponent<CrawlerBehaviourEx>();
    crawler->wheelParent = parent;
    crawler->wheelRadius = {0.3f, 0.3f};
    tank->SetActive(true);
    engine.Tick(0.02f);
    EXPECT_EQ(CountLogLines("wheel model \"WheelL7\""), 1u);
    EXPECT_EQ(left->mesh().vertexCount(), 0u);
}

}  // namespace
