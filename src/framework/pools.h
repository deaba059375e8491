#pragma once
// Lending pools of reusable objects. A pool grows by its grow size when asked while empty, and
// warns at every growth beyond its warning limit; it lends first in, first out, and never shrinks.

#include "platform/io.h"

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace brellum::platform {
class Sound;
}

namespace brellum::framework {

class Poolable {
public:
    virtual ~Poolable() = default;
    /// Makes the object ready for its next borrower.
    virtual void free() = 0;
};

class Pool {
public:
    /// `className` names the pooled kind in the warning.
    Pool(std::string className, std::function<std::shared_ptr<Poolable>()> make, int initialSize,
         int growSize, int warnLimit = 0);
    std::shared_ptr<Poolable> checkOut();
    /// Frees the object and puts it at the back of the free list.
    void checkIn(std::shared_ptr<Poolable> object);
    int growSize() const { return _growSize; }
    int warnLimit() const { return _warnLimit; }
    int totalSize() const { return _totalSize; }
    std::size_t available() const { return _free.size(); }

private:
    void grow(int count);
    std::string _className;
    std::function<std::shared_ptr<Poolable>()> _make;
    std::deque<std::shared_ptr<Poolable>> _free;
    int _growSize, _warnLimit, _totalSize = 0;
};

struct PoolableRectangle : Poolable {
    double x = 0, y = 0, width = 0, height = 0;
    void free() override {}
    PoolableRectangle& renew(double nx = 0, double ny = 0, double w = 0, double h = 0);
    /// Becomes the smallest rectangle holding both.
    PoolableRectangle& extend(const PoolableRectangle& other);
};

struct PoolablePoint : Poolable {
    double x = 0, y = 0;
    void free() override {}
    PoolablePoint& renew(double nx = 0, double ny = 0) {
        x = nx;
        y = ny;
        return *this;
    }
};

/// A URL loader: reads a file as bytes, reporting later. Freeing it stops a transfer in progress.
struct PoolableURLLoader : Poolable {
    void load(const std::string& address, std::function<void(platform::LoadResult)> done) {
        _load = platform::loadBytes(address, std::move(done));
    }
    bool loading() const { return _load.pending(); }
    void free() override { _load.cancel(); }

private:
    platform::Load _load;
};

/// A display loader: holds the content that a load of display art or code produced until it is
/// freed, which unloads it.
struct PoolableLoader : Poolable {
    std::any content;
    void free() override { content.reset(); }
};

struct PoolableSound : Poolable {
    std::shared_ptr<platform::Sound> sound;
    PoolableSound& renew() { return *this; }
    void free() override {}
};

/// The process's pools, each made on its first request.
class PoolsManager {
public:
    static PoolsManager& getInstance();
    Pool& getLoadersPool();
    Pool& getURLLoaderPool();
    Pool& getRectanglePool();
    Pool& getPointPool();
    Pool& getSoundPool();

private:
    PoolsManager() = default;
    std::unique_ptr<Pool> _loaders, _urlLoaders, _rectangles, _points, _sounds;
};

} // namespace brellum::framework
