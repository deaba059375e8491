/*
 * Builds the texts of the std::invalid_argument that UnionProtocol throws: a class name when
 * encoding, a type number when decoding.
 */
#include "protocol/envelopes.h"

namespace brellum::protocol {

std::string invalidClassText(std::string_view qualifiedClassName) {
    return "Invalid message class for client encoding: " + std::string(qualifiedClassName);
}

std::string invalidTypeText(std::int32_t type) {
    return "Invalid message type for client decoding: " + std::to_string(type);
}

} // namespace brellum::protocol
