#include "framework/pools.h"

#include "framework/logger.h"
#include "framework/resources.h"

#include <algorithm>

namespace brellum::framework {

namespace {
Logger& log() {
    static Logger& logger = Log::getLogger("com.zizivazadadir.halvorn.pools::Pool");
    return logger;
}
} // namespace

Pool::Pool(std::string className, std::function<std::shared_ptr<Poolable>()> make, int initialSize,
           int growSize, int warnLimit)
    : _className(std::move(className))
    , _make(std::move(make))
    , _growSize(growSize)
    , _warnLimit(warnLimit) {
    grow(initialSize);
}

void Pool::grow(int count) {
    for (int i = 0; i < count; ++i)
        _free.push_back(_make());
    _totalSize += count;
}

std::shared_ptr<Poolable> Pool::checkOut() {
    if (_free.empty()) {
        grow(std::max(_growSize, 1));
        if (_warnLimit > 0 && _totalSize > _warnLimit)
            log().warn("Pool of [class " + _className + "] size beyond the warning limit. Size: " +
                       std::to_string(_totalSize) + ", limit: " + std::to_string(_warnLimit) + ".");
    }
    auto object = std::move(_free.front());
    _free.pop_front();
    return object;
}

void Pool::checkIn(std::shared_ptr<Poolable> object) {
    object->free();
    _free.push_back(std::move(object));
}

PoolableRectangle& PoolableRectangle::renew(double nx, double ny, double w, double h) {
    x = nx;
    y = ny;
    width = w;
    height = h;
    return *this;
}

PoolableRectangle& PoolableRectangle::extend(const PoolableRectangle& other) {
    const double right = std::max(x + width, other.x + other.width);
    const double bottom = std::max(y + height, other.y + other.height);
    x = std::min(x, other.x);
    y = std::min(y, other.y);
    width = right - x;
    height = bottom - y;
    return *this;
}

PoolsManager& PoolsManager::getInstance() {
    static PoolsManager manager;
    return manager;
}

Pool& PoolsManager::getLoadersPool() {
    if (!_loaders)
        _loaders = std::make_unique<Pool>(
            "PoolableLoader", [] { return std::make_shared<PoolableLoader>(); },
            HalvornConstants::LOADERS_POOL_INITIAL_SIZE, HalvornConstants::LOADERS_POOL_GROW_SIZE,
            HalvornConstants::LOADERS_POOL_WARN_LIMIT);
    return *_loaders;
}

Pool& PoolsManager::getURLLoaderPool() {
    if (!_urlLoaders)
        _urlLoaders = std::make_unique<Pool>(
            "PoolableURLLoader", [] { return std::make_shared<PoolableURLLoader>(); },
            HalvornConstants::URLLOADERS_POOL_INITIAL_SIZE, HalvornConstants::URLLOADERS_POOL_GROW_SIZE,
            HalvornConstants::URLLOADERS_POOL_WARN_LIMIT);
    return *_urlLoaders;
}

Pool& PoolsManager::getSoundPool() {
    if (!_sounds)
        _sounds = std::make_unique<Pool>(
            "PoolableSound", [] { return std::make_shared<PoolableSound>(); }, 5, 50, 1000);
    return *_sounds;
}

Pool& PoolsManager::getRectanglePool() {
    if (!_rectangles)
        _rectangles = std::make_unique<Pool>(
            "PoolableRectangle", [] { return std::make_shared<PoolableRectangle>(); }, 5, 50, 1000);
    return *_rectangles;
}

Pool& PoolsManager::getPointPool() {
    if (!_points)
        _points = std::make_unique<Pool>(
            "PoolablePoint", [] { return std::make_shared<PoolablePoint>(); }, 5, 50, 1000);
    return *_points;
}

} // namespace brellum::framework
