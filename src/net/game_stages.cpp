// The game envelope's, of the lobby and match connections reading and wrapping stages.
#include "net/envelope_stages.h"

namespace brellum::net {

template class ProtobufMessageDecoder<protocol::BrellumMessage>;
template class EnvelopeWrapper<protocol::BrellumMessage>;

} // namespace brellum::net
