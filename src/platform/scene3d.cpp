// The scene graph's plain parts: transforms, meshes, planes, containers, billboards and the view's
// 2D side. The OpenGL drawing is in scene3d_gl.cpp.

#include "platform/scene3d.h"

#include "platform/render.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace brellum::platform::scene3d {

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
}

Mat4 Mat4::rotationY(double degrees) {
    // Whole quarter turns stay exact.
    const double a = degrees * M_PI / 180;
    double c = std::cos(a), s = std::sin(a);
    // In floating point cos(90 degrees) comes out near 6e-17, not 0. Rounding makes a quarter turn
    // take (1, 0, 0) to exactly (0, 0, -1).
    if (std::fmod(degrees, 90) == 0) c = std::round(c), s = std::round(s);
    Mat4 r;
    r.m[0] = c, r.m[2] = -s, r.m[8] = s, r.m[10] = c;
    return r;
}

// Element (row, col) lies at col * 4 + row, so each result is a row of this matrix times a column
// of `inner`.
Mat4 Mat4::operator*(const Mat4& inner) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double v = 0;
            for (int k = 0; k < 4; ++k)
                v += m[k * 4 + row] * inner.m[col * 4 + k];
            r.m[col * 4 + row] = v;
        }
    return r;
}

// Takes w as 1 and ignores the bottom row, which suits affine transforms; a perspective projection
// needs a division by w that is not made here.
Vec3 Mat4::apply(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Replaces the shift alone: a turn or scale in the matrix stays, and the pivot plays no part.
void Object3D::setPosition(Vec3 p) {
    transform.m[12] = p.x, transform.m[13] = p.y, transform.m[14] = p.z;
}

std::pair<Vec3, Vec3> Mesh::bounds() const {
    // Without vertices both corners are zero, so objectDepth() gives 0 and not the huge negative
    // span of the start values below.
    if (vertices.empty()) return {};
    constexpr double big = std::numeric_limits<double>::max();
    Vec3 lo{big, big, big}, hi{-big, -big, -big};
    for (const auto& v : vertices) {
        lo = {std::min(lo.x, double(v.x)), std::min(lo.y, double(v.y)), std::min(lo.z, double(v.z))};
        hi = {std::max(hi.x, double(v.x)), std::max(hi.y, double(v.y)), std::max(hi.z, double(v.z))};
    }
    return {lo, hi};
}

double Mesh::objectDepth() const {
    const auto [lo, hi] = bounds();
    return hi.z - lo.z;
}

Plane::Plane(double width, double height)
    : _width(width)
    , _height(height) {
    build();
}

void Plane::setSize(double width, double height) {
    _width = width, _height = height;
    build();
}

void Plane::setCornerUVs(std::array<std::pair<double, double>, 4> uvs) {
    _uvs = uvs;
    build();
}

// Rewrites all four vertices from the size and UVs, so direct edits to them are lost at the next
// setSize() or setCornerUVs(). Corners run A, B, C, D, in the order of _uvs: a 100 by 40 plane has
// A at (-50, 0, -20) and D at (50, 0, 20).
void Plane::build() {
    const float w = float(_width / 2), h = float(_height / 2);
    const float xs[4] = {-w, w, -w, w}, zs[4] = {-h, -h, h, h};
    vertices.clear();
    for (int i = 0; i < 4; ++i)
        vertices.push_back({xs[i], 0, zs[i], float(_uvs[i].first), float(_uvs[i].second)});
    indices = {0, 1, 2, 3, 2, 1};
    geometryChanged();
}

void Billboard::setClip(std::shared_ptr<DisplayObject> clip) {
    // A clip that another container has taken has a different parent by now and must be left
    // there.
    if (_clip && _clip->parent() == _holder.get()) _holder->removeChild(*_clip);
    _clip = std::move(clip);
    if (_clip) _holder->addChild(_clip);
}

// Children and sprites are shared and may outlive the container; their raw _parent pointers would
// then dangle.
ObjectContainer3D::~ObjectContainer3D() {
    for (auto& c : _children)
        c->_parent = nullptr;
    for (auto& s : _sprites)
        s->_parent = nullptr;
}

// A child's _parent and its place in the list change together. Adding a child that is already here
// moves it to the end. The pointer taken by value keeps the child alive while the old parent
// erases its own.
void ObjectContainer3D::addChild(std::shared_ptr<Object3D> child) {
    if (!child || child.get() == this) return;
    if (child->_parent) child->_parent->removeChild(*child);
    child->_parent = this;
    _children.push_back(std::move(child));
}

void ObjectContainer3D::removeChild(const Object3D& child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](auto& c) { return c.get() == &child; });
    if (it == _children.end()) return;
    (*it)->_parent = nullptr;
    // This may drop the last reference, so _parent is cleared first, and `child` may no longer
    // exist afterwards.
    _children.erase(it);
}

