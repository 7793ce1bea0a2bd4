/*
 * Records the thread on which each texture recipe runs, to tell textures made ahead by a worker
 * from those made on request by the caller. Recipes go in through AddTexture(), BuildAhead()
 * starts the listed ones, and GetTexture() hands them out. The log is shared by both threads under
 * one mutex, and futures hold a recipe at a known point so that the order does not depend on
 * timing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "platform/render/render_library.h"
#include "tests/support/test_world.h"

namespace {

constexpr auto kPatience = std::chrono::seconds(10);  // a broken worker fails the test instead of hanging it

/// Which thread ran each recipe, and how often.
struct RecipeLog {
    // Guards runs, which recipes write from the worker and from the test's own thread.
    std::mutex mutex;
    std::condition_variable ran;
    std::map<std::string, std::vector<std::thread::id>> runs;

    eng::RenderLibrary::TextureRecipe Recipe(const std::string& name, std::shared_future<void> go = {}) {
        return [this, name, go] {
            // A default future is not valid and means no waiting. The wait comes before the lock:
            // a held recipe that owned the mutex would also block the other recipes from logging.
            if (go.valid()) go.wait_for(kPatience);
            std::lock_guard lock(mutex);
            runs[name].push_back(std::this_thread::get_id());
            ran.notify_all();
            return std::make_shared<eng::Texture>(2, 2);
        };
    }
    bool WaitFor(const std::string& name) {
        std::unique_lock lock(mutex);
        // The predicate is checked before sleeping, so a recipe that already ran is not missed.
        // True means the run was logged, which happens just before the texture is created.
        return ran.wait_for(lock, kPatience, [&] { return !runs[name].empty(); });
    }
};

TEST(RenderLibraryAhead, TexturesMadeAheadAreMadeOnceOffTheCallersThreadAndHandedOut) {
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    auto* library = &world.AddRenderLibrary();
    RecipeLog log;
    for (const char* name : {"ground", "camo", "later"}) library->AddTexture(name, log.Recipe(name));
    library->BuildAhead({"ground", "camo"});
    ASSERT_TRUE(log.WaitFor("camo")) << "the list is made without anyone asking";
    auto ground = library->GetTexture(engine, "ground");
    auto camo = library->GetTexture(engine, "camo");
    auto later = library->GetTexture(engine, "later");
    ASSERT_TRUE(ground && camo && later);
    EXPECT_EQ(library->GetTexture(engine, "ground"), ground) << "kept in the asset cache once handed out";
    // Taken only after the GetTexture() calls, because "later" runs its recipe on this thread and
    // locks the same mutex, which is not recursive.
    std::lock_guard lock(log.mutex);
    const auto self = std::this_thread::get_id();
    for (const char* name : {"ground", "camo"}) {
        ASSERT_EQ(log.runs[name].size(), 1u) << name;
        EXPECT_NE(log.runs[name][0], self) << name << " was made ahead, not when asked for";
    }
    ASSERT_EQ(log.runs["later"].size(), 1u);
    EXPECT_EQ(log.runs["later"][0], self) << "not in the list: made when asked for";
}

TEST(RenderLibraryAhead, OneAskedForBeforeItsTurnIsMadeByTheCallerAndOneBeingMadeIsWaitedFor) {
    test_support::TestWorld world;
    eng::Engine& engine = world.engine;
    auto* library = &world.AddRenderLibrary();
    RecipeLog log;
    std::promise<void> started, release;
    std::shared_future<void> go = release.get_future().share();
    auto slow = log.Recipe("slow", go);
    library->AddTexture("slow", [&started, slow] {  // holds the worker up until released
        // Tells the test that the worker has entered this recipe, before slow() blocks on the
        // release. A second run would throw here, as a promise can be set only once.
        started.set_value();
        return slow();
    });
    library->AddTexture("next", log.Recipe("next"));
    library->BuildAhead({"slow", "next"});
    // Without this wait the worker might not have begun, and which thread makes "next" would be
    // left to chance.
    ASSERT_EQ(started.get_future().wait_for(kPatience), std::future_status::ready);
    ASSERT_TRUE(library->GetTexture(engine, "next"));  // the worker is still on "slow"
    // Must come before asking for "slow": the caller would otherwise wait for a worker that is
    // itself waiting for this release, until kPatience runs out.
    release.set_value();
    ASSERT_TRUE(library->GetTexture(engine, "slow"));
    std::lock_guard lock(log.mutex);
    const auto self = std::this_thread::get_id();
    ASSERT_EQ(log.runs["next"].size(), 1u);
    EXPECT_EQ(log.runs["next"][0], self);
    ASSERT_EQ(log.runs["slow"].size(), 1u) << "waited for, not made twice";
    EXPECT_NE(log.runs["slow"][0], self);
}

}  // namespace
