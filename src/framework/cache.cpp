/*
 * Stores, finds and evicts cached values, and keeps a registry of named caches. Cache adds use
 * counts and a size bound to the plain map of InfiniteCache: peek, extract and store report their
 * key to the policy, and a store of a new key that would pass the bound has the policy purge
 * first. The purge calls back into the cache through extract, so cache and policy refer to each
 * other. The registry holds strong references, so a named cache stays alive until destroy takes it
 * out or the process ends.
 */
#include "framework/cache.h"

#include "framework/resources.h"

#include <algorithm>
#include <vector>

namespace brellum::framework {

namespace {
std::map<std::string, std::shared_ptr<Cache>>& namedCaches() {
    static std::map<std::string, std::shared_ptr<Cache>> registry;
    return registry;
}

/// The object a value shares, for the kinds that disposal touches; null for any other.
const void* identity(const std::any& value) {
    // any_cast matches the exact stored type, so a shared_ptr to a derived class must be converted
    // to one of these pointer types before it is stored; otherwise neither this function nor
    // disposeCached recognises it.
    if (auto* d = std::any_cast<std::shared_ptr<IDestroyable>>(&value)) return d->get();
    if (auto* c = std::any_cast<std::shared_ptr<ICachable>>(&value)) return c->get();
    if (auto* b = std::any_cast<std::shared_ptr<std::string>>(&value)) return b->get();
    if (auto* r = std::any_cast<CacheableResource>(&value)) return identity(r->resource);
    return nullptr;
}
} // namespace

void disposeCached(std::any& value) {
    if (auto* d = std::any_cast<std::shared_ptr<IDestroyable>>(&value)) {
        if (*d) (*d)->destroy();
    } else if (auto* c = std::any_cast<std::shared_ptr<ICachable>>(&value)) {
        if (*c) (*c)->destroy();
    } else if (auto* b = std::any_cast<std::shared_ptr<std::string>>(&value)) {
        if (*b) (*b)->clear();
    } else if (auto* r = std::any_cast<CacheableResource>(&value)) {
        disposeCached(r->resource);
    }
}

bool InfiniteCache::contains(const std::string& key) const {
    const auto it = _entries.find(key);
    return it != _entries.end() && it->second.has_value();
}

std::optional<std::any> InfiniteCache::peek(const std::string& key) {
    const auto it = _entries.find(key);
    if (it == _entries.end()) return std::nullopt;
    return it->second;
}

std::optional<std::any> InfiniteCache::extract(const std::string& key) {
    const auto it = _entries.find(key);
    if (it == _entries.end()) return std::nullopt;
    std::any value = std::move(it->second);
    _entries.erase(it);
    return value;
}

void InfiniteCache::store(const std::string& key, std::any value) {
    _entries[key] = std::move(value);
}

int LruGarbageCollector::uses(const std::string& key) const {
    const auto it = _uses.find(key);
    return it == _uses.end() ? 0 : it->second;
}

void LruGarbageCollector::purge(std::size_t targetSize, const std::any* keep) {
    if (!_cache) return;
    // The loop needs a copy, because extract reports its key as used and so changes _uses on the
    // way.
    std::vector<std::pair<std::string, int>> keys(_uses.begin(), _uses.end());
    // Descending order puts the least used key at the back: counts a=5, b=1, c=3 become a, c, b,
    // and b goes first.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    const void* kept = keep ? identity(*keep) : nullptr;
    while (_cache->size() > targetSize && !keys.empty()) {
        const std::string key = keys.back().first;
        keys.pop_back();
        // Counts outlive their entries, so a key may no longer be cached; extract then gives
        // nothing and the loop moves on.
        auto value = _cache->extract(key);
        if (value && !(kept && identity(*value) == kept)) disposeCached(*value);
    }
}

Cache::Cache(std::size_t bound, std::unique_ptr<ICacheGarbageCollector> policy, std::string name)
    : _bound(std::max<std::size_t>(bound, 1))
    , _policy(std::move(policy))
    , _name(std::move(name)) {
    _policy->setCache(this);
}

Cache::~Cache() {
    _policy->setCache(nullptr);
}

std::shared_ptr<Cache> Cache::create(std::size_t bound, std::unique_ptr<ICacheGarbageCollector> policy,
                                     const std::string& name) {
    if (!name.empty()) {
        const auto it = namedCaches().find(name);
        if (it != namedCaches().end()) return it->second;
    }
    auto made = std::make_shared<Cache>(bound, std::move(policy), name);
    if (!name.empty()) namedCaches()[name] = made;
    return made;
}

std::optional<std::any> Cache::peek(const std::string& key) {
    _policy->used(key);
    return InfiniteCache::peek(key);
}

std::optional<std::any> Cache::extract(const std::string& key) {
    _policy->used(key);
    return InfiniteCache::extract(key);
}

// With bound 3 and 3 entries, a new key purges down to 2 and then takes the third place. The
// constructor keeps the bound at 1 or more, so _bound - 1 cannot wrap.
void Cache::store(const std::string& key, std::any value) {
    // Storing over an existing entry does not grow the cache, so it evicts nothing; and a purge
    // never disposes the value on its way in, even when it is also held under another key.
    if (!_entries.contains(key) && size() + 1 > _bound) _policy->purge(_bound - 1, &value);
    InfiniteCache::store(key, std::move(value));
    _policy->used(key);
}

// Entries are dropped without disposeCached. Once the name is out of the registry, create makes a
// new cache for it.
void Cache::destroy() {
    if (!_name.empty()) namedCaches().erase(_name);
    InfiniteCache::destroy();
}

} // namespace brellum::framework
