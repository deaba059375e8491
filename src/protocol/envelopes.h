#pragma once
// The three envelopes (game BrellumMessage, services NexplayMessage, chat ChatMessage) and the helpers
// that put a record into the field of its type and take it out again. In every envelope the field that
// carries a sub-message has the number of its type.

#include "protocol/chat/chat.h"
#include "protocol/envelope.h"
#include "protocol/schema.h"
#include "protocol/services.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brellum::protocol {

template <class E>
concept Envelope = requires {
    EnvelopeSchema<E>::TYPE_MEMBER;
};

template <class T, class E>
concept SubMessageOf = Envelope<E> && requires {
    EnvelopeSlot<E, T>::TYPE;
};

/// A new envelope whose type is T's and whose only sub-message is the record.
template <Envelope E, class T>
requires SubMessageOf<T, E> E wrap(T record) {
    E envelope{};
    envelope.*EnvelopeSchema<E>::TYPE_MEMBER = EnvelopeSlot<E, T>::TYPE;
    envelope.*EnvelopeSlot<E, T>::MEMBER = std::move(record);
    return envelope;
}

/// The sub-message of T's field, whatever the envelope's type says; null when that field is absent.
template <class T, Envelope E>
requires SubMessageOf<T, E>
const T* subMessage(const E& envelope) {
    const auto& field = envelope.*EnvelopeSlot<E, T>::MEMBER;
    return field ? &*field : nullptr;
}

/// Calls visit(record) with the sub-message that the envelope's type names, when that field is present.
/// Returns false for a type outside the table or an absent field; other present fields are ignored.
template <Envelope E, class Visit> bool visitSubMessage(const E& envelope, Visit&& visit) {
    const auto type = envelope.*EnvelopeSchema<E>::TYPE_MEMBER;
    return [&]<class... T>(TypeList<T...>) {
        return ((EnvelopeSlot<E, T>::TYPE == type && subMessage<T>(envelope)
                     ? (visit(*subMessage<T>(envelope)), true)
                     : false) ||
                ...);
    }(typename EnvelopeSchema<E>::Records{});
}

/// The direction of a type number of the envelope's table, or nothing outside it.
template <Envelope E> std::optional<Direction> directionOf(typename EnvelopeSchema<E>::Type type) {
    std::optional<Direction> result;
    [&]<class... T>(TypeList<T...>) {
        (void)((EnvelopeSlot<E, T>::TYPE == type ? (result = EnvelopeSlot<E, T>::DIRECTION, true) : false) ||
               ...);
    }(typename EnvelopeSchema<E>::Records{});
    return result;
}

/// What the client may send: client-to-server types and the two-way wrapper.
constexpr bool clientSends(Direction d) {
    return d == Direction::CLIENT_TO_SERVER || d == Direction::BOTH_WAYS;
}
/// What the client may receive: server-to-client types and the two-way wrapper.
constexpr bool clientReceives(Direction d) {
    return d == Direction::SERVER_TO_CLIENT || d == Direction::BOTH_WAYS;
}

std::string invalidClassText(std::string_view qualifiedClassName);
std::string invalidTypeText(std::int32_t type);

/// The client's codec of one envelope: it wraps only what a client sends, and unwraps only what a
/// client receives. Both refuse anything else with std::invalid_argument (a programming error).
template <Envelope E> struct UnionProtocol {
    template <class T> static E encode(T record) {
        if constexpr (SubMessageOf<T, E>) {
            if (clientSends(EnvelopeSlot<E, T>::DIRECTION)) return wrap<E>(std::move(record));
        }
        if constexpr (Record<T>)
            throw std::invalid_argument(invalidClassText(Schema<T>::QUALIFIED_NAME));
        else
            throw std::invalid_argument(invalidClassText("unknown"));
    }

    /// Throws for a type that the client never receives; otherwise calls visit with the sub-message of
    /// the type when present and returns whether it was.
    template <class Visit> static bool decode(const E& envelope, Visit&& visit) {
        const auto type = envelope.*EnvelopeSchema<E>::TYPE_MEMBER;
        auto direction = directionOf<E>(type);
        if (!direction || !clientReceives(*direction))
            throw std::invalid_argument(invalidTypeText(static_cast<std::int32_t>(type)));
        return visitSubMessage(envelope, std::forward<Visit>(visit));
    }
};

} // namespace brellum::protocol
