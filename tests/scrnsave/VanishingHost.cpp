// Makes a host's window go away at the worst moment of the program's start, for the end-to-end
// tests: loaded into the program with LD_PRELOAD, with CORVANE_VANISHING_WINDOW naming the
// window (decimal or 0x... hex). Once the program's watcher of that window (the connection that
// selects StructureNotify on it) has its geometry, the window is destroyed from a connection of
// the probe's own, and the watcher's connection makes one more round trip: the DestroyNotify thus
// lies read in that connection's own queue, and nothing more will arrive on its socket.
//
// The X calls themselves are the library's; the probe only adds the destroy and the round trip.
// Without the variable it changes nothing.

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

uint32_t Target() {
    static const uint32_t target = [] {
        const char* value = std::getenv("CORVANE_VANISHING_WINDOW");
        return value ? uint32_t(std::strtoul(value, nullptr, 0)) : 0u;
    }();
    return target;
}

template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

xcb_connection_t* Watcher = nullptr;
bool Done = false;

void DestroyTheWindowNow(xcb_connection_t* watcher) {
    xcb_connection_t* own = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(own)) {
        xcb_destroy_window(own, Target());
        // The reply comes after the server has destroyed the window.
        std::free(xcb_get_input_focus_reply(own, xcb_get_input_focus(own), nullptr));
    }
    xcb_disconnect(own);
    // The server sent the watcher its DestroyNotify before the reply to this request.
    std::free(xcb_get_input_focus_reply(watcher, xcb_get_input_focus(watcher), nullptr));
}

}  // namespace

extern "C" {

xcb_void_cookie_t xcb_change_window_attributes(xcb_connection_t* c, xcb_window_t window,
                                               uint32_t value_mask, const void* value_list) {
    static const auto real =
        Real<xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t, uint32_t, const void*)>(
            "xcb_change_window_attributes");
    if (!Done && Target() != 0 && window == Target() && value_mask == XCB_CW_EVENT_MASK &&
        value_list &&
        (*static_cast<const uint32_t*>(value_list) & XCB_EVENT_MASK_STRUCTURE_NOTIFY) != 0)
        Watcher = c;
    return real(c, window, value_mask, value_list);
}

xcb_get_geometry_reply_t* xcb_get_geometry_reply(xcb_connection_t* c,
                                                 xcb_get_geometry_cookie_t cookie,
                                                 xcb_generic_error_t** e) {
    static const auto real =
        Real<xcb_get_geometry_reply_t* (*)(xcb_connection_t*, xcb_get_geometry_cookie_t,
                                           xcb_generic_error_t**)>("xcb_get_geometry_reply");
    xcb_get_geometry_reply_t* reply = real(c, cookie, e);
    if (!Done && reply && c == Watcher) {
        Done = true;
        DestroyTheWindowNow(c);
    }
    return reply;
}

}  // extern "C"
