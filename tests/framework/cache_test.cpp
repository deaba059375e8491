/*
 * Forces the framework's caches to choose what to evict, using bounds so small that one more store
 * overflows them. Use counts live in the policy handed to the cache and disposal happens at
 * eviction, so the order of stores and peeks decides each outcome. Named caches are shared across
 * the process, so that test destroys the ones it made.
 */
#include "framework/cache.h"
#include "framework/resources.h"

#include <gtest/gtest.h>

using namespace brellum::framework;

namespace {
std::shared_ptr<Cache> bounded(std::size_t bound) {
    return std::make_shared<Cache>(bound, std::make_unique<LruGarbageCollector>());
}

struct Disposable : IDestroyable {
    bool destroyed = false;
    void destroy() override { destroyed = true; }
};
} // namespace

TEST(Cache, CountsEntries) {
    InfiniteCache cache;
    EXPECT_FALSE(cache.extract("none"));
    cache.store("a", 1);
    // Storing under a key already present replaces its value, so the size stays 1.
    cache.store("a", 2);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(*cache.peek("a")), 2);
    cache.store("empty", std::any());
    EXPECT_FALSE(cache.contains("empty"));
    cache.destroy();
    EXPECT_EQ(cache.size(), 0u);
}

TEST(Cache, EvictsTheLeastUsedKeyWhateverItsAge) {
    auto cache = bounded(3);
    cache->store("a", 1); // a: 1 use
    cache->store("b", 2);
    cache->store("c", 3);
    cache->peek("a");
    cache->peek("a");
    cache->peek("c"); // a 3, b 1, c 2
    cache->store("d", 4);
    EXPECT_TRUE(cache->contains("a"));
    EXPECT_FALSE(cache->contains("b"));
    EXPECT_TRUE(cache->contains("c"));
    EXPECT_TRUE(cache->contains("d"));
    // d is the newest but has one use: it goes before a or c.
    cache->store("e", 5);
    EXPECT_FALSE(cache->contains("d"));
    EXPECT_EQ(cache->size(), 3u);
}

TEST(Cache, UseCountsOutliveEviction) {
    auto policy = std::make_unique<LruGarbageCollector>();
    // Moving a unique_ptr leaves the object where it is, so this pointer still reaches the policy
    // once the cache owns it.
    auto* counts = policy.get();
    Cache cache(1, std::move(policy));
    cache.store("k", 1);
    for (int i = 0; i < 4; ++i)
        cache.peek("k");     // 5 uses
    cache.store("other", 2); // evicts k: one more use
    cache.store("k", 3);
    EXPECT_EQ(counts->uses("k"), 7);
}

TEST(Cache, DisposesWhatItEvictsButNotWhatItStoresOrHandsOut) {
    auto cache = bounded(1);
    auto bytes = std::make_shared<std::string>("payload");
    cache->store("bytes", bytes);
    cache->store("next", 1);
    EXPECT_TRUE(bytes->empty()) << "an evicted buffer is emptied";

    auto kept = std::make_shared<std::string>("kept");
    cache->store("kept", kept);
    auto out = cache->extract("kept");
    ASSERT_TRUE(out);
    EXPECT_EQ(*kept, "kept");

    // The same object stored again, under its key or another, in a full cache stays whole.
    auto object = std::make_shared<Disposable>();
    // The cast fixes the type held in the std::any. A shared_ptr<Disposable> in there would not
    // match an any_cast to shared_ptr<IDestroyable>.
    cache->store("x", std::shared_ptr<IDestroyable>(object));
    cache->store("x", std::shared_ptr<IDestroyable>(object));
    cache->store("y", std::shared_ptr<IDestroyable>(object));
    EXPECT_FALSE(object->destroyed);
    // The value coming in is now a different one, so evicting y destroys the object.
    cache->store("z", 1);
    EXPECT_TRUE(object->destroyed);
}

TEST(Cache, NamedCachesAreSharedUntilDestroyed) {
    auto first = Cache::create(3, std::make_unique<LruGarbageCollector>(), "x");
    auto again = Cache::create(10, std::make_unique<LruGarbageCollector>(), "x");
    EXPECT_EQ(again, first);
    // The bound of the first create holds; the 10 asked for later is ignored while the name is
    // taken.
    EXPECT_EQ(again->bound(), 3u);
    first->destroy();
    auto fresh = Cache::create(10, std::make_unique<LruGarbageCollector>(), "x");
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->bound(), 10u);
    fresh->destroy();
}
