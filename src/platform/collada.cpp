#include "platform/collada.h"

#include "platform/render.h"

#include <algorithm>
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace brellum::platform::scene3d {

namespace {

Mat4 toMat4(const aiMatrix4x4& a) {
    Mat4 r;
    const ai_real* rows[4] = {&a.a1, &a.b1, &a.c1, &a.d1};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r.m[col * 4 + row] = double(rows[row][col]);
    return r;
}

std::shared_ptr<Mesh> meshOf(const aiMesh& source, const std::string& name,
                             const MaterialLibrary& materials) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->vertices.reserve(source.mNumVertices);
    for (unsigned i = 0; i < source.mNumVertices; ++i) {
        const auto& p = source.mVertices[i];
        const bool uv = source.HasTextureCoords(0);
        mesh->vertices.push_back({float(p.x), float(p.y), float(p.z),
                                  uv ? float(source.mTextureCoords[0][i].x) : 0,
                                  uv ? float(source.mTextureCoords[0][i].y) : 0});
    }
    for (unsigned f = 0; f < source.mNumFaces; ++f) {
        const auto& face = source.mFaces[f];
        if (face.mNumIndices != 3) continue;
        mesh->indices.insert(mesh->indices.end(), face.mIndices, face.mIndices + 3);
    }
    if (source.mMaterialIndex < materials.size()) mesh->material = materials[source.mMaterialIndex];
    mesh->geometryChanged();
    return mesh;
}

std::shared_ptr<Object3D> nodeOf(const aiScene& scene, const aiNode& node, const MaterialLibrary& materials) {
    const std::string name = node.mName.C_Str();
    // A node of one mesh and nothing else is that mesh, under the node's name.
    if (node.mNumChildren == 0 && node.mNumMeshes == 1) {
        auto mesh = meshOf(*scene.mMeshes[node.mMeshes[0]], name, materials);
        mesh->transform = toMat4(node.mTransformation);
        return mesh;
    }
    auto group = std::make_shared<ObjectContainer3D>();
    group->name = name;
    group->transform = toMat4(node.mTransformation);
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        const aiMesh& m = *scene.mMeshes[node.mMeshes[i]];
        group->addChild(meshOf(m, m.mName.length ? m.mName.C_Str() : name, materials));
    }
    for (unsigned i = 0; i < node.mNumChildren; ++i)
        group->addChild(nodeOf(scene, *node.mChildren[i], materials));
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
    Assimp::Importer importer;
    importer.SetPropertyBool(AI_CONFIG_IMPORT_COLLADA_USE_COLLADA_NAMES, true);
    importer.SetPropertyBool(AI_CONFIG_IMPORT_COLLADA_IGNORE_UP_DIRECTION, true);
    const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate);
    if (!scene || !scene->mRootNode)
        throw std::runtime_error("Cannot read the model " + path + ": " + importer.GetErrorString());
    const auto folder = std::filesystem::path(path).parent_path();
    LoadedModel model;
    std::map<std::string, std::shared_ptr<BitmapData>> images;
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
        const aiMaterial& source = *scene->mMaterials[i];
        aiString name, file;
        source.Get(AI_MATKEY_NAME, name);
        std::shared_ptr<Material> material;
        if (source.GetTexture(aiTextureType_DIFFUSE, 0, &file) == AI_SUCCESS) {
            const auto texture = (folder / file.C_Str()).lexically_normal().string();
            auto& image = images[texture];
            try {
                if (!image) image = BitmapData::decode(readAll(texture));
            } catch (const std::exception& e) {
                throw std::runtime_error("Cannot read the texture " + texture + " of " + path + ": " +
                                         e.what());
            }
            material = std::make_shared<BitmapMaterial>(image);
        } else {
            aiColor4D colour(0.5f, 0.5f, 0.5f, 1);
            source.Get(AI_MATKEY_COLOR_DIFFUSE, colour);
            auto channel = [](float v) { return std::uint32_t(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            material = std::make_shared<ColorMaterial>(
                (channel(colour.r) << 16) | (channel(colour.g) << 8) | channel(colour.b), colour.a);
        }
        material->name = name.C_Str();
        model.materials.push_back(std::move(material));
    }
    auto root = nodeOf(*scene, *scene->mRootNode, model.materials);
    model.root = std::dynamic_pointer_cast<ObjectContainer3D>(root);
    if (!model.root) {
        model.root = std::make_shared<ObjectContainer3D>();
        model.root->addChild(root);
    }
    return model;
}

} // namespace brellum::platform::scene3d
