// What changed: the renderer's survey of the tree, which signs each subtree and damages where its
// picture changed, and passes by what nobody marked.
#include "platform/render_internal.h"

#include "platform/display_internal.h"

#include <bit>
#include <cmath>

namespace brellum::platform {

using namespace drawing;

// ---------------------------------------------------------------------------------------------
// Signatures: what a subtree would paint, in one number

namespace {
// Mixes values into one number where order counts, so the same values added in another order sign
// differently. Addresses go in too, so a signature means something only within this process and
// must not be stored.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    // Doubles are added by their bits: 0.0 and -0.0 compare equal but sign differently, which
    // costs at most a needless repaint.
    void add(std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
    void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
    void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void add(const Matrix& m) {
        for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
            add(v);
    }
    void add(const ColorTransform& c) {
        for (double v : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset,
                         c.greenOffset, c.blueOffset, c.alphaOffset})
            add(v);
    }
    void add(const Filter& f) {
        if (auto* g = std::get_if<GlowFilter>(&f)) {
            // The leading 1 or 2 keeps the two kinds of filter apart, whatever numbers follow.
            add(std::uint64_t{1});
            add(std::uint64_t{g->color});
            for (double v : {g->alpha, g->blurX, g->blurY, g->strength})
                add(v);
            // Packs both flags into one value from 0 to 3: an inner glow without knockout gives 2,
            // one with both gives 3.
            add(std::uint64_t{g->inner * 2u + g->knockout});
        } else {
            // std::get throws for a filter that is neither kind, so a new kind needs a branch and
            // a tag of its own here.
            add(std::uint64_t{2});
            for (double v : std::get<ColorMatrixFilter>(f).matrix)
                add(v);
        }
    }
};

/// The content of one object, without its children, at `version` of it.
void addContent(Hasher& h, const DisplayObject& o, std::uint64_t version) {
    // The address sets apart two objects that happen to have the same version and content.
    h.add(&o);
    h.add(version);
    switch (o.kind()) {
    case DisplayObject::Kind::SPRITE:
        h.add(static_cast<const Sprite&>(o).graphics.version());
        break;
    case DisplayObject::Kind::SHAPE: {
        const auto& s = static_cast<const Shape&>(o);
        h.add(s.graphics.version());
        h.add(s.svg().get());
        break;
    }
    case DisplayObject::Kind::BITMAP: {
        const auto& b = static_cast<const Bitmap&>(o);
        // The address stands for the bitmap, not its pixels: pixels changed in place alter the
        // signature only if the object's version moves as well.
        h.add(b.bitmapData.get());
        h.add(std::uint64_t{b.smoothing});
        break;
    }
    default:
        break;
    }
}

void addContent(Hasher& h, const DisplayObject& o) {
    addContent(h, o, o.contentVersion());
}

/// What a plain object's content paints at `version`, and where.
std::uint64_t placedContent(const DisplayObject& o, const Matrix& world, double alpha,
                            std::uint64_t version) {
    // The version is a parameter so that examine() can also work out what the signature was one
    // version earlier.
    Hasher h;
    h.add(world);
    h.add(alpha);
    addContent(h, o, version);
    return h.h;
}

} // namespace

