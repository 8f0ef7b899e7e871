// What the X server holds of a window and of the screen, in the screen's own pixels, whatever
// scale the program runs at: the frame the window manager put around a window, the usable part of
// the screen (_NET_WORKAREA) and the window's state (_NET_WM_STATE). A person sees these pixels;
// the program's own figures are rounded to its scale.
#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

class ScreenPixels
{
public:
    // The display of DISPLAY, or the one named.
    explicit ScreenPixels(const QString &display = QString())
        : m_c(xcb_connect(display.isEmpty() ? nullptr : display.toLatin1().constData(), nullptr))
    {
        if (!xcb_connection_has_error(m_c))
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~ScreenPixels() { xcb_disconnect(m_c); }
    ScreenPixels(const ScreenPixels &) = delete;
    ScreenPixels &operator=(const ScreenPixels &) = delete;

    bool ready() const { return m_root != XCB_WINDOW_NONE; }

    xcb_atom_t atom(const char *name) const
    {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }

    // The whole screen.
    QRect screen() const
    {
        const xcb_screen_t *s = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        return QRect(0, 0, s->width_in_pixels, s->height_in_pixels);
    }

    // The part of the screen the window manager leaves to windows (its panels left out).
    QRect usableArea() const
    {
        const std::vector<uint32_t> v = cardinals(m_root, atom("_NET_WORKAREA"), 4);
        if (v.size() < 4)
            return screen();
        return QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3])) & screen();
    }

    // The client area of a window, where the X server has it on the screen.
    QRect client(xcb_window_t window) const
    {
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr);
        xcb_translate_coordinates_reply_t *t =
            xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, window, m_root, 0, 0), nullptr);
        QRect r;
        if (g && t)
            r = QRect(t->dst_x, t->dst_y, g->width, g->height);
        std::free(g);
        std::free(t);
        return r;
    }

    // The frame the window manager tells it put around the window (left, top, right, bottom).
    std::optional<QMargins> frameExtents(xcb_window_t window) const
    {
        const std::vector<uint32_t> v = cardinals(window, atom("_NET_FRAME_EXTENTS"), 4);
        if (v.size() < 4)
            return std::nullopt;
        return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }

    // The window with its frame; the client area alone while the window manager tells no frame.
    QRect frame(xcb_window_t window) const { return client(window).marginsAdded(frameExtents(window).value_or(QMargins())); }

    bool hasState(xcb_window_t window, const char *state) const
    {
        const xcb_atom_t wanted = atom(state);
        for (uint32_t a : values(window, atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 64))
            if (a == wanted)
                return true;
        return false;
    }

    // Asks the window manager to add states to the window, as a taskbar or a pager asks it (the
    // window manager's title bar button and keys take the same way through its rules).
    void addStates(xcb_window_t window, const char *first, const char *second = nullptr)
    {
        xcb_client_message_event_t ask;
        std::memset(&ask, 0, sizeof ask);
        ask.response_type = XCB_CLIENT_MESSAGE;
        ask.format = 32;
        ask.window = window;
        ask.type = atom("_NET_WM_STATE");
        ask.data.data32[0] = 1; // add
        ask.data.data32[1] = atom(first);
        ask.data.data32[2] = second ? atom(second) : 0;
        ask.data.data32[3] = 2; // from a pager, a person's request
        xcb_send_event(m_c, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&ask));
        xcb_flush(m_c);
    }

private:
    std::vector<uint32_t> values(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint32_t most) const
    {
        xcb_get_property_reply_t *r =
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, property, type, 0, most), nullptr);
        std::vector<uint32_t> out;
        if (r && r->format == 32) {
            const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));
            out.assign(v, v + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
        return out;
    }
    std::vector<uint32_t> cardinals(xcb_window_t window, xcb_atom_t property, uint32_t most) const
    {
        return values(window, property, XCB_ATOM_CARDINAL, most);
    }

    xcb_connection_t *m_c;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};
