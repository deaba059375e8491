#pragma once
// Lending pools of reusable objects. A pool grows by its grow size when asked while empty, and
// warns at every growth beyond its warning limit; it lends first in, first out, and never shrinks.

#include <deque>
#include <functional>
#include <memory>
#include <string>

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

/// The process's pools, each made on its first request.
class PoolsManager {
public:
    static PoolsManager& getInstance();
    Pool& getRectanglePool();
    Pool& getPointPool();

private:
    PoolsManager() = default;
    std::unique_ptr<Pool> _rectangles, _points;
};

} // namespace brellum::framework
