#pragma once
// What a player meets, read from outside the client: a second X client that sends the pointer and
// the keys through the test extension, hears every change of the client's window through the damage
// extension, and asks the client's loop for a window-manager ping to learn how long it stalls.
//
// A thread of the probe waits on the display's connection and stamps each event as it arrives, so
// that a stamp is the time the display told of the change, not the time the caller's loop came
// round to read it. (The damage event's own timestamp, the display's millisecond clock at the draw,
// agrees with these stamps within a millisecond, but counts whole milliseconds only.)

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace brellum::bench {

using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

/// One rectangle of a change of the window as the display saw it: when, and where.
struct Damage {
    Clock::time_point at;
    int x = 0, y = 0, width = 0, height = 0;
};

/// The client's answer to a ping, and when it came.
struct Pong {
    std::uint32_t serial = 0;
    Clock::time_point at;
};

class XProbe {
public:
    explicit XProbe(const std::string& display) {
        _c = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(_c)) throw std::runtime_error("cannot reach display " + display);
        _root = xcb_setup_roots_iterator(xcb_get_setup(_c)).data->root;
        const auto* damage = xcb_get_extension_data(_c, &xcb_damage_id);
        if (!damage || !damage->present) throw std::runtime_error("the display has no damage extension");
        _damageEvent = damage->first_event;
        free(xcb_damage_query_version_reply(_c, xcb_damage_query_version(_c, 1, 1), nullptr));
        // Ping answers are sent to the root window, for those that listen to its structure.
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(_c, _root, XCB_CW_EVENT_MASK, &mask);
        _protocols = atom("WM_PROTOCOLS");
        _ping = atom("_NET_WM_PING");
        _pid = atom("_NET_WM_PID");
        _stop = atom("BRELLUM_PROBE_STOP");
        // A window of the probe's own, never shown, that the probe sends itself the stop through.
        _own = xcb_generate_id(_c);
        xcb_create_window(_c, 0, _own, _root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(_c);
        _reader = std::thread([this] { read(); });
    }
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;
    ~XProbe() {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = _own;
        e.type = _stop;
        xcb_send_event(_c, 0, _own, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        xcb_flush(_c);
        _reader.join();
        xcb_disconnect(_c);
    }

    /// The mapped top-level window of process `pid`, once there is one.
    std::optional<xcb_window_t> windowOf(int pid) {
        auto* tree = xcb_query_tree_reply(_c, xcb_query_tree(_c, _root), nullptr);
        if (!tree) return std::nullopt;
        std::optional<xcb_window_t> found;
        const auto* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            auto* attrs =
                xcb_get_window_attributes_reply(_c, xcb_get_window_attributes(_c, children[i]), nullptr);
            const bool viewable =
                attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE && !attrs->override_redirect;
            free(attrs);
            if (!viewable) continue;
            auto* prop = xcb_get_property_reply(
                _c, xcb_get_property(_c, 0, children[i], _pid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            if (prop && xcb_get_property_value_length(prop) == 4 &&
                *static_cast<std::uint32_t*>(xcb_get_property_value(prop)) == static_cast<std::uint32_t>(pid))
                found = children[i];
            free(prop);
        }
        free(tree);
        return found;
    }

    /// Watches `window`: every change after this is recorded, and the pointer and keys go to it.
    void watch(xcb_window_t window) {
        _window = window;
        _damage = xcb_generate_id(_c);
        // Each rectangle as it is drawn: a report of what is damaged so far gives the box round all
        // of it, and two small changes in opposite corners (a clock and a button) look like a full
        // frame.
        xcb_damage_create(_c, _damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(_c);
    }

    /// Moves and sizes the window (there is no window manager to ask).
    void place(int width, int height) {
        const std::uint32_t values[] = {0, 0, static_cast<std::uint32_t>(width),
                                        static_cast<std::uint32_t>(height)};
        xcb_configure_window(_c, _window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        xcb_flush(_c);
    }

    /// Moves the pointer to a point of the window, which `place` put at the screen's origin.
    void moveTo(int x, int y) {
        xcb_test_fake_input(_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, _root, static_cast<std::int16_t>(x),
                            static_cast<std::int16_t>(y), 0);
        xcb_flush(_c);
    }
    void click() {
        xcb_test_fake_input(_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(_c);
    }
    /// Presses and releases the key that types `keysym` (a Latin-1 letter or an X key symbol).
    void key(std::uint32_t keysym) {
        const auto code = keycodeOf(keysym);
        xcb_test_fake_input(_c, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(_c, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(_c);
    }

    /// Asks the client's loop to answer a ping; the answer comes back through `poll`.
    void ping(std::uint32_t serial) {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = _window;
        e.type = _protocols;
        e.data.data32[0] = _ping;
        e.data.data32[1] = serial;
        e.data.data32[2] = _window;
        xcb_send_event(_c, 0, _window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        xcb_flush(_c);
    }

    /// Hands over what the display has told since the last call: changes go to `damages`, ping
    /// answers to `pongs`, each stamped as it came.
    void poll(std::vector<Damage>& damages, std::vector<Pong>& pongs) {
        const std::lock_guard lock(_mutex);
        damages.insert(damages.end(), _damages.begin(), _damages.end());
        pongs.insert(pongs.end(), _pongs.begin(), _pongs.end());
        _damages.clear();
        _pongs.clear();
    }

    /// Waits until the display has told something not yet handed over, at most until `until`.
    void waitUntil(Clock::time_point until) {
        std::unique_lock lock(_mutex);
        _told.wait_until(lock, until, [&] { return !_damages.empty() || !_pongs.empty() || _closed; });
    }

    /// The colour of one pixel of the window, 0xRRGGBB.
    std::uint32_t pixel(int x, int y) {
        auto* image = xcb_get_image_reply(_c,
                                          xcb_get_image(_c, XCB_IMAGE_FORMAT_Z_PIXMAP, _window,
                                                        static_cast<std::int16_t>(x),
                                                        static_cast<std::int16_t>(y), 1, 1, ~0u),
                                          nullptr);
        if (!image) return 0;
        std::uint32_t value = 0;
        if (xcb_get_image_data_length(image) >= 4)
            value = *reinterpret_cast<std::uint32_t*>(xcb_get_image_data(image));
        free(image);
        return value & 0xFFFFFF;
    }

private:
    /// The reader's loop: every event as the display sends it, until the stop or a lost connection.
    void read() {
        while (auto* event = xcb_wait_for_event(_c)) {
            const auto at = Clock::now();
            const auto type = event->response_type & 0x7F;
            bool stop = false;
            {
                const std::lock_guard lock(_mutex);
                if (type == _damageEvent + XCB_DAMAGE_NOTIFY) {
                    const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                    _damages.push_back({at, d->area.x, d->area.y, d->area.width, d->area.height});
                } else if (type == XCB_CLIENT_MESSAGE) {
                    const auto* m = reinterpret_cast<xcb_client_message_event_t*>(event);
                    if (m->type == _protocols && m->data.data32[0] == _ping)
                        _pongs.push_back({m->data.data32[1], at});
                    stop = m->window == _own && m->type == _stop;
                }
            }
            free(event);
            _told.notify_all();
            if (stop) return;
        }
        const std::lock_guard lock(_mutex);
        _closed = true;
        _told.notify_all();
    }

    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            _c, xcb_intern_atom(_c, 0, static_cast<std::uint16_t>(std::string(name).size()), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : XCB_NONE;
        free(reply);
        return a;
    }
    xcb_keycode_t keycodeOf(std::uint32_t keysym) {
        const auto* setup = xcb_get_setup(_c);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* map = xcb_get_keyboard_mapping_reply(
            _c, xcb_get_keyboard_mapping(_c, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr);
        if (!map) throw std::runtime_error("no keyboard mapping");
        const auto* syms = xcb_get_keyboard_mapping_keysyms(map);
        xcb_keycode_t found = 0;
        for (int i = 0; i < count && !found; ++i)
            if (syms[i * map->keysyms_per_keycode] == keysym)
                found = static_cast<xcb_keycode_t>(setup->min_keycode + i);
        free(map);
        if (!found) throw std::runtime_error("no key types " + std::to_string(keysym));
        return found;
    }

    xcb_connection_t* _c = nullptr;
    xcb_window_t _root = 0, _window = 0;
    xcb_damage_damage_t _damage = 0;
    std::uint8_t _damageEvent = 0;
    xcb_atom_t _protocols = 0, _ping = 0, _pid = 0, _stop = 0;
    xcb_window_t _own = 0;
    std::mutex _mutex;
    std::condition_variable _told;
    std::vector<Damage> _damages;
    std::vector<Pong> _pongs;
    bool _closed = false;
    std::thread _reader; // last: it starts once everything it uses is there
};

} // namespace brellum::bench
