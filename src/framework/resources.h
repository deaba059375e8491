#pragma once
// The load contract shared by loaders, protocols and adapters. Every load reports exactly once,
// with onLoaded or onFailed, either inside the call that started it or on a later turn; progress
// may come before that, never after. A failure is reported, never thrown.

#include "framework/uri.h"

#include <any>
#include <cstdint>
#include <string>

namespace brellum::framework {

/// What a load produced; the resource's C++ type follows from it (see adapters.h).
namespace ResourceType {
inline constexpr std::uint32_t RESOURCE_BINARY = 1;
inline constexpr std::uint32_t RESOURCE_BITMAP = 2;
inline constexpr std::uint32_t RESOURCE_DX = 3;
inline constexpr std::uint32_t RESOURCE_ARTLIB = 4;
inline constexpr std::uint32_t RESOURCE_ANB = 5;
inline constexpr std::uint32_t RESOURCE_XML = 6;
inline constexpr std::uint32_t RESOURCE_ZIP = 7;
inline constexpr std::uint32_t RESOURCE_TXT = 8;
inline constexpr std::uint32_t RESOURCE_AARTLIB = 9;
inline constexpr std::uint32_t RESOURCE_MP3 = 16;
inline constexpr std::uint32_t RESOURCE_NONE = 255;
std::string getName(std::uint32_t type);
} // namespace ResourceType

namespace ResourceErrorCode {
inline constexpr std::uint32_t RESOURCE_NOT_FOUND = 1;
inline constexpr std::uint32_t SUB_RESOURCE_NOT_FOUND = 2;
inline constexpr std::uint32_t DX_MALFORMED_SCRIPT = 16;
inline constexpr std::uint32_t DX_MALFORMED_BINARY = 17;
inline constexpr std::uint32_t DX_SECURITY_ERROR = 18;
inline constexpr std::uint32_t DX_NO_SCRIPT_INSIDE = 19;
inline constexpr std::uint32_t ANB_MALFORMED_LIBRARY = 32;
inline constexpr std::uint32_t ANB_MALFORMED_BINARY = 33;
inline constexpr std::uint32_t XML_MALFORMED_FILE = 48;
inline constexpr std::uint32_t ZIP_FILE_NOT_FOUND_IN_ARCHIVE = 64;
inline constexpr std::uint32_t ZIP_NOT_FOUND = 65;
inline constexpr std::uint32_t MALFORMED_MAP_FILE = 80;
inline constexpr std::uint32_t MALFORMED_ELE_FILE = 81;
inline constexpr std::uint32_t FILE_NOT_FOUND_IN_PAK = 96;
inline constexpr std::uint32_t PAK_NOT_FOUND = 97;
inline constexpr std::uint32_t INCOMPATIBLE_ADAPTER = 98;
inline constexpr std::uint32_t UNKNOWN_ERROR = 255;
} // namespace ResourceErrorCode

namespace HalvornConstants {
inline constexpr int LOADERS_POOL_INITIAL_SIZE = 5, LOADERS_POOL_GROW_SIZE = 5, LOADERS_POOL_WARN_LIMIT = 50;
inline constexpr int URLLOADERS_POOL_INITIAL_SIZE = 3, URLLOADERS_POOL_GROW_SIZE = 2,
                     URLLOADERS_POOL_WARN_LIMIT = 10;
inline constexpr int TEXTURES_CACHE_SIZE = 25, XML_CACHE_SIZE = 10, MOBILES_CACHE_SIZE = 10;
inline constexpr std::uint32_t MAX_PARALLEL_LOADINGS = 6;
} // namespace HalvornConstants

/// A loaded resource: a shared_ptr of the type that its ResourceType names.
using Resource = std::any;

/// What a loader keeps in a cache. The address's normalised text goes with it, so that two
/// addresses whose sums collide never get each other's resource.
struct CacheableResource {
    std::uint32_t resourceType = ResourceType::RESOURCE_NONE;
    Resource resource;
    std::string normalizedUri;
};

class IResourceObserver {
public:
    virtual ~IResourceObserver() = default;
    virtual void onLoaded(const UriPtr& uri, std::uint32_t resourceType, const Resource& resource) = 0;
    virtual void onFailed(const UriPtr& uri, const std::string& errorMsg, std::uint32_t errorCode) = 0;
    virtual void onProgress(const UriPtr& uri, std::uint64_t bytesLoaded, std::uint64_t bytesTotal) = 0;
};

} // namespace brellum::framework
