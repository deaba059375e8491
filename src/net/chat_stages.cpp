// The chat envelope's reading and wrapping stages.
#include "net/envelope_stages.h"

namespace brellum::net {

template class ProtobufMessageDecoder<protocol::chat::ChatMessage>;
template class EnvelopeWrapper<protocol::chat::ChatMessage>;
template std::optional<protocol::chat::ChatMessage> wrapPart<protocol::chat::ChatMessage, 0>(const Message&,
                                                                                             Sender);

} // namespace brellum::net
