// Any bytes as the client's settings and stadium settings: each read gives its records or throws
// std::runtime_error, which start-up shows with the file's name; nothing else may escape.

#include "client/config/brellum_config.h"
#include "client/config/stadiums_config.h"

#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brellum::client::config;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        BrellumConfig config(text, "/root");
        (void)config.spindrelIndexPath();
    } catch (const std::runtime_error&) {
    }
    try {
        StadiumsConfig stadiums(text, "/root");
        for (int id : stadiums.stadiums())
            (void)stadiums.getStadiumData(id);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
