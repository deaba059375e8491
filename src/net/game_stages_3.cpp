// Part 3 of the wrapping of the game envelope's records.
#include "net/envelope_stages.h"

namespace brellum::net {

template std::optional<protocol::BrellumMessage> wrapPart<protocol::BrellumMessage, 2>(const Message&,
                                                                                       Sender);

} // namespace brellum::net