namespace drawing {

/// Without `ownColours`, the object's own colour transform is left out: what it tints.
std::uint64_t subtreeSignature(const DisplayObject& o, bool ownColours) {
    // Recursive: each parent adds its children's matrices, but the object's own matrix is left
    // out. Callers that care where it stands add the world matrix themselves, as examine() does.
    Hasher h;
    addContent(h, o);
    h.add(o.alpha);
    h.add(std::uint64_t{o.visible});
    if (ownColours) h.add(o.colorTransform);
    for (auto& f : o.filters)
        h.add(f);
    h.add(static_cast<std::uint64_t>(*o.blendMode));
    // A mask takes its place from its own ancestors, not from the object it masks, so its full
    // matrix is signed along with its subtree.
    if (o.mask) {
        h.add(o.mask->concatenatedMatrix());
        h.add(subtreeSignature(*o.mask));
    }
    if (auto* c = o.asContainer()) {
        const auto masks = siblingMasks(*c);
        for (auto& child : c->children()) {
            // A child that masks a sibling is not painted by itself; it is signed through the
            // object it masks.
            if (masks.count(child.get())) continue;
            h.add(child->matrix());
            h.add(subtreeSignature(*child));
        }
    }
    return h.h;
}

// True for the identity as well. An alpha multiplier of 0.5 alone passes; any offset, alphaOffset
// included, does not.
bool onlyAlpha(const ColorTransform& c) {
    ColorTransform plain = c;
    plain.alphaMultiplier = 1;
    return plain.isIdentity();
}

/// Whether the object is painted as its own image (filters, colours, blending, masks, caching).
/// A layer only for its colours: what it tints can be kept, and tinted again.
bool tintOnly(const DisplayObject& o) {
    // Makes the same tests as needsLayer() with all but the colours ruled out, so whatever is true
    // here needs a layer too. A new reason for a layer belongs in both.
    return o.filters->empty() && !onlyAlpha(o.colorTransform) && o.blendMode == BlendMode::NORMAL &&
           !o.mask && !o.cacheAsBitmap;
}

bool needsLayer(const DisplayObject& o) {
    // Plain transparency is no reason for a layer: examine() multiplies alpha and the alpha
    // multiplier into what it hands down to the children.
    return !o.filters->empty() || !onlyAlpha(o.colorTransform) || o.blendMode != BlendMode::NORMAL ||
           o.mask || o.cacheAsBitmap;
}

/// The picture a keyed object shows under the linear part of `world`: its key, its own content and
/// what places its direct children. None for an object painted as a layer or without a key.
std::optional<std::uint64_t> pictureOf(const DisplayObject& o, const Matrix& world) {
    if (needsLayer(o)) return std::nullopt;
    const auto key = o.pictureKey();
    if (!key) return std::nullopt;
    Hasher h;
    h.add(*key);
    // The translation is left out, so an object that only moves keeps its picture.
    for (double v : {world.a, world.b, world.c, world.d})
        h.add(v);
    addContent(h, o);
    if (auto* c = o.asContainer())
        for (auto& child : c->children()) {
            // Only what places the direct children is signed, not what they contain: a change
            // inside a child is noticed only if the object's key changes with it.
            h.add(child.get());
            h.add(child->matrix());
            h.add(child->alpha);
            h.add(std::uint64_t{child->visible});
            h.add(child->colorTransform);
            for (auto& f : child->filters)
                h.add(f);
            h.add(static_cast<std::uint64_t>(*child->blendMode));
            h.add(child->mask.get());
            h.add(std::uint64_t{child->cacheAsBitmap});
        }
    return h.h;
}

/// Where a picture is placed: its object's origin at a whole device pixel.
QPoint pictureOrigin(const Matrix& world) {
    // Moves that round to the same pixel change nothing: 9.6 and 10.4 both give 10. Halves round
    // away from zero, so -10.5 gives -11.
    return {static_cast<int>(std::lround(world.tx)), static_cast<int>(std::lround(world.ty))};
}

double filterMargin(const DisplayObject& o) {
    double m = 0;
    // The widest blur counts, not the sum: glows of 4 by 6 and 5 by 5 give 6. Inner glows stay
    // inside the object and add nothing. The result is unscaled; examine() multiplies it by the
    // scale.
    for (auto& f : o.filters)
        if (auto* g = std::get_if<GlowFilter>(&f); g && !g->inner) m = std::max({m, g->blurX, g->blurY});
    return m;
}

/// Device bounds of a subtree, children included.
Rect deviceBounds(const DisplayObject& o, const Matrix& world) {
    Rect out = world.apply(o.contentBounds());
    if (auto* c = o.asContainer()) {
        const auto masks = siblingMasks(*c);
        for (auto& child : c->children()) {
            if (!child->visible || masks.count(child.get())) continue;
            // The child's matrix applies first, then the parent's.
            out = out.united(deviceBounds(*child, child->matrix().concat(world)));
        }
    }
    return out;
}

Rect grow(const Rect& r, double by) {
    // Growing an empty rectangle would turn nothing into a small square that then gets repainted.
    if (r.isEmpty()) return r;
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

} // namespace drawing

// Damages the new place and the old one, so an object that moved is also wiped from where it
// stood. An entry just created has empty bounds and adds only the new place. `reordered` forces
// damage when the stacking changed though the signature did not.
void Renderer::Impl::note(Drawn& drawn, bool found, std::uint64_t signature, const QRect& bounds) {
    if (!found || reordered || drawn.signature != signature || drawn.bounds != bounds) {
        pending += bounds;
        pending += drawn.bounds;
    }
    drawn = {signature, bounds};
}

// The pointer serves only as a key and is never followed, since the object may already be
// destroyed. Its last bounds are damaged so that what lay beneath is painted again.
void Renderer::Impl::forget(const DisplayObject* o) {
    if (auto drawn = previous.find(o); drawn != previous.end()) {
        pending += drawn->second.bounds;
        previous.erase(drawn);
    }
    cached.erase(o);
    untinted.erase(o);
}

// The parent must match: an object that has already been surveyed under a new parent keeps its new
// visit when the old parent drops it. Like forget(), this never follows the pointers.
void Renderer::Impl::forgetVisit(const DisplayObject* o, const DisplayObject* parent) {
    auto at = visits.find(o);
    if (at == visits.end() || at->second.parent != parent) return;
    forgetChildren(at->second, o);
    visits.erase(o);
    forget(o);
}

void Renderer::Impl::forgetChildren(Visit& visit, const DisplayObject* o) {
    // The list is emptied before the recursion, so the visit no longer names children that are
    // being dropped.
    for (auto* child : std::exchange(visit.children, {}))
        forgetVisit(child, o);
}

// Returns false for a hidden object, having recorded nothing; the caller then forgets what it had
// drawn. Otherwise the visit is up to date on return, whether or not the subtree was gone through.
bool Renderer::Impl::survey(const DisplayObject& o, const Matrix& world, double alpha,
                            const DisplayObject* parent) {
    if (!o.visible) return false;
    auto [at, added] = visits.try_emplace(&o);
    if (!added && at->second.parent != parent) {
        // Moved from another parent, or a new object where a gone one was: start afresh.
        forgetVisit(&o, at->second.parent);
        at = visits.try_emplace(&o).first;
        added = true;
    }
    // This reference is held while the recursion adds and erases other entries, so `visits` has to
    // be a map whose entries stay where they are.
    Visit& visit = at->second;
    // Passes by the whole subtree, so changeMark() has to rise for a change anywhere below.
    // Subtrees with a masked layer are looked at each time, because a mask's place can change
    // through ancestors outside them.
    if (!added && !reordered && !visit.masked && o.changeMark() < lookedBefore && visit.world == world &&
        visit.alpha == alpha)
        return true;
    visit.parent = parent;
    visit.world = world;
    visit.alpha = alpha;
    visit.masked = false;
    examine(o, world, alpha, visit);
    return true;
}

void Renderer::Impl::examine(const DisplayObject& o, const Matrix& world, double alpha, Visit& visit) {
    const double a = alpha * o.alpha * (o.colorTransform->alphaMultiplier);
    // The root is examined by its content and children even when it would need a layer.
    if (&o != root && needsLayer(o)) {
        forgetChildren(visit, &o); // drawn as one image: what lies inside is in its signature
        visit.masked = masksInside(o);
        Hasher h;
        h.add(world);
        h.add(a);
        // The world matrix and alpha were added separately because the subtree's signature leaves
        // out where it stands.
        h.add(subtreeSignature(o));
        // The same signature places the same subtree: its bounds are last paint's, and a large
        // cached shape (the field's 745 outlines) is not measured again every frame.
        auto [at, added] = previous.try_emplace(&o);
        // The filter margin is scaled to device pixels, and two more are added: a blur of 6 at
        // scale 1.5 gives 6 * 1.5 + 2 = 11 on each side.
        const QRect bounds = !added && at->second.signature == h.h
                                 ? at->second.bounds
                                 : outward(grow(deviceBounds(o, world), filterMargin(o) * scale + 2));
        note(at->second, !added, h.h, bounds);
        visit.area = bounds;
        return;
    }
    if (&o != root && keepPictures)
        if (const auto key = pictureOf(o, world)) {
            // The children are part of the picture, so their own records would only damage the
            // same place again.
            forgetChildren(visit, &o);
            const QPoint at = pictureOrigin(world);
            Hasher h;
            h.add(*key);
            // x takes the upper 32 bits and y the lower. Going through uint32_t keeps the sign
            // bits of a negative y from overwriting x.
            h.add(std::uint64_t(at.x()) << 32 | std::uint32_t(at.y()));
            h.add(a);
            const auto found = pictures.find(*key);
            // The area is relative to the picture's origin, measured without the translation, so
            // that it holds wherever the object stands; it is moved to `at` for the damage.
            const QRect area = found != pictures.end() ? found->second.area
                                                       : outward(grow(deviceBounds(o, linearPart(world)), 2));
            auto [entry, added] = previous.try_emplace(&o);
            note(entry->second, !added, h.h, area.translated(at));
            visit.area = area.translated(at);
            return;
        }
    const Rect content = o.contentBounds();
    visit.area = QRect();
    if (!content.isEmpty()) {
        // Signs this object's own content only; its children are surveyed below and report their
        // own damage.
        const std::uint64_t signature = placedContent(o, world, a, o.contentVersion());
        const QRect bounds = outward(grow(world.apply(content), 2));
        visit.area = bounds;
        auto [entry, added] = previous.try_emplace(&o);
        Drawn& drawn = entry->second;
        // One step on from what was painted, in the same place, and only a part changed (a caret's
        // blink): that part alone is damaged.
        std::optional<Rect> part;
        // Signing again with the version less one proves that nothing else differs from what was
        // painted. If version 6 was painted and the object is at 7, the part is enough; from 5 to
        // 7 a change would be missed, so the whole bounds go. The test for a version above 0 keeps
        // the subtraction from going below zero.
        if (!added && !reordered && drawn.signature != signature && drawn.bounds == bounds &&
            o.contentVersion() > 0 && drawn.signature == placedContent(o, world, a, o.contentVersion() - 1))
            part = o.changedArea();
        if (part) {
            pending += outward(grow(world.apply(*part), 2)) & bounds;
            drawn.signature = signature;
        } else {
            note(drawn, !added, signature, bounds);
        }
    } else {
        forget(&o); // it may have drawn something before
    }
    auto* c = o.asContainer();
    if (!c) return;
    const auto masks = siblingMasks(*c);
    std::vector<const DisplayObject*> now;
    now.reserve(c->children().size());
    for (auto& child : c->children())
        if (!masks.count(child.get())) now.push_back(child.get());
    // Compared before the loop, while visit.children still holds the order of the last survey.
    const auto moved = reorderedChildren(visit.children, now);
    std::vector<const DisplayObject*> shown;
    shown.reserve(now.size());
    const bool outer = reordered;
    for (auto& child : c->children()) {
        if (masks.count(child.get())) continue;
        // The flag holds for the child's whole subtree, since each descendant has its own record
        // and has to be damaged too.
        reordered = outer || moved.count(child.get());
        if (!survey(*child, child->matrix().concat(world), a, &o)) continue;
        shown.push_back(child.get());
        const Visit& met = visits.at(child.get());
        // Passed upwards so that no ancestor is skipped in survey(), which would pass by the
        // masked layer as well.
        if (met.masked) visit.masked = true;
        visit.area |= met.area;
    }
    // Put back for the siblings that the caller surveys next.
    reordered = outer;
    // Those no longer drawn here: removed, hidden, moved elsewhere or made a mask.
    if (shown != visit.children) {
        const std::unordered_set<const DisplayObject*> kept(shown.begin(), shown.end());
        // These pointers may belong to destroyed objects, so they are only compared and looked up.
        for (auto* child : visit.children)
            if (!kept.count(child)) forgetVisit(child, &o);
        visit.children = std::move(shown);
    }
}

// Compares the order of the children present in both lists, so additions and removals alone move
// nothing. From A, B, C to B, A, C both A and B count as moved; from A, B, C to C, A, B all three
// do, as each position differs. New and removed children are damaged elsewhere.
std::unordered_set<const DisplayObject*>
Renderer::Impl::reorderedChildren(const std::vector<const DisplayObject*>& before,
                                  const std::vector<const DisplayObject*>& now) {
    if (before == now || before.empty()) return {};
    const std::unordered_set<const DisplayObject*> wasThere(before.begin(), before.end()),
        isThere(now.begin(), now.end());
    std::vector<const DisplayObject*> a, b;
    for (auto* o : before)
        if (isThere.count(o)) a.push_back(o);
    for (auto* o : now)
        if (wasThere.count(o)) b.push_back(o);
    std::unordered_set<const DisplayObject*> moved;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) {
            moved.insert(a[i]);
            moved.insert(b[i]);
        }
    return moved;
}

