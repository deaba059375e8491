// The model importer's module: assimp's side of reading a stadium model, opened at run time.

#include "platform/model_import.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

namespace brellum::platform::modelimport {

namespace {

// Assimp stores rows, the result columns: the x translation a4, at row 0 and column 3, lands in
// m[12].
std::array<double, 16> columnMajor(const aiMatrix4x4& a) {
    std::array<double, 16> m{};
    const ai_real* rows[4] = {&a.a1, &a.b1, &a.c1, &a.d1};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            m[col * 4 + row] = double(rows[row][col]);
    return m;
}

// Five floats a vertex: position, then texture coordinates, which are zero when the mesh has none.
// Vertex 2 thus starts at float 10.
Mesh meshOf(const aiMesh& source) {
    Mesh mesh;
    mesh.name = source.mName.C_Str();
    mesh.vertices.reserve(std::size_t(source.mNumVertices) * 5);
    const bool uv = source.HasTextureCoords(0);
    for (unsigned i = 0; i < source.mNumVertices; ++i) {
        const auto& p = source.mVertices[i];
        mesh.vertices.insert(mesh.vertices.end(), {float(p.x), float(p.y), float(p.z),
                                                   uv ? float(source.mTextureCoords[0][i].x) : 0,
                                                   uv ? float(source.mTextureCoords[0][i].y) : 0});
    }
    for (unsigned f = 0; f < source.mNumFaces; ++f) {
        const auto& face = source.mFaces[f];
        // Triangulating splits polygons but leaves points and lines, with one or two indices.
        // Skipping them keeps the index list in whole triangles.
        if (face.mNumIndices != 3) continue;
        mesh.indices.insert(mesh.indices.end(), face.mIndices, face.mIndices + 3);
    }
    mesh.material = source.mMaterialIndex;
    return mesh;
}

// Copies the subtree recursively. The mesh numbers stay valid because read keeps the scene's mesh
// order.
Node nodeOf(const aiNode& source) {
    Node node;
    node.name = source.mName.C_Str();
    node.transform = columnMajor(source.mTransformation);
    node.meshes.assign(source.mMeshes, source.mMeshes + source.mNumMeshes);
    for (unsigned i = 0; i < source.mNumChildren; ++i)
        node.children.push_back(nodeOf(*source.mChildren[i]));
    return node;
}

Material materialOf(const aiMaterial& source) {
    Material material;
    aiString name, file;
    source.Get(AI_MATKEY_NAME, name);
    material.name = name.C_Str();
    // A diffuse texture wins, its path kept as the model gives it; the colour is read only without
    // one.
    if (source.GetTexture(aiTextureType_DIFFUSE, 0, &file) == AI_SUCCESS) {
        material.texture = file.C_Str();
    } else {
        // Get leaves its argument alone when the property is absent, so a material with neither
        // comes out mid-grey.
        aiColor4D colour(0.5f, 0.5f, 0.5f, 1);
        source.Get(AI_MATKEY_COLOR_DIFFUSE, colour);
        material.colour = {colour.r, colour.g, colour.b, colour.a};
    }
    return material;
}

// Appends to `model`, while mesh and material numbers count from zero, so it must come in empty.
// On failure only `error` is written.
bool read(const std::string& path, Model& model, std::string& error) {
    // Owns the scene and frees it on return, which is why everything is copied into `model`.
    Assimp::Importer importer;
    importer.SetPropertyBool(AI_CONFIG_IMPORT_COLLADA_USE_COLLADA_NAMES, true);
    // The root is not turned to suit the up axis a Collada file declares: its coordinates come
    // through as written.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_COLLADA_IGNORE_UP_DIRECTION, true);
    const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate);
    if (!scene || !scene->mRootNode) {
        error = importer.GetErrorString();
        return false;
    }
    for (unsigned i = 0; i < scene->mNumMaterials; ++i)
        model.materials.push_back(materialOf(*scene->mMaterials[i]));
    for (unsigned i = 0; i < scene->mNumMeshes; ++i)
        model.meshes.push_back(meshOf(*scene->mMeshes[i]));
    model.root = nodeOf(*scene->mRootNode);
    return true;
}

// Has static storage, so the pointer handed out below holds as long as the module stays loaded.
constexpr Api API{read};

} // namespace

} // namespace brellum::platform::modelimport

// C linkage keeps the name unmangled and default visibility exports it, so it can be looked up by
// name at run time. Another version gets null instead of a table whose layout it may misread.
extern "C" __attribute__((visibility("default"))) const void* brellum_model_import(int version) {
    using namespace brellum::platform::modelimport;
    return version == API_VERSION ? &API : nullptr;
}
