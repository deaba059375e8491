#pragma once
// Where the lobby's handler writes the server's rules (type 1300). Each message goes at once into the
// run's rule book when there is one, so that a later message that lists only some stadiums leaves the
// others as the earlier one set them; the latest message is also kept as it came, for the rule books
// that screens make of their own.

#include "client/club/rules.h"
#include "protocol/envelopes.h"

#include <memory>
#include <optional>

namespace brellum::client::network {

class RulesConstantsReceiver {
public:
    RulesConstantsReceiver() = default;
    explicit RulesConstantsReceiver(std::shared_ptr<club::RulesConstants> book)
        : _book(std::move(book)) {}
    virtual ~RulesConstantsReceiver() = default;

    virtual void applyRulesConstants(const protocol::RulesConstantsMessage& rules) {
        latest = rules;
        if (_book) _book->apply(rules);
    }

    std::optional<protocol::RulesConstantsMessage> latest;

private:
    std::shared_ptr<club::RulesConstants> _book;
};

} // namespace brellum::client::network
