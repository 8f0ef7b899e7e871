// The frame questions (_NET_REQUEST_FRAME_EXTENTS) that the programs on a display ask its window
// manager, seen at the X server. A question is a client message sent to the root window for the
// window manager, which listens to the root's substructure; the server hands it to every client
// listening there, so a watcher that listens too sees each question a program asks, whether or
// not the window manager answers it. What a start shows of its waiting is told by its cause: a
// start that asks nothing waits for no answer, however slow the machine.
#pragma once

#include <QString>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

class FrameQuestions
{
public:
    explicit FrameQuestions(const QString &display)
        : m_connection(xcb_connect(display.toLatin1().constData(), nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        const char name[] = "_NET_REQUEST_FRAME_EXTENTS";
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        m_question = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(atom);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t listening =
            xcb_change_window_attributes_checked(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_generic_error_t *error = xcb_request_check(m_connection, listening);
        m_listening = !error && m_question != XCB_ATOM_NONE;
        std::free(error);
    }

    ~FrameQuestions() { xcb_disconnect(m_connection); }
    FrameQuestions(const FrameQuestions &) = delete;
    FrameQuestions &operator=(const FrameQuestions &) = delete;

    bool listening() const { return m_listening; }

    // The questions asked since the watcher began, counted up to everything the server has
    // handled by now: a round trip makes it send every event it had queued for the watcher first.
    int asked()
    {
        if (!m_listening)
            return -1;
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE
                && reinterpret_cast<const xcb_client_message_event_t *>(event)->type == m_question)
                ++m_asked;
            std::free(event);
        }
        return m_asked;
    }

private:
    xcb_connection_t *m_connection;
    xcb_atom_t m_question = XCB_ATOM_NONE;
    bool m_listening = false;
    int m_asked = 0;
};
