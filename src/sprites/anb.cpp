#include "sprites/anb.h"

#include "platform/load_read.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>

namespace brellum::sprites {

namespace {
std::uint32_t readU32(std::string_view b, std::size_t at) {
    if (at + 4 > b.size()) throw AnbError("truncated sprite header");
    auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}
std::uint32_t readU16(std::string_view b, std::size_t at) {
    if (at + 2 > b.size()) throw AnbError("truncated sprite header");
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8) |
           static_cast<unsigned char>(b[at + 1]);
}
} // namespace

std::shared_ptr<Anb> Anb::parse(std::string_view bytes) {
    if (bytes.size() < 10 || bytes[0] != 'L') throw AnbError("not an animation library (wrong marker)");
    auto out = std::make_shared<Anb>();
    out->frameRate = readU32(bytes, 2);
    const std::uint32_t count = readU32(bytes, 6);
    std::size_t pos = 10;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t n = readU16(bytes, pos);
        if (pos + 2 + n > bytes.size()) throw AnbError("truncated class name in sprite header");
        out->_definitions.emplace_back(bytes.substr(pos + 2, n));
        pos += 2 + n;
    }
    out->_library = platform::ArtLibrary::load(bytes.substr(pos));
    out->_sorted = out->_definitions;
    std::sort(out->_sorted.begin(), out->_sorted.end());
    return out;
}

bool Anb::hasDefinition(std::string_view name) const {
    return std::binary_search(_sorted.begin(), _sorted.end(), name);
}

std::shared_ptr<platform::DisplayObject> Anb::create(std::string_view name) const {
    return _library->create(name);
}

class AnbLoad {
public:
    platform::Load load;
};

namespace {
/// The last library read from each bone or skin file, held for the process. Every screen with
/// figures (the lobby's preloading, the match, the character editor) starts the engine afresh on
/// the same files; holding what they read lets the next start share it instead of parsing a few
/// megabytes again. One a file, so the set stays as large as the folder of sprites.
void holdRead(const std::string& address, const std::shared_ptr<Anb>& anb) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const platform::ArtLibrary>> held;
    std::lock_guard lock(mutex);
    held[address] = anb->library();
}
} // namespace

std::shared_ptr<AnbLoad> loadAnb(const std::string& address, AnbDone done) {
    auto handle = std::make_shared<AnbLoad>();
    // Parsed on the loader's thread: a skeleton's library takes up to a few hundred milliseconds.
    const auto parse = [](std::string_view bytes) { return std::any(Anb::parse(bytes)); };
    handle->load = platform::loadAndRead(
        address, parse, [address, done = std::move(done)](platform::LoadResult r, platform::Read read) {
            if (!r.ok) return done(nullptr, r.error);
            std::shared_ptr<Anb> anb;
            std::string error;
            try {
                anb = read.take<std::shared_ptr<Anb>>();
                holdRead(address, anb);
            } catch (const std::exception& e) {
                error = e.what();
            }
            done(anb, error);
        });
    return handle;
}

} // namespace brellum::sprites
