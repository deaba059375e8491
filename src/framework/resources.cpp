#include "framework/resources.h"

namespace brellum::framework::ResourceType {

std::string getName(std::uint32_t type) {
    switch (type) {
    case RESOURCE_BINARY:
        return "binary";
    case RESOURCE_BITMAP:
        return "bitmap";
    case RESOURCE_DX:
        return "dx";
    case RESOURCE_ARTLIB:
        return "artlib";
    case RESOURCE_ANB:
        return "anb";
    case RESOURCE_XML:
        return "xml";
    case RESOURCE_MP3:
        return "mp3";
    case RESOURCE_NONE:
        return "none";
    default:
        return "unknown";
    }
}

} // namespace brellum::framework::ResourceType
