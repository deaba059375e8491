#pragma once
// Reading a stadium model: a Collada document and the textures it names beside it. The node tree
// is kept as the file has it (names carry meaning: the scene's layers are chosen by them), with
// each node's transform, and no axis or unit conversion.

#include "platform/scene3d.h"

#include <memory>
#include <string>

namespace brellum::platform::scene3d {

struct LoadedModel {
    /// The file's root node; its children are the file's top nodes.
    std::shared_ptr<ObjectContainer3D> root;
    MaterialLibrary materials;
};

/// Reads the file and its textures. Safe on a worker thread: it touches nothing shared. Throws
/// std::runtime_error naming the file that failed.
LoadedModel loadCollada(const std::string& path);

} // namespace brellum::platform::scene3d
