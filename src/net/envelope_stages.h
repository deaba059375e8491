#pragma once
// The bodies of the envelope stages of stages.h, for the sources that compile them once for each
// envelope (game_stages*.cpp, chat_stages.cpp). Nothing else includes it.

#include "net/stages.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace brellum::net {

template <protocol::Envelope E> Message ProtobufMessageDecoder<E>::decode(const Message& message) {
    const Bytes* bytes = message.get<Bytes>();
    if (!bytes) return message;
    return protocol::decode<E>(*bytes);
}

/// How many sources share the wrapping of E's records: one source for the game envelope's hundreds
/// of records would keep a change waiting too long.
template <protocol::Envelope E> inline constexpr std::size_t WRAP_PARTS = 1;
template <> inline constexpr std::size_t WRAP_PARTS<protocol::BrellumMessage> = 3;

/// The envelope around the message's record when the record is one of E's list at an index of
/// `Part` modulo WRAP_PARTS<E>, and the sender sends it; each part is compiled by its own source.
template <protocol::Envelope E, std::size_t Part>
std::optional<E> wrapPart(const Message& message, Sender sender) {
    std::optional<E> envelope;
    [&]<class... T>(protocol::TypeList<T...>) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (void)(([&] {
                       if constexpr (I % WRAP_PARTS<E> != Part) {
                           return false;
                       } else {
                           const T* record = message.get<T>();
                           const auto d = protocol::EnvelopeSlot<E, T>::DIRECTION;
                           const bool sends = sender == Sender::CLIENT ? protocol::clientSends(d)
                                                                       : protocol::clientReceives(d);
                           if (!record || !sends) return false;
                           envelope = protocol::wrap<E>(*record);
                           return true;
                       }
                   }()) ||
                   ...);
        }
        (std::index_sequence_for<T...>{});
    }(typename protocol::EnvelopeSchema<E>::Records{});
    return envelope;
}

extern template std::optional<protocol::BrellumMessage> wrapPart<protocol::BrellumMessage, 0>(const Message&,
                                                                                              Sender);
extern template std::optional<protocol::BrellumMessage> wrapPart<protocol::BrellumMessage, 1>(const Message&,
                                                                                              Sender);
extern template std::optional<protocol::BrellumMessage> wrapPart<protocol::BrellumMessage, 2>(const Message&,
                                                                                              Sender);
extern template std::optional<protocol::chat::ChatMessage>
wrapPart<protocol::chat::ChatMessage, 0>(const Message&, Sender);

template <protocol::Envelope E> Message EnvelopeWrapper<E>::encode(const Message& message) {
    std::optional<E> envelope;
    [&]<std::size_t... P>(std::index_sequence<P...>) {
        (void)((envelope = wrapPart<E, P>(message, _sender)) || ...);
    }
    (std::make_index_sequence<WRAP_PARTS<E>>{});
    if (!envelope) throw std::invalid_argument(protocol::invalidClassText(message.className()));
    if (_logSending) {
        auto type = (*envelope).*protocol::EnvelopeSchema<E>::TYPE_MEMBER;
        _log(LogLevel::INFO, "Sending " + std::string(protocol::nameOf(type).value_or("?")));
    }
    return std::move(*envelope);
}

} // namespace brellum::net
