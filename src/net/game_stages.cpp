// The game envelope's reading and wrapping stages, of the lobby and match connections, with the first
// part of its records' wrapping.
#include "net/envelope_stages.h"

namespace brellum::net {

template class ProtobufMessageDecoder<protocol::BrellumMessage>;
template class EnvelopeWrapper<protocol::BrellumMessage>;
template std::optional<protocol::BrellumMessage> wrapPart<protocol::BrellumMessage, 0>(const Message&,
                                                                                       Sender);

} // namespace brellum::net