bool ObjectContainer3D::hasChild(const Object3D& child) const {
    return std::any_of(_children.begin(), _children.end(), [&](auto& c) { return c.get() == &child; });
}

void ObjectContainer3D::addSprite(std::shared_ptr<Billboard> sprite) {
    if (!sprite) return;
    if (sprite->_parent) sprite->_parent->removeSprite(*sprite);
    sprite->_parent = this;
    _sprites.push_back(std::move(sprite));
}

void ObjectContainer3D::removeSprite(const Billboard& sprite) {
    auto it = std::find_if(_sprites.begin(), _sprites.end(), [&](auto& s) { return s.get() == &sprite; });
    if (it == _sprites.end()) return;
    (*it)->_parent = nullptr;
    _sprites.erase(it);
}

bool ObjectContainer3D::hasSprite(const Billboard& sprite) const {
    return std::any_of(_sprites.begin(), _sprites.end(), [&](auto& s) { return s.get() == &sprite; });
}

// After the division by w, a point lands at column centerX + focal * x / z and row centerY - focal
// * y / z. With focal 1000, a point 3 across at depth 500 is 6 pixels from the centre. Depth runs
// from -1 at nearPlane to +1 at farPlane, so the two must differ.
Mat4 PerspectiveLens::projection(const LensFrame& f) const {
    Mat4 p;
    auto& q = p.m;
    // The identity's ones must go: a 1 left at index 15 would add to w, which has to be the depth
    // alone.
    q = {};
    q[0] = 2 * f.focal / f.width;
    q[8] = 2 * f.centerX / f.width - 1;
    // Flipped vertically: row 0 of the target is the top of the picture.
    q[5] = -2 * f.focal / f.height;
    q[9] = -(1 - 2 * f.centerY / f.height);
    q[10] = (f.farPlane + f.nearPlane) / (f.farPlane - f.nearPlane);
    q[14] = -2 * f.farPlane * f.nearPlane / (f.farPlane - f.nearPlane);
    q[11] = 1;
    return p;
}

// Projects the offset from the eye onto the viewing direction. With the eye at the origin, target
// (0, 0, 2) and point (3, 0, 10), this is 20 / 2 = 10; the sideways 3 does not count. Points
// behind the eye come out negative.
double Camera3D::depthOf(Vec3 p) const {
    Vec3 f = target - position;
    const double len = std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
    if (len == 0) return 0;
    const Vec3 d = p - position;
    return (d.x * f.x + d.y * f.y + d.z * f.z) / len;
}

View3D::View3D(std::shared_ptr<Scene3D> scene, std::shared_ptr<Camera3D> camera)
    : scene(std::move(scene))
    , camera(std::move(camera)) {
    mouseEnabled = false;
}

Rect View3D::contentBounds() const {
    return _picture ? _pictureRect : Rect{};
}

void View3D::paintContent(QPainter& painter) const {
    if (!_picture) return;
    const auto* image = static_cast<const QImage*>(_picture->native());
    // The whole image is scaled into the rectangle, so its pixel count may differ from the
    // rectangle's size.
    painter.drawImage(QRectF(_pictureRect.x, _pictureRect.y, _pictureRect.width, _pictureRect.height),
                      *image);
}

