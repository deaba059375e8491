#pragma once
// The ten layers of the 3D scene, from the stadium at the back to a highlighted character in
// front of a dark mask, and the adapter that spreads a loaded stadium model over them.

#include "platform/scene3d.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace brellum::resolution {

namespace s3d = platform::scene3d;

class SceneView {
public:
    /// The three layers that share one surface: their billboards and scenery sort together.
    static constexpr int SHARED_SURFACE = 1;
    explicit SceneView(std::shared_ptr<s3d::Scene3D> scene);

    s3d::ObjectContainer3D& environment() { return *_environment; }
    s3d::ObjectContainer3D& terrain() { return *_terrain; }
    s3d::ObjectContainer3D& ground() { return *_ground; }
    s3d::ObjectContainer3D& furnitures() { return *_furnitures; }
    s3d::ObjectContainer3D& grid() { return *_grid; }
    s3d::ObjectContainer3D& brellumers() { return *_brellumers; }
    s3d::ObjectContainer3D& ball() { return *_ball; }
    s3d::ObjectContainer3D& scenery() { return *_scenery; }
    const s3d::ObjectContainer3D& maskLayer() const { return *_mask; }
    const s3d::ObjectContainer3D& foreground() const { return *_foreground; }
    const s3d::Billboard& mask() const { return *_maskSprite; }

    /// Brings a billboard of the characters layer in front of the dark mask; any other does nothing.
    void highlight(const std::shared_ptr<s3d::Billboard>& billboard, double alpha);
    void unhighlight(const std::shared_ptr<s3d::Billboard>& billboard);
    void resetHighlight();
    /// The same filters on the ground, furnitures, grid and scenery layers.
    void applyFilters(const std::vector<platform::Filter>& filters);
    void removeFilters();

private:
    std::shared_ptr<s3d::ObjectContainer3D> layer(double offset, int surface = -1);
    std::shared_ptr<s3d::Scene3D> _scene;
    std::shared_ptr<s3d::ObjectContainer3D> _environment, _terrain, _ground, _furnitures, _grid, _brellumers,
        _ball, _scenery, _mask, _foreground;
    std::shared_ptr<s3d::Billboard> _maskSprite;
};

class ISceneAdapter {
public:
    virtual ~ISceneAdapter() = default;
    virtual void arrangeMaterialLibrary(const s3d::MaterialLibrary& materials) = 0;
    virtual void distributeToLayers(SceneView& view, s3d::ObjectContainer3D& root) = 0;
};

/// Prepares a stadium model: smooths its pictures, tiles the "repeat-" ones, moves its root groups
/// into the layers their names select and shows "node-bb" picture meshes as upright billboards.
class SceneAdapter : public ISceneAdapter {
public:
    static constexpr const char* NODE_ENVIRONMENT = "node-environment";
    static constexpr const char* NODE_TERRAIN = "node-terrain";
    static constexpr const char* NODE_GROUND = "node-ground";
    static constexpr const char* NODE_FURNITURE = "node-furniture";
    static constexpr const char* NODE_SCENERY = "node-scenery";
    /// The sky dome with its far ground, and the skyline rings.
    static constexpr const char* NODE_SKY = "node-environment-sky";
    static constexpr const char* NODE_BILLBOARD = "node-bb";
    static constexpr const char* REPEAT = "repeat-";

    void arrangeMaterialLibrary(const s3d::MaterialLibrary& materials) override;
    void distributeToLayers(SceneView& view, s3d::ObjectContainer3D& root) override;
    /// The pictures of the billboards made so far, by the model's bitmap they copy.
    using Pictures = std::unordered_map<const platform::BitmapData*, std::shared_ptr<platform::BitmapData>>;
    /// The billboard of a picture mesh, or none for a mesh without faces or bitmap.
    static std::shared_ptr<s3d::Billboard> billboardOf(const s3d::Mesh& mesh, Pictures& pictures);

private:
    void addGroup(s3d::ObjectContainer3D& layer, s3d::ObjectContainer3D& group, Pictures& pictures);
    void dropMipmaps(s3d::ObjectContainer3D& group);
};

} // namespace brellum::resolution
