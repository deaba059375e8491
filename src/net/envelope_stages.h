#pragma once
// The bodies of the envelope stages of stages.h, for the sources that compile them once for each
// envelope (game_stages.cpp, chat_stages.cpp). Nothing else includes it.

#include "net/stages.h"

#include <optional>
#include <stdexcept>

namespace brellum::net {

template <protocol::Envelope E> Message ProtobufMessageDecoder<E>::decode(const Message& message) {
    const Bytes* bytes = message.get<Bytes>();
    if (!bytes) return message;
    return protocol::decode<E>(*bytes);
}

template <protocol::Envelope E> Message EnvelopeWrapper<E>::encode(const Message& message) {
    std::optional<E> envelope;
    [&]<class... T>(protocol::TypeList<T...>) {
        (void)((!envelope && message.get<T>() && sends(protocol::EnvelopeSlot<E, T>::DIRECTION)
                    ? (envelope = protocol::wrap<E>(*message.get<T>()), true)
                    : false) ||
               ...);
    }(typename protocol::EnvelopeSchema<E>::Records{});
    if (!envelope) throw std::invalid_argument(protocol::invalidClassText(message.className()));
    if (_logSending) {
        auto type = (*envelope).*protocol::EnvelopeSchema<E>::TYPE_MEMBER;
        _log(LogLevel::INFO, "Sending " + std::string(protocol::nameOf(type).value_or("?")));
    }
    return std::move(*envelope);
}

} // namespace brellum::net