// Hidden children are searched too: a wrong yes costs only another look at the next survey.
bool Renderer::Impl::masksInside(const DisplayObject& o) {
    if (o.mask) return true;
    if (auto* c = o.asContainer())
        for (auto& child : c->children())
            if (masksInside(*child)) return true;
    return false;
}

void Renderer::Impl::look(const DisplayObject& tree, const QRect& whole) {
    // The old mark has to be saved before startLook() gives a new one: survey() compares against
    // the previous look, not the one now starting.
    lookedBefore = lookedAt;
    lookedAt = detail::startLook();
    // A hidden root drops every record beneath it, damaging each place where something was drawn.
    if (!survey(tree, device, 1, nullptr)) forgetVisit(&tree, nullptr);
    // A kept picture stays while its owner still has a record of being drawn, or while its last
    // use is later than lastPaintClock. Its bytes come off the total before the entry is erased.
    for (auto it = pictures.begin(); it != pictures.end();)
        if (previous.count(it->second.owner) || it->second.used > lastPaintClock)
            ++it;
        else {
            pictureBytes -= it->second.image.sizeInBytes();
            it = pictures.erase(it);
        }
    pending &= whole;
}

std::vector<Rect> Renderer::damage(const DisplayObject& root, int deviceWidth, int deviceHeight, double scale,
                                   Point offset) {
    return damage(root, deviceWidth, deviceHeight, Matrix{scale, 0, 0, scale, offset.x, offset.y});
}

