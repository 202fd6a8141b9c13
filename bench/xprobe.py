#!/usr/bin/python3
"""Starts one editor on the current X display and times it.

  xprobe.py [--title TEXT] [--settle S] [--idle-max S] [--server-pid PID]
            [--rundir DIR] -- COMMAND...

Prints one JSON object:
  ms       spawn until a top-level window of the editor is mapped (and, with
           --title, its title contains TEXT)
  idle_ms  spawn until the editor's processes and the X server go CPU-quiet:
           the start of the first 300 ms stretch after the window in which
           they used at most 20 ms of CPU together
  hwm_kb   the sum of VmHWM (peak resident memory) over the editor's processes,
           read once the editor is idle and at least --settle seconds after
           the window appeared

The display must have no window manager: every new top-level window then is a
child of the root window, and SubstructureNotify on the root wakes us at the
moment it is mapped, with no polling. The editor runs in its own session and
is ended with its whole process group.
"""
import argparse
import json
import os
import select
import signal
import subprocess
import sys
import time

from Xlib import X, Xatom, display, error

TICK = os.sysconf("SC_CLK_TCK")
IDLE_WINDOW = 0.3   # seconds
IDLE_CPU_MS = 20.0  # allowed within IDLE_WINDOW
SAMPLE = 0.02       # seconds between CPU samples


def cpu_ticks(pid):
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            fields = f.read().rsplit(b")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime + stime, all threads
    except (OSError, IndexError, ValueError):
        return 0


def group_members(pgid):
    """Processes of the editor's process group (it may start helpers)."""
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as f:
                fields = f.read().rsplit(b")", 1)[1].split()
            if int(fields[2]) == pgid:
                pids.append(int(entry))
        except (OSError, IndexError, ValueError):
            pass
    return pids


def hwm_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


class Watcher:
    def __init__(self):
        self.d = display.Display()
        self.root = self.d.screen().root
        self.net_wm_name = self.d.intern_atom("_NET_WM_NAME")
        self.utf8 = self.d.intern_atom("UTF8_STRING")
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()
        self.mapped = set()

    def title(self, win):
        try:
            p = win.get_full_property(self.net_wm_name, self.utf8)
            if p and p.value:
                v = p.value
                return v.decode("utf-8", "replace") if isinstance(v, bytes) else str(v)
            p = win.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
            if p and p.value:
                v = p.value
                return v.decode("latin-1") if isinstance(v, bytes) else str(v)
        except error.XError:
            pass
        return ""

    def wait(self, want_title, deadline, alive):
        """Returns the monotonic time the wanted window appeared, or None."""
        fd = self.d.fileno()
        while True:
            while self.d.pending_events():
                ev = self.d.next_event()
                now = time.monotonic()
                if ev.type == X.CreateNotify and not ev.override:
                    try:
                        ev.window.change_attributes(event_mask=X.PropertyChangeMask)
                    except error.XError:
                        pass
                elif ev.type == X.MapNotify and not ev.override and ev.event == self.root:
                    self.mapped.add(ev.window.id)
                    if want_title is None or want_title in self.title(ev.window):
                        return now
                elif ev.type == X.PropertyNotify and ev.window.id in self.mapped and want_title is not None:
                    if want_title in self.title(ev.window):
                        return now
            left = deadline - time.monotonic()
            if left <= 0 or not alive():
                return None
            select.select([fd], [], [], min(left, 0.1))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--title")
    ap.add_argument("--settle", type=float, default=1.0)
    ap.add_argument("--idle-max", type=float, default=15.0)
    ap.add_argument("--timeout", type=float, default=30.0)
    ap.add_argument("--server-pid", type=int)
    ap.add_argument("--rundir", default=".")
    ap.add_argument("cmd", nargs="+")
    a = ap.parse_args()

    w = Watcher()
    log = open(os.path.join(a.rundir, "editor.log"), "wb")
    t0 = time.monotonic()
    proc = subprocess.Popen(a.cmd, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                            cwd=a.rundir, start_new_session=True)
    row = {"status": "ok", "ms": None, "idle_ms": None, "hwm_kb": 0}
    try:
        hit = w.wait(a.title, t0 + a.timeout, lambda: proc.poll() is None)
        if hit is None:
            row["status"] = "exited" if proc.poll() is not None else "timeout"
            return row
        row["ms"] = round((hit - t0) * 1000, 1)

        members = group_members(proc.pid)
        refreshed = time.monotonic()
        def total():
            c = sum(cpu_ticks(p) for p in members)
            return c + (cpu_ticks(a.server_pid) if a.server_pid else 0)
        samples = [(time.monotonic(), total())]
        idle_at = None
        while True:
            time.sleep(SAMPLE)
            now = time.monotonic()
            if now - refreshed > 0.25:
                members, refreshed = group_members(proc.pid), now
            samples.append((now, total()))
            if idle_at is None and now - hit < a.idle_max:
                older = [s for s in samples if now - s[0] >= IDLE_WINDOW]
                if older and (samples[-1][1] - older[-1][1]) * 1000.0 / TICK <= IDLE_CPU_MS:
                    idle_at = older[-1][0]
            if now - hit >= a.settle and (idle_at is not None or now - hit >= a.idle_max):
                break
            # Slide: keep what the next comparison can still need.
            while len(samples) > 2 and now - samples[1][0] >= IDLE_WINDOW:
                samples.pop(0)
        if idle_at is not None:
            row["idle_ms"] = round((idle_at - t0) * 1000, 1)
        else:
            row["status"] = "busy"
        row["hwm_kb"] = sum(hwm_kb(p) for p in group_members(proc.pid))
        return row
    finally:
        try:
            os.killpg(proc.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            proc.wait(timeout=3)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()
        print(json.dumps(row), flush=True)


if __name__ == "__main__":
    sys.exit(0 if main()["status"] == "ok" else 1)
