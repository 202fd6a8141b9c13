"""Asks the window manager to restore a maximized window, as its title-bar
button does: a _NET_WM_STATE client message that removes both maximized
states. Usage: unmaximize.py WINDOW-ID"""
import sys

from Xlib import X, display, protocol

d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1], 0))
remove, source_application = 0, 1
states = [d.intern_atom("_NET_WM_STATE_MAXIMIZED_VERT"), d.intern_atom("_NET_WM_STATE_MAXIMIZED_HORZ")]
event = protocol.event.ClientMessage(window=window, client_type=d.intern_atom("_NET_WM_STATE"),
                                     data=(32, [remove, states[0], states[1], source_application, 0]))
d.screen().root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
d.flush()
