/*
 * Builds the layers of the 3D scene, moves a highlighted character and its dark mask between them,
 * and spreads a loaded stadium model over them. Depth order comes from each layer's screen-depth
 * offset, which falls from the environment at the back to the foreground. The adapter matches root
 * groups to layers by name prefix, rebuilds each group inside its layer and turns picture meshes
 * into billboards, with one picture map shared through the whole pass.
 */
#include "resolution/view/scene_view.h"

#include "platform/render.h"
#include "toolkit/logging/logger.h"

#include <algorithm>

namespace brellum::resolution {

namespace {
// Searching backwards from position 0 tests the very beginning alone, so "old-node-ground" does
// not match "node-ground".
bool startsWith(const std::string& name, const char* prefix) {
    return name.rfind(prefix, 0) == 0;
}
} // namespace

SceneView::SceneView(std::shared_ptr<s3d::Scene3D> scene)
    : _scene(std::move(scene)) {
    _environment = layer(-100);
    _terrain = layer(-200);
    _ground = layer(-300);
    _furnitures = layer(-400);
    _grid = layer(-500);
    // Characters, ball and scenery have the same offset as well as the same surface, so none of
    // the three layers stands wholly before another; giving one its own offset would break their
    // sorting against each other.
    _brellumers = layer(-600, SHARED_SURFACE);
    _ball = layer(-600, SHARED_SURFACE);
    _scenery = layer(-600, SHARED_SURFACE);
    _mask = layer(-700);
    _foreground = layer(-800);
    // The mask is made once, fully transparent, and stays out of the layers until a highlight puts
    // it in.
    _maskSprite = std::make_shared<s3d::Billboard>();
    _maskSprite->color = s3d::ColorMaterial(0x000000, 0);
    _maskSprite->colorWidth = 3.5;
    _maskSprite->colorHeight = 2;
    _maskSprite->align = s3d::Billboard::Align::CENTER;
    _maskSprite->scale = 1000;
    _maskSprite->distanceScaling = false;
}

std::shared_ptr<s3d::ObjectContainer3D> SceneView::layer(double offset, int surface) {
    auto layer = std::make_shared<s3d::ObjectContainer3D>();
    layer->screenDepthOffset = offset;
    layer->sharedSurface = surface;
    _scene->addChild(layer);
    return layer;
}

// The character leaves its own layer for the foreground at -800, and the mask goes in at -700,
// over everything else. A billboard already highlighted is no longer in the characters layer, so a
// second call returns early and keeps the first alpha.
void SceneView::highlight(const std::shared_ptr<s3d::Billboard>& billboard, double alpha) {
    if (!billboard || !_brellumers->hasSprite(*billboard)) return;
    _brellumers->removeSprite(*billboard);
    // One mask serves every highlight, so it is taken out before it is set up again and added.
    _mask->removeSprite(*_maskSprite);
    _foreground->addSprite(billboard);
    _maskSprite->color->alpha = alpha;
    _maskSprite->position = billboard->position;
    _mask->addSprite(_maskSprite);
}

void SceneView::unhighlight(const std::shared_ptr<s3d::Billboard>& billboard) {
    if (!billboard || !_foreground->hasSprite(*billboard)) return;
    _foreground->removeSprite(*billboard);
    _mask->removeSprite(*_maskSprite);
    _brellumers->addSprite(billboard);
}

void SceneView::resetHighlight() {
    // The loop runs over its own copy of the list, as moving a sprite to another layer may alter
    // the foreground's.
    for (auto sprites = _foreground->sprites(); auto& sprite : sprites)
        _brellumers->addSprite(sprite);
    _mask->removeSprite(*_maskSprite);
}

// Assigning replaces the earlier filters rather than adding to them, which is why an empty list is
// enough to remove them. Characters and ball keep their colours.
void SceneView::applyFilters(const std::vector<platform::Filter>& filters) {
    for (auto* layer : {_ground.get(), _furnitures.get(), _grid.get(), _scenery.get()})
        layer->filters = filters;
}

void SceneView::removeFilters() {
    applyFilters({});
}

void SceneAdapter::arrangeMaterialLibrary(const s3d::MaterialLibrary& materials) {
    for (const auto& material : materials)
        if (auto* bitmap = dynamic_cast<s3d::BitmapMaterial*>(material.get())) {
            bitmap->smooth = true;
            if (startsWith(bitmap->name, REPEAT)) bitmap->repeat = true;
            // Only OpenGL reads a model's pictures; a billboard keeps a copy of its own.
            bitmap->releaseAfterUpload = true;
        }
}

void SceneAdapter::distributeToLayers(SceneView& view, s3d::ObjectContainer3D& root) {
    auto log = toolkit::logging::LoggerFactory::getStringLogger("SceneAdapter");
    Pictures pictures;
    // The children are copied first because handing one to a layer may change the root's own list
    // during the loop.
    for (auto children = root.children(); const auto& child : children) {
        if (!child) continue;
        auto* group = dynamic_cast<s3d::ObjectContainer3D*>(child.get());
        if (!group) {
            log.warn("The root child is not a group, adding to furnitures layer");
            view.furnitures().addChild(child);
            continue;
        }
        s3d::ObjectContainer3D* layer = nullptr;
        const std::pair<const char*, s3d::ObjectContainer3D*> prefixes[] = {
            {NODE_ENVIRONMENT, &view.environment()},
            {NODE_TERRAIN, &view.terrain()},
            {NODE_GROUND, &view.ground()},
            {NODE_FURNITURE, &view.furnitures()},
            {NODE_SCENERY, &view.scenery()}};
        // None of these prefixes begins another, so their order does not matter.
        // "node-environment-sky" also begins with "node-environment", so the sky lands in the
        // environment layer.
        for (auto [prefix, target] : prefixes)
            if (startsWith(group->name, prefix)) {
                layer = target;
                break;
            }
        if (!layer) {
            log.warn("The root group is unknown, adding to furnitures layer");
            layer = &view.furnitures();
        }
        // The sky and the skylines are far and the lens long: always seen larger than their pictures.
        if (startsWith(group->name, NODE_SKY)) dropMipmaps(*group);
        addGroup(*layer, *group, pictures);
    }
}

// Reaches the group's direct meshes only. The setting belongs to the material, so any other mesh
// that uses the same material loses its mipmaps too.
void SceneAdapter::dropMipmaps(s3d::ObjectContainer3D& group) {
    for (auto children = group.children(); const auto& child : children)
        if (auto* mesh = dynamic_cast<s3d::Mesh*>(child.get()))
            if (auto* bitmap = dynamic_cast<s3d::BitmapMaterial*>(mesh->material.get()))
                bitmap->mipmaps = false;
}

// The new container takes over transform, pivot and name, so children keep their local positions
// and billboards can use the mesh's position unchanged. Only direct children are looked at for
// billboards.
void SceneAdapter::addGroup(s3d::ObjectContainer3D& layer, s3d::ObjectContainer3D& group,
                            Pictures& pictures) {
    auto copy = std::make_shared<s3d::ObjectContainer3D>();
    copy->transform = group.transform;
    copy->pivot = group.pivot;
    copy->name = group.name;
    for (auto children = group.children(); const auto& child : children) {
        if (!child) continue;
        if (auto* mesh = dynamic_cast<s3d::Mesh*>(child.get());
            mesh && startsWith(mesh->name, NODE_BILLBOARD)) {
            // The copied child list still holds the mesh after its removal, so it can be read for
            // the billboard. A mesh that yields none is dropped from the scene.
            group.removeChild(*mesh);
            if (auto billboard = billboardOf(*mesh, pictures)) copy->addSprite(billboard);
            continue;
        }
        copy->addChild(child);
    }
    layer.addChild(copy);
}

std::shared_ptr<s3d::Billboard> SceneAdapter::billboardOf(const s3d::Mesh& mesh, Pictures& pictures) {
    if (mesh.faceCount() == 0) return nullptr;
    auto* material = dynamic_cast<const s3d::BitmapMaterial*>(mesh.material.get());
    if (!material || !material->bitmap) return nullptr;
    // A copy shares the pixels and keeps them when OpenGL frees the model's own. The billboards
    // of one material share one copy, which OpenGL then holds once.
    auto& data = pictures[material->bitmap.get()];
    if (!data) data = std::make_shared<platform::BitmapData>(*material->bitmap);
    auto picture = std::make_shared<platform::Bitmap>(data);
    picture->smoothing = true;
    auto billboard = std::make_shared<s3d::Billboard>();
    billboard->setClip(picture);
    billboard->distanceScaling = true;
    billboard->position = mesh.position();
    // The mesh's depth over the picture's height in pixels: a depth of 300 with a picture 600 high
    // gives 0.5. The width follows from the picture's own proportions.
    billboard->scale = mesh.objectDepth() / material->bitmap->height();
    // The picture's centre sits on the mesh's point (the model's contract).
    billboard->align = s3d::Billboard::Align::CENTER;
    return billboard;
}

} // namespace brellum::resolution