std::vector<Rect> Renderer::damage(const DisplayObject& root, int deviceWidth, int deviceHeight,
                                   const Matrix& device) {
    Impl& im = *_impl;
    // The square root of the area factor gives one scale for any transform: stretching by 2 and 8
    // counts as 4. The absolute value lets mirrored transforms through.
    const double scale = std::sqrt(std::abs(device.a * device.d - device.b * device.c));
    // A transform that flattens everything to a line or holds NaN is not passed on; shapes keep
    // the scale they had.
    if (std::isfinite(scale) && scale > 0) setShapeDeviceScale(scale);
    const QRect whole(0, 0, deviceWidth, deviceHeight);
    const bool same = im.known && im.root == &root && im.device == device && im.width == deviceWidth &&
                      im.height == deviceHeight;
    // The records hold bounds in the old device pixels, so they cannot be compared with the new
    // ones. All are dropped together, and the whole device replaces the pending damage.
    if (!same) {
        im.previous.clear();
        im.visits.clear();
        im.cached.clear();
        im.untinted.clear();
        im.layerBlocks->clear();
        im.pictures.clear();
        im.pictureBytes = 0;
        im.pending = whole;
    }
    // A tree that nobody marked since the last survey would be found as it was.
    const bool unchanged = same && root.changeMark() < im.lookedAt;
    im.known = true;
    im.root = &root;
    im.device = device;
    im.width = deviceWidth;
    im.height = deviceHeight;
    im.scale = scale;

    // Even without a survey, damage still pending from addDamage() or an unpainted frame is
    // returned below.
    if (!unchanged) im.look(root, whole);
    std::vector<Rect> out;
    for (const QRect& r : im.pending)
        out.push_back({double(r.x()), double(r.y()), double(r.width()), double(r.height())});
    return out;
}

void Renderer::addDamage(const Rect& area) {
    _impl->pending += outward(area);
}

void Renderer::reset() {
    // With `known` false, the next damage() takes the path for a changed device and sets the whole
    // area pending. Clearing the maps here frees their images at once instead of at that call.
    _impl->known = false;
    _impl->layerBlocks->clear();
    _impl->previous.clear();
    _impl->visits.clear();
    _impl->cached.clear();
    _impl->untinted.clear();
    _impl->pictures.clear();
    _impl->pictureBytes = 0;
}

void Renderer::keepPictures(bool on) {
    _impl->keepPictures = on;
    _impl->lookedAt = 0; // the survey places kept pictures: the next one looks again
    if (on) return;
    _impl->pictures.clear();
    _impl->pictureBytes = 0;
}

} // namespace brellum::platform
