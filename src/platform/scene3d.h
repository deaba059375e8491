#pragma once
// The 3D scene graph and its view. The view is a display object: OpenGL draws the scene into an
// offscreen target, the pixels are read back, and the 2D renderer paints them like any bitmap, so a
// capture of the stage holds the 3D picture too.
//
// Axes: y points up, the ground is the x-z plane. The camera's lens projects; a perspective lens
// puts a thing of size s at depth d on 100 x zoom x s / d pixels. There is no single depth buffer: the
// scene's direct child containers are layers, drawn one after another from the highest screen-depth offset to
// the lowest, each on a canvas of its own (its own depth test); consecutive layers that name the same shared
// surface are drawn together, their billboards sorted by depth among their meshes. Everything is unlit.
//
// OpenGL starts with the first render of any view. Where it cannot start (no driver), every view
// draws nothing and `available()` says so; the 2D client goes on.

#include "platform/display.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::platform {
class BitmapData;
}

namespace brellum::platform::scene3d {

struct Vec3 {
    double x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double k) const { return {x * k, y * k, z * k}; }
};

/// A column-major affine transform.
struct Mat4 {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool operator==(const Mat4&) const = default;
    static Mat4 translation(Vec3 t);
    /// A turn of `degrees` about the vertical axis, from +x towards -z (counter-clockwise seen from above).
    static Mat4 rotationY(double degrees);
    /// This transform after `inner`: (this * inner)(p) = this(inner(p)).
    Mat4 operator*(const Mat4& inner) const;
    Vec3 apply(Vec3 p) const;
    Vec3 translationPart() const { return {m[12], m[13], m[14]}; }
};

class Material {
public:
    virtual ~Material() = default;
    std::string name;
};

class BitmapMaterial : public Material {
public:
    explicit BitmapMaterial(std::shared_ptr<BitmapData> bitmap = nullptr)
        : bitmap(std::move(bitmap)) {}
    std::shared_ptr<BitmapData> bitmap;
    bool smooth = false;
    /// Texture coordinates beyond 0..1 tile; otherwise they stretch the edge.
    bool repeat = false;
    /// Drawn with its soft edges and writing no depth (an overlay such as the grid); otherwise
    /// pixels under half opacity are cut out and the rest hides what lies behind.
    bool blend = false;
    /// The bitmap's pixels are freed once OpenGL holds the texture, so that a model's pictures
    /// are not held twice; nothing may draw that bitmap in 2D afterwards.
    bool releaseAfterUpload = false;
    /// Made with the smaller levels that a picture seen smaller than its size is sampled from;
    /// one never seen so (a sky) goes without them, a quarter less.
    bool mipmaps = true;
};

class ColorMaterial : public Material {
public:
    explicit ColorMaterial(std::uint32_t color = 0, double alpha = 1)
        : color(color)
        , alpha(alpha) {}
    std::uint32_t color;
    double alpha;
};

/// The materials of a loaded model, by name, in the file's order.
using MaterialLibrary = std::vector<std::shared_ptr<Material>>;

class ObjectContainer3D;

class Object3D : public std::enable_shared_from_this<Object3D> {
public:
    virtual ~Object3D() = default;
    std::string name;
    /// Into the parent's space.
    Mat4 transform;
    /// The point the transform turns and scales about, in the object's own space.
    Vec3 pivot;

    Vec3 position() const { return transform.translationPart(); }
    void setPosition(Vec3 p);
    ObjectContainer3D* parent() const { return _parent; }

private:
    friend class ObjectContainer3D;
    ObjectContainer3D* _parent = nullptr;
};

/// Triangles with one material.
class Mesh : public Object3D {
public:
    struct Vertex {
        float x, y, z, u, v;
    };
    std::vector<Vertex> vertices;
    /// Three indices a face.
    std::vector<std::uint32_t> indices;
    std::shared_ptr<Material> material;

    std::size_t faceCount() const { return indices.size() / 3; }
    /// The smallest and largest corner of the vertices, in the mesh's own space.
    std::pair<Vec3, Vec3> bounds() const;
    /// Extent along z, the depth axis.
    double objectDepth() const;
    /// Call after changing the vertices or the indices.
    void geometryChanged() { ++_version; }
    std::uint64_t version() const { return _version; }

private:
    std::uint64_t _version = 1;
};

/// A flat rectangle on the x-z plane centred on the origin: `width` along x, `height` along z.
/// Corner A is (-w/2, -h/2), B (+w/2, -h/2), C (-w/2, +h/2), D (+w/2, +h/2); the faces are
/// (A, B, C) and (D, C, B).
class Plane : public Mesh {
public:
    Plane(double width = 100, double height = 100);
    void setSize(double width, double height);
    void setCornerUVs(std::array<std::pair<double, double>, 4> uvs);
    double width() const { return _width; }
    double height() const { return _height; }

private:
    void build();
    double _width, _height;
    std::array<std::pair<double, double>, 4> _uvs{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
};

/// A 2D picture at a 3D point, always facing the viewer: a live display object (drawn anew when it
/// changes), or a plain colour rectangle of `colorWidth` by `colorHeight` clip units.
class Billboard {
public:
    enum class Align { REGISTRATION, CENTER };
    Billboard();
    ~Billboard();
    Billboard(const Billboard&) = delete;
    Billboard& operator=(const Billboard&) = delete;

