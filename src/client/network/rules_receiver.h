#pragma once
// Where the lobby's handler writes the server's rules (type 1300). The game model's rules constants
// take this place when they exist; until then the latest message is kept as it came.

#include "protocol/envelopes.h"

#include <optional>

namespace brellum::client::network {

class RulesConstantsReceiver {
public:
    virtual ~RulesConstantsReceiver() = default;
    virtual void applyRulesConstants(const protocol::RulesConstantsMessage& rules) { latest = rules; }
    std::optional<protocol::RulesConstantsMessage> latest;
};

} // namespace brellum::client::network
