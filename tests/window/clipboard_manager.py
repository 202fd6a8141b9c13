#!/usr/bin/python3
"""A minimal desktop clipboard manager: takes the clipboard's text when its
owner asks it to (SAVE_TARGETS on CLIPBOARD_MANAGER) and keeps serving it
afterwards. Prints "ready" once it owns CLIPBOARD_MANAGER."""
import sys
from Xlib import X, Xatom, display
from Xlib.protocol import event

d = display.Display()
win = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
atom = lambda name: d.intern_atom(name)
MANAGER, CLIPBOARD, SAVE_TARGETS = atom("CLIPBOARD_MANAGER"), atom("CLIPBOARD"), atom("SAVE_TARGETS")
UTF8, TARGETS, STORE = atom("UTF8_STRING"), atom("TARGETS"), atom("KORVEL_TEST_STORE")

win.set_selection_owner(MANAGER, X.CurrentTime)
d.flush()
print("ready", flush=True)

saved = None
pending = None  # the SAVE_TARGETS request we answer once the text is here


def notify(req, prop):
    ev = event.SelectionNotify(time=req.time, requestor=req.requestor, selection=req.selection,
                               target=req.target, property=prop)
    req.requestor.send_event(ev)
    d.flush()


while True:
    e = d.next_event()
    if e.type == X.SelectionRequest:
        if e.selection == MANAGER and e.target == SAVE_TARGETS:
            pending = e
            win.convert_selection(CLIPBOARD, UTF8, STORE, e.time)
            d.flush()
        elif e.selection == CLIPBOARD and saved is not None and e.target in (UTF8, Xatom.STRING):
            e.requestor.change_property(e.property, e.target, 8, saved)
            notify(e, e.property)
        elif e.selection == CLIPBOARD and saved is not None and e.target == TARGETS:
            e.requestor.change_property(e.property, Xatom.ATOM, 32, [TARGETS, UTF8, Xatom.STRING])
            notify(e, e.property)
        else:
            notify(e, X.NONE)
    elif e.type == X.SelectionNotify and pending is not None:
        if e.property != X.NONE:
            prop = win.get_full_property(STORE, X.AnyPropertyType)
            saved = prop.value if prop else b""
            if isinstance(saved, str):
                saved = saved.encode()
            win.set_selection_owner(CLIPBOARD, X.CurrentTime)
        notify(pending, pending.property)
        pending = None