    Vec3 position;
    /// Scene units per clip unit (with distance scaling), else pixels per clip unit.
    double scale = 1;
    bool distanceScaling = true;
    /// REGISTRATION puts the clip's own origin on the point; CENTER the middle of its bounds.
    Align align = Align::REGISTRATION;
    std::optional<ColorMaterial> color;
    double colorWidth = 1, colorHeight = 1;

    /// Names the picture the clip shows now, where its owner can tell (an animation's frame and
    /// direction): one key, one picture, drawn once and kept. None: the clip is looked at anew.
    std::function<std::optional<std::uint64_t>()> pictureKey;

    const std::shared_ptr<DisplayObject>& clip() const { return _clip; }
    /// The clip is held inside a container of the billboard's, so that its own filters and
    /// transform show; a clip taken away by another container simply stops showing here.
    void setClip(std::shared_ptr<DisplayObject> clip);
    ObjectContainer3D* parent() const { return _parent; }
    /// The display object drawn: the holder of the clip.
    const DisplayObjectContainer& holder() const { return *_holder; }

    /// Drawing state of the renderer.
    struct Cache;
    std::unique_ptr<Cache> cache;

private:
    friend class ObjectContainer3D;
    std::shared_ptr<DisplayObject> _clip;
    std::shared_ptr<DisplayObjectContainer> _holder;
    ObjectContainer3D* _parent = nullptr;
};

class ObjectContainer3D : public Object3D {
public:
    ~ObjectContainer3D() override;
    /// Layers only: drawn from the highest offset to the lowest.
    double screenDepthOffset = 0;
    /// Layers only: consecutive layers with the same surface (0 or more) share one canvas; -1 is
    /// a canvas of the layer's own.
    int sharedSurface = -1;
    /// Colour-matrix filters tint what the container draws; other filters are not drawn in 3D.
    std::vector<Filter> filters;

    /// Moves the child here from wherever it was.
    void addChild(std::shared_ptr<Object3D> child);
    /// A child that is not here changes nothing.
    void removeChild(const Object3D& child);
    bool hasChild(const Object3D& child) const;
    const std::vector<std::shared_ptr<Object3D>>& children() const { return _children; }

    void addSprite(std::shared_ptr<Billboard> sprite);
    void removeSprite(const Billboard& sprite);
    bool hasSprite(const Billboard& sprite) const;
    const std::vector<std::shared_ptr<Billboard>>& sprites() const { return _sprites; }

private:
    std::vector<std::shared_ptr<Object3D>> _children;
    std::vector<std::shared_ptr<Billboard>> _sprites;
};

class Scene3D : public ObjectContainer3D {};

/// What a lens is given to project onto a render target of `width` by `height` device pixels:
/// pixels a unit of size covers at a unit of depth, the centre of projection in the target, and
/// the depth range kept.
struct LensFrame {
    double focal = 1000;
    double centerX = 0, centerY = 0;
    int width = 1, height = 1;
    double nearPlane = 1, farPlane = 1000;
};

/// How a camera's view space becomes the render target's clip space. Row 0 of the target is the
/// top of the picture.
class Lens {
public:
    virtual ~Lens() = default;
    virtual Mat4 projection(const LensFrame& frame) const = 0;
};

/// A thing of size s at depth d covers focal x s / d pixels.
class PerspectiveLens : public Lens {
public:
    Mat4 projection(const LensFrame& frame) const override;
};

class Camera3D {
public:
    /// Perspective until another lens is given.
    std::shared_ptr<const Lens> lens = std::make_shared<PerspectiveLens>();
    Vec3 position;
    Vec3 target{0, 0, 1};
    /// 100 x zoom pixels a unit of size at a unit of depth.
    double zoom = 10;
    void moveTo(Vec3 p) { position = p; }
    void lookAt(Vec3 t) { target = t; }
    /// The distance from the eye along the viewing direction.
    double depthOf(Vec3 p) const;
};

/// Draws a view's passes. `clear()` opens each render pass by clearing the target to the view's
/// background; a renderer that extends it keeps that first.
class BasicRenderer {
public:
    virtual ~BasicRenderer() = default;
    virtual void clear();
    virtual std::shared_ptr<BasicRenderer> clone() const { return std::make_shared<BasicRenderer>(*this); }
    /// Kept for the depth sorting of a renderer that uses it; the layers' order does not.
    double screenDepthCoefficient = 0;
};

/// One level of a picture made smaller: premultiplied ARGB words, row after row.
struct MipLevel {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};
/// The smaller levels of a picture of `width` by `height` words (`stride` words a row), each half
/// the one before (rounded down, at least one texel) down to one texel: what OpenGL samples a
/// picture drawn smaller from. Made here rather than by OpenGL's own generation, whose filter the
/// software rasteriser compiles anew for each kind of picture, most of 100 ms each time. Each level
/// samples the one before with the rasteriser's own bilinear filter: a level of even sides is the
/// driver's to the bit; of odd sides, a few texels in a thousand may lie a step of a channel off
/// it (the rasteriser steps its coordinates across the picture rather than placing each anew).
std::vector<MipLevel> mipmapLevels(const std::uint32_t* pixels, int width, int height, std::size_t stride);

/// Draws a scene through a camera. Its own origin is the centre of projection; it draws the
/// rectangle `viewport` of its own space (stage pixels), `background` behind the first layer.
class View3D : public DisplayObject {
public:
    View3D(std::shared_ptr<Scene3D> scene, std::shared_ptr<Camera3D> camera);
    ~View3D() override;

