#pragma once
// The boundary to the model importer's module: the importer library is mapped only while a model
// is read (behind a stadium's loading), and the file comes back as plain data that the scene
// builds its own objects from.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brellum::platform::modelimport {

struct Material {
    std::string name;
    /// The diffuse texture's file as the document names it; empty for a plain colour.
    std::string texture;
    std::array<float, 4> colour{0.5f, 0.5f, 0.5f, 1};
};

struct Mesh {
    std::string name;
    /// x, y, z, u, v of each vertex (u and v 0 without texture coordinates).
    std::vector<float> vertices;
    /// Three a face; faces of another size are left out.
    std::vector<std::uint32_t> indices;
    unsigned material = 0;
};

struct Node {
    std::string name;
    /// Column-major, as the scene's matrices.
    std::array<double, 16> transform{};
    std::vector<unsigned> meshes;
    std::vector<Node> children;
};

struct Model {
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
    Node root;
};

struct Api {
    /// Reads a Collada document with the names it gives and no change of axis; false with `error`.
    bool (*read)(const std::string& path, Model& model, std::string& error);
};

constexpr int API_VERSION = 1;
/// The symbol the module exports: `const void* brellum_model_import(int version)`.
constexpr const char* ENTRY = "brellum_model_import";

} // namespace brellum::platform::modelimport
