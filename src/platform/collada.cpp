/*
 * Turns a model file into a scene tree by way of an importer module loaded at run time. The
 * importer fills a plain description of materials, meshes and nodes; the materials are built
 * first, because each mesh then picks its own by index. The node tree is converted recursively,
 * and the result has a container at its root. Failures to load the importer, the model or a
 * texture surface as exceptions naming the file concerned.
 */
#include "platform/collada.h"

#include "platform/model_import.h"
#include "platform/render.h"
#include "platform/runtime_module.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace brellum::platform::scene3d {

namespace {

/// The importer's module, open while a model is read.
ModuleSlot& importerModule() {
    // Built on the first call and shared by later loads.
    static ModuleSlot slot("libbrellum_model_import.so", modelimport::ENTRY, modelimport::API_VERSION,
                           ModuleSlot::Closing::WITH_THE_LAST_HOLDER);
    return slot;
}

modelimport::Model readModel(const std::string& path) {
    std::string error;
    // The local handle keeps the module held until the read call through its table has returned.
    const auto module = importerModule().acquire(error);
    if (!module) throw std::runtime_error("Cannot read the model " + path + ": the model importer: " + error);
    modelimport::Model model;
    if (!static_cast<const modelimport::Api*>(module->table)->read(path, model, error))
        throw std::runtime_error("Cannot read the model " + path + ": " + error);
    return model;
}

Mat4 toMat4(const std::array<double, 16>& m) {
    Mat4 r;
    r.m = m;
    return r;
}

// Vertices arrive as a flat run of floats, five to a vertex. An incomplete tail is dropped: 12
// floats give two vertices.
std::shared_ptr<Mesh> meshOf(const modelimport::Mesh& source, const std::string& name,
                             const MaterialLibrary& materials) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->vertices.reserve(source.vertices.size() / 5);
    for (std::size_t i = 0; i + 4 < source.vertices.size(); i += 5) {
        const float* v = &source.vertices[i];
        mesh->vertices.push_back({v[0], v[1], v[2], v[3], v[4]});
    }
    mesh->indices = source.indices;
    // An index past the end is tolerated and leaves the mesh with its default material.
    if (source.material < materials.size()) mesh->material = materials[source.material];
    // Must follow the filling of both vertices and indices.
    mesh->geometryChanged();
    return mesh;
}

std::shared_ptr<Object3D> nodeOf(const modelimport::Model& model, const modelimport::Node& node,
                                 const MaterialLibrary& materials) {
    // A node of one mesh and nothing else is that mesh, under the node's name.
    if (node.children.empty() && node.meshes.size() == 1) {
        // An out-of-range mesh index throws here, unlike a bad material index.
        auto mesh = meshOf(model.meshes.at(node.meshes[0]), node.name, materials);
        mesh->transform = toMat4(node.transform);
        return mesh;
    }
    auto group = std::make_shared<ObjectContainer3D>();
    group->name = node.name;
    group->transform = toMat4(node.transform);
    for (unsigned index : node.meshes) {
        const auto& m = model.meshes.at(index);
        // Two nodes using one mesh index get separate copies of its geometry.
        group->addChild(meshOf(m, m.name.empty() ? node.name : m.name, materials));
    }
    for (const auto& child : node.children)
        group->addChild(nodeOf(model, child, materials));
    return group;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

LoadedModel loadCollada(const std::string& path) {
    const auto imported = readModel(path);
    const auto folder = std::filesystem::path(path).parent_path();
    LoadedModel model;
    std::map<std::string, std::shared_ptr<BitmapData>> images;
    for (const auto& source : imported.materials) {
        std::shared_ptr<Material> material;
        if (!source.texture.empty()) {
            const auto texture = (folder / source.texture).lexically_normal().string();
            // The normalised path is the key, so materials naming one file share a single decoded
            // image.
            auto& image = images[texture];
            try {
                if (!image) image = BitmapData::decode(readAll(texture));
            } catch (const std::exception& e) {
                throw std::runtime_error("Cannot read the texture " + texture + " of " + path + ": " +
                                         e.what());
            }
            material = std::make_shared<BitmapMaterial>(image);
        } else {
            const auto& colour = source.colour;
            // Adding 0.5 rounds to nearest: 0.5 becomes 128, and 1.0 stays 255.
            auto channel = [](float v) { return std::uint32_t(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            material = std::make_shared<ColorMaterial>(
                (channel(colour[0]) << 16) | (channel(colour[1]) << 8) | channel(colour[2]), colour[3]);
        }
        material->name = source.name;
        // One entry per source material, in source order, keeps the mesh indices valid.
        model.materials.push_back(std::move(material));
    }
    auto root = nodeOf(imported, imported.root, model.materials);
    // The cast yields null when the root node was collapsed into a bare mesh, which is then
    // wrapped in a container.
    model.root = std::dynamic_pointer_cast<ObjectContainer3D>(root);
    if (!model.root) {
        model.root = std::make_shared<ObjectContainer3D>();
        model.root->addChild(root);
    }
    return model;
}

} // namespace brellum::platform::scene3d