    std::shared_ptr<Scene3D> scene;
    std::shared_ptr<Camera3D> camera;
    Rect viewport{-512, -300, 1024, 600};
    /// Device pixels per stage pixel of the picture.
    double resolution = 1;
    std::uint32_t background = 0xFF000000;
    std::shared_ptr<BasicRenderer> renderer = std::make_shared<BasicRenderer>();
    /// Clipping of whole objects: the view never culls them.
    std::optional<Rect> clipRect;

    /// Draws the scene now and reads its picture. Returns false, and draws nothing, where OpenGL
    /// cannot start or the view has no renderer or its camera no lens.
    bool render();
    /// render() in two steps: the scene is drawn now, and its picture read when readPicture() comes
    /// (meanwhile the last one shows), or never, where what the frame did next covered the view.
    /// The software rasteriser's threads draw meanwhile.
    bool draw();
    void readPicture();
    /// Whether a scene is drawn and its picture not read.
    bool unread() const { return _drawn.has_value(); }
    /// Gives OpenGL the meshes and pictures of the scene that it does not hold yet, and the
    /// shaders' variants, for about `budget` texels of pictures (one thing at least), so that a
    /// stadium's do not all go up in the frame that first draws it. A count, not a time: the same
    /// scene takes the same slices on any machine. True once it holds every one (or where OpenGL
    /// cannot start: render says so).
    bool preload(std::int64_t budget);
    /// Whether OpenGL started (tries to start it on the first call).
    static bool available();
    /// Why OpenGL could not start, once it was tried.
    static std::string unavailableReason();
    /// Frees at once what OpenGL holds of meshes, pictures and billboards that no longer exist;
    /// otherwise that happens every 120 frames of drawing. Each view does it when destroyed.
    static void freeUnused();
    /// The meshes and pictures whose copies OpenGL holds now.
    static std::size_t heldObjects();
    /// Lets go of what OpenGL draws the view in, and its billboards of their kept pictures but the
    /// one each shows, which they paint again when shown: no frame shows otherwise. For a view that
    /// something covers from now on; the last picture stays, and no render is owed. What it frees
    /// stays with the process (the cover's first paint takes it up) until letPictureGo.
    void letDrawingGo();
    /// Lets go of the last picture too: for a view that nothing shows for a while, which renders
    /// before it shows again. The pages freed go back to the system at once.
    void letPictureGo();
    /// The bytes of the billboard pictures OpenGL holds now (those of clips that name their pictures).
    static std::int64_t keptPictureBytes();
    /// The variants of the shaders linked now.
    static std::size_t shaderVariants();
    /// The last picture, or null before the first render.
    const std::shared_ptr<BitmapData>& picture() const { return _picture; }
    /// Milliseconds of the last render, read back included (the drawing and the reading, not what
    /// came between).
    double lastRenderMs() const { return _lastMs; }
    /// Billboard pictures the last render painted; the others it only placed.
    int lastPicturesPainted() const { return _lastPictures; }

    std::string className() const override { return "View3D"; }
    Rect contentBounds() const override;
    void paintContent(QPainter& painter) const override;

private:
    std::shared_ptr<BitmapData> _picture;
    Rect _pictureRect;
    /// A scene drawn and not read yet.
    struct Drawn {
        Rect viewport;
        int width, height;
        double ms; // of the drawing
    };
    std::optional<Drawn> _drawn;
    /// Passes of the scene drawn once by the preload.
    std::size_t _warmedPasses = 0;
    /// Billboards whose new picture waited in this view's last frame: another view's frames owe
    /// this one's nothing.
    int _owed = 0;
    double _lastMs = 0;
    int _lastPictures = 0;
};

} // namespace brellum::platform::scene3d
