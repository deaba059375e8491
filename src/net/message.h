#pragma once
// What a pipeline data event carries: bytes (std::string) near the connection, a record further up.
// Holding a protocol record makes the message able to write itself, for the encoder stage.

#include "protocol/codec.h"

#include <any>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace brellum::net {

/// Raw bytes as they come from or go to the socket.
using Bytes = std::string;

class Message {
public:
    Message() = default;

    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, Message>) Message(T value)
        : _value(std::move(value)) {
        using V = std::remove_cvref_t<T>;
        if constexpr (protocol::Record<V>) {
            _name = protocol::Schema<V>::QUALIFIED_NAME;
            _encode = [](const std::any& a) { return protocol::encode(std::any_cast<const V&>(a)); };
        } else if constexpr (std::is_same_v<V, Bytes>) {
            _name = "bytes";
        } else {
            _name = typeid(V).name();
        }
    }

    /// The value when it is a T, else null.
    template <class T> const T* get() const { return std::any_cast<T>(&_value); }
    bool empty() const { return !_value.has_value(); }
    /// A record's class as peers name it ("com.zizivazadadir.brellum.protocol::OrdersMessage").
    std::string_view className() const { return _name; }
    bool isRecord() const { return _encode != nullptr; }
    /// The record's bytes; throws std::logic_error when the message holds no record.
    std::string encode() const;

private:
    std::any _value;
    std::string_view _name = "nothing";
    std::string (*_encode)(const std::any&) = nullptr;
};

} // namespace brellum::net
