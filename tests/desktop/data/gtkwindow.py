#!/usr/bin/python3
"""A GTK 3 window of one kind, for the desktop tests: "headerbar" (a normal window that draws its
own title bar), "splash" (an undecorated splash screen), "fixed" (an undecorated window of one
size), "popup" (an override-redirect pop-up). Each window's title is its kind."""
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

kind = sys.argv[1]
if kind == "popup":
    window = Gtk.Window(type=Gtk.WindowType.POPUP, title=kind)
else:
    window = Gtk.Window(title=kind)
if kind == "headerbar":
    window.set_titlebar(Gtk.HeaderBar(title=kind, show_close_button=True))
elif kind == "splash":
    window.set_decorated(False)
    window.set_type_hint(Gdk.WindowTypeHint.SPLASHSCREEN)
elif kind == "fixed":
    window.set_decorated(False)
    window.set_resizable(False)
window.set_default_size(300, 200)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
