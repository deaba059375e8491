#pragma once
// Caches of loaded objects under text keys. InfiniteCache only counts; Cache holds at most its
// bound and asks its policy to make room. The one policy evicts the keys used least often over the
// policy's whole life (recency plays no part) and disposes what it evicts.

#include <any>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace brellum::framework {

class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void destroy() = 0;
};

class ICachable : public IDestroyable {
public:
    virtual std::string name() const = 0;
    virtual bool inUse() const = 0;
};

class ICache {
public:
    virtual ~ICache() = default;
    virtual std::size_t size() const = 0;
    /// False for a key stored with an empty value.
    virtual bool contains(const std::string& key) const = 0;
    virtual std::optional<std::any> peek(const std::string& key) = 0;
    virtual std::optional<std::any> extract(const std::string& key) = 0;
    virtual void store(const std::string& key, std::any value) = 0;
    virtual void destroy() = 0;
};

class InfiniteCache : public ICache {
public:
    std::size_t size() const override { return _entries.size(); }
    bool contains(const std::string& key) const override;
    std::optional<std::any> peek(const std::string& key) override;
    std::optional<std::any> extract(const std::string& key) override;
    void store(const std::string& key, std::any value) override;
    void destroy() override { _entries.clear(); }

protected:
    std::map<std::string, std::any> _entries;
};

class Cache;

class ICacheGarbageCollector {
public:
    virtual ~ICacheGarbageCollector() = default;
    virtual void setCache(Cache* cache) = 0;
    virtual void used(const std::string& key) = 0;
    /// Evicts until the cache holds no more than `targetSize`; never disposes `keep`.
    virtual void purge(std::size_t targetSize, const std::any* keep) = 0;
};

class LruGarbageCollector : public ICacheGarbageCollector {
public:
    void setCache(Cache* cache) override { _cache = cache; }
    void used(const std::string& key) override { ++_uses[key]; }
    void purge(std::size_t targetSize, const std::any* keep) override;
    int uses(const std::string& key) const;

private:
    Cache* _cache = nullptr;
    std::unordered_map<std::string, int> _uses;
};

/// Disposes an evicted value: destroys an IDestroyable, empties a byte buffer.
void disposeCached(std::any& value);

class Cache : public InfiniteCache {
public:
    Cache(std::size_t bound, std::unique_ptr<ICacheGarbageCollector> policy, std::string name = {});
    ~Cache() override;
    /// The cache of that name when one exists (its bound and policy stay), else a new one.
    static std::shared_ptr<Cache> create(std::size_t bound, std::unique_ptr<ICacheGarbageCollector> policy,
                                         const std::string& name = {});

    std::optional<std::any> peek(const std::string& key) override;
    std::optional<std::any> extract(const std::string& key) override;
    void store(const std::string& key, std::any value) override;
    void destroy() override;

    std::size_t bound() const { return _bound; }
    ICacheGarbageCollector& policy() { return *_policy; }

private:
    std::size_t _bound;
    std::unique_ptr<ICacheGarbageCollector> _policy;
    std::string _name;
};

} // namespace brellum::framework