namespace {

/// Rounded up, as the software rasteriser's filter halves a pair (a mix at half weight).
constexpr std::uint32_t meanUp(std::uint32_t a, std::uint32_t b) {
    return (a + b + 1) >> 1;
}

/// A level read in place: the picture's own words, or a level made before.
struct Source {
    const std::uint32_t* pixels;
    int width, height;
    std::size_t stride;
    static Source of(const MipLevel& level) {
        return {level.pixels.data(), level.width, level.height, std::size_t(level.width)};
    }
};

// Needs both sides even, as each texel takes a 2 by 2 block. Rounding happens per row pair and
// then once more, so channel values 1, 0, 0, 0 give 1, where a single rounded mean of the four
// would give 0.
MipLevel halveEven(const Source& from) {
    MipLevel to{from.width / 2, from.height / 2, {}};
    to.pixels.resize(std::size_t(to.width) * std::size_t(to.height));
    for (int y = 0; y < to.height; ++y) {
        const std::uint32_t* top = from.pixels + std::size_t(2 * y) * from.stride;
        const std::uint32_t* bottom = top + from.stride;
        std::uint32_t* out = to.pixels.data() + std::size_t(y) * std::size_t(to.width);
        for (int x = 0; x < to.width; ++x) {
            std::uint32_t word = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const auto channel = [shift](std::uint32_t v) { return (v >> shift) & 0xFF; };
                const std::uint32_t upper = meanUp(channel(top[2 * x]), channel(top[2 * x + 1]));
                const std::uint32_t lower = meanUp(channel(bottom[2 * x]), channel(bottom[2 * x + 1]));
                word |= meanUp(upper, lower) << shift;
            }
            out[x] = word;
        }
    }
    return to;
}

/// Where a texel of the smaller level samples the larger, as the rasteriser places it: its centre
/// in the picture's unit square, in single precision, to a 256th of a texel.
struct Tap {
    int first, second;
    std::uint32_t weight; // of the second, in 256ths
};

// The 128 taken off is half a texel, since weights run between texel centres. From 5 to 2, i = 0
// gives 0.25 * 5 * 256 - 128 = 192: texels 0 and 1, weight 192. For i = 1 it is 832: texels 3 and
// 4, weight 64.
std::vector<Tap> tapsOf(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const float centre = (float(i) + 0.5f) / float(to);
        const long at = std::lround(centre * float(from) * 256.0f) - 128;
        const int first = int(at >> 8);
        // Clamping repeats the edge texel where there is no neighbour, as with a side of 1.
        taps[std::size_t(i)] = {std::clamp(first, 0, from - 1), std::clamp(first + 1, 0, from - 1),
                                std::uint32_t(at & 0xFF)};
    }
    return taps;
}

// Rounds to nearest: 10 and 20 at weight 192 give (640 + 3840 + 128) >> 8 = 18. At weight 128 it
// equals meanUp().
constexpr std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    return (a * (256 - weight) + b * weight + 128) >> 8;
}

MipLevel halveSampled(const Source& from) {
    // A side already down to 1 stays there while the other goes on shrinking.
    MipLevel to{std::max(1, from.width / 2), std::max(1, from.height / 2), {}};
    to.pixels.resize(std::size_t(to.width) * std::size_t(to.height));
    const auto columns = tapsOf(from.width, to.width), rows = tapsOf(from.height, to.height);
    const auto texel = [&](int x, int y) {
        return from.pixels[std::size_t(y) * from.stride + std::size_t(x)];
    };
    for (int y = 0; y < to.height; ++y) {
        const Tap& row = rows[std::size_t(y)];
        for (int x = 0; x < to.width; ++x) {
            const Tap& column = columns[std::size_t(x)];
            const std::uint32_t a = texel(column.first, row.first), b = texel(column.second, row.first),
                                c = texel(column.first, row.second), d = texel(column.second, row.second);
            std::uint32_t word = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const auto channel = [shift](std::uint32_t v) { return (v >> shift) & 0xFF; };
                const std::uint32_t upper = mix(channel(a), channel(b), column.weight);
                const std::uint32_t lower = mix(channel(c), channel(d), column.weight);
                word |= mix(upper, lower, row.weight) << shift;
            }
            to.pixels[std::size_t(y) * std::size_t(to.width) + std::size_t(x)] = word;
        }
    }
    return to;
}

} // namespace

// The picture itself is not among the levels, so a 1 by 1 picture gives none. A 5 by 4 one goes
// through halveSampled() to 2 by 2, then through halveEven() to 1 by 1.
std::vector<MipLevel> mipmapLevels(const std::uint32_t* pixels, int width, int height, std::size_t stride) {
    std::vector<MipLevel> levels;
    if (width < 1 || height < 1) return levels;
    // `last` points into the newest level's pixels and is set anew after each push; the caller's
    // words are read for the first level alone.
    for (Source last{pixels, width, height, stride}; last.width > 1 || last.height > 1;
         last = Source::of(levels.back())) {
        const bool even = last.width % 2 == 0 && last.height % 2 == 0;
        levels.push_back(even ? halveEven(last) : halveSampled(last));
    }
    return levels;
}

} // namespace brellum::platform::scene3d
