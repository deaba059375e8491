/*
 * Gives callers a set of colours through an interface, with one concrete scheme behind it. Getters
 * with a fixed answer are written inline; those that choose by number or row are defined in the
 * source file. ColorScheme keeps no state, so its answers depend on the arguments alone. Colours
 * are 0xRRGGBB numbers except the two link formats, which come as Color3.
 */
#pragma once
// The interface colours that code applies rather than the artwork: elements, links, check boxes,
// ladder rows and the chat. The match field's colours belong to the match's own scheme.

#include "toolkit/utils/geometry.h"

#include <cstdint>

namespace brellum::client::shell {

// Callers such as MessageBoxView::setColorScheme take this type, so another scheme can be passed
// without changing them.
struct IColorScheme {
    virtual ~IColorScheme() = default;
    virtual toolkit::Color3 linkNormalFormatColor() const = 0;
    virtual toolkit::Color3 linkHoverFormatColor() const = 0;
    virtual std::uint32_t checkboxBoxColor() const = 0;
    virtual std::uint32_t checkboxTickColor() const = 0;
    virtual std::uint32_t noElementColor() const = 0;
    virtual std::uint32_t getElementColor(int element) const = 0;
    virtual std::uint32_t classOrderColor() const = 0;
    virtual std::uint32_t getChatChannelColor(int channelType) const = 0;
    virtual std::uint32_t getChatTextColor(int textType) const = 0;
    virtual std::uint32_t getLadderColor(unsigned index, bool own) const = 0;
    virtual std::uint32_t messageBoxLinkColor() const = 0;
    virtual std::uint32_t messageBoxLinkHoverColor() const = 0;
};

class ColorScheme : public IColorScheme {
public:
    static constexpr std::uint32_t ladderOwnColor = 0xACEDEF;

    // getChatTextColor uses the same two colours the other way round: 0xC1EEF4 for a normal link,
    // 0x43CEE0 for a hovered one.
    toolkit::Color3 linkNormalFormatColor() const override { return toolkit::Color3::fromRgbUInt(0x43CEE0); }
    toolkit::Color3 linkHoverFormatColor() const override { return toolkit::Color3::fromRgbUInt(0xC1EEF4); }
    std::uint32_t checkboxBoxColor() const override { return 0xFF4AC3; }
    std::uint32_t checkboxTickColor() const override { return 0xFFFFFF; }
    std::uint32_t noElementColor() const override { return 0xC4AE8D; }
    std::uint32_t getElementColor(int element) const override;
    // Equal to noElementColor but set apart: a change to one leaves the other as it is.
    std::uint32_t classOrderColor() const override { return 0xC4AE8D; }
    std::uint32_t getChatChannelColor(int channelType) const override;
    std::uint32_t getChatTextColor(int textType) const override;
    std::uint32_t getLadderColor(unsigned index, bool own) const override;
    std::uint32_t messageBoxLinkColor() const override { return 0x6A8231; }
    std::uint32_t messageBoxLinkHoverColor() const override { return 0x718A34; }
};

} // namespace brellum::client::shell
