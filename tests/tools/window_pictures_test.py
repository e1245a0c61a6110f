"""The demo installation on a private X server, as a new user first meets
it, under one window manager (openbox; fluxbox and icewm with their
panels) or at a screen scale factor. Each run is a fresh copy of the demo.

Under a window manager: the main window has the whole screen (both toolbars
on it, none under a panel); the sample module's notice, the tip of the day
beside it and after it, the buy dialog, its date picker and the message box
over the picker are photographed and must be drawn (neither black nor one
flat colour). At a scale factor: every window of the first screen has a
sane size.

  window_pictures_test.py <build folder> --window-manager openbox|fluxbox|icewm
  window_pictures_test.py <build folder> --scale 1.5

The pictures stay in $VD_WINDOW_PICTURES (default: <build>/window_pictures).
"""
import argparse
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import DesktopSession  # noqa: E402

SCREEN = (1280, 800)
# Places on the 1280x800 screen: the portfolio view button and the
# transactions menu of the top toolbar, its Buy entry.
PORTFOLIO_VIEW = (97, 13)
TRANSACTIONS_MENU = (576, 13)
BUY_ENTRY = (600, 38)
# Within the buy dialog: its date field; within the tip: its Close button.
BUY_DATE_FIELD = (211, 82)
TIP_CLOSE = (28, 260)
# The picker's last day (bottom right, of the next month): after today, so a
# message box comes up over the picker.
PICKER_DAY_AFTER_TODAY = (193, 136)


def drawn(pixels):
    """Neither black nor one flat colour."""
    return len(set(pixels)) > 1


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--window-manager", default="openbox")
    parser.add_argument("--scale", type=float)
    known, rest = parser.parse_known_args()
    return known, [sys.argv[0]] + rest


ARGS, UNITTEST_ARGV = arguments()


def picture_folder():
    name = ARGS.window_manager if not ARGS.scale else "scale-%s" % ARGS.scale
    folder = os.path.join(os.environ.get("VD_WINDOW_PICTURES", os.path.join(ARGS.build, "window_pictures")), name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def tools_missing():
    needed = ["Xvfb", "xprop", "xwininfo", "xdotool", "xwdtopnm", "pnmtopng", ARGS.window_manager]
    return [tool for tool in needed if not shutil.which(tool)]


@unittest.skipIf(tools_missing(), "missing (scripts/setup installs them): %s" % tools_missing())
class FirstScreen(unittest.TestCase):
    """The windows of the first start, photographed as they come up."""

    @classmethod
    def setUpClass(cls):
        cls.folder = picture_folder()
        cls.pictures = {}
        cls.first_screen = {}
        cls.session = DesktopSession(ARGS.build, ARGS.window_manager, SCREEN, ARGS.scale)
        cls.session.__enter__()
        try:
            cls.run_scenario()
        except BaseException:
            cls.session.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    @classmethod
    def photograph(cls, name, window):
        path = os.path.join(cls.folder, name + ".png")
        cls.pictures[name] = (cls.session.geometry(window), cls.session.photograph(window, path))

    @classmethod
    def run_scenario(cls):
        s = cls.session
        # The main window, the sample module's notice and the tip of the day
        # (the splash window aside).
        def shown_windows():
            return [w for w in s.program_windows()
                    if s.mapped(w) and "SPLASH" not in s.tool("xprop", "-id", hex(w), "_NET_WM_WINDOW_TYPE")]

        def first_screen_up():
            shown = shown_windows()
            # On a screen of 800x600 or less (scale factor 2 of 1280x800) the
            # program first warns in a box of its own, before the interface
            # comes up; the box is answered as a user would.
            if len(shown) == 1 and s.geometry(shown[0])[2:] != SCREEN and "first box" not in cls.first_screen:
                cls.first_screen["first box"] = s.geometry(shown[0])
                cls.photograph("00-first-box", shown[0])
                s.tool("xdotool", "windowactivate", "--sync", hex(shown[0]))
                s.key("Return", settle=2)
                return False
            return len(shown) >= 3

        s.wait_for(first_screen_up, 120, "the first screen did not come up:\n" + s.program_log())
        shown = shown_windows()
        main = max(shown, key=lambda w: s.geometry(w)[2] * s.geometry(w)[3])
        notice = next(w for w in shown if "Sample Module" in s.tool("xprop", "-id", hex(w), "_NET_WM_NAME"))
        tip = next(w for w in shown if w not in (main, notice))
        cls.first_screen.update({name: s.geometry(window)
                                 for name, window in (("main window", main), ("notice", notice), ("tip of the day", tip))})
        cls.photograph("01-tip-with-notice-open", tip)
        cls.photograph("02-notice", notice)
        if ARGS.scale:
            return
        s.tool("xdotool", "windowactivate", "--sync", hex(notice))
        s.key("alt+F4", settle=2)
        cls.photograph("03-tip-after-notice", tip)
        x, y, _, _ = s.geometry(tip)
        s.click(x + TIP_CLOSE[0], y + TIP_CLOSE[1])
        # The buy dialog, its date picker and the message box over the picker.
        s.click(*PORTFOLIO_VIEW, settle=4)
        s.click(*TRANSACTIONS_MENU)
        before = s.program_windows()
        s.click(*BUY_ENTRY, settle=2)
        buy = s.wait_for_new_window(before)
        cls.photograph("04-buy-dialog", buy)
        x, y, _, _ = s.geometry(buy)
        before = s.program_windows()
        s.click(x + BUY_DATE_FIELD[0], y + BUY_DATE_FIELD[1], settle=2)
        picker = s.wait_for_new_window(before)
        cls.photograph("05-date-picker-over-buy", picker)
        x, y, _, _ = s.geometry(picker)
        before = s.program_windows()
        s.click(x + PICKER_DAY_AFTER_TODAY[0], y + PICKER_DAY_AFTER_TODAY[1], settle=2)
        message = s.wait_for_new_window(before)
        cls.photograph("06-message-box-over-picker", message)

    def test_the_main_window_has_the_whole_screen_so_both_toolbars_are_on_it(self):
        width, height = SCREEN
        self.assertEqual(self.first_screen["main window"], (0, 0, width, height))

    def test_every_window_of_the_first_screen_has_a_sane_size(self):
        width, height = SCREEN
        for name, (x, y, w, h) in self.first_screen.items():
            self.assertTrue(0 < w <= width and 0 < h <= height, "%s is %dx%d" % (name, w, h))
            self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height,
                            "%s lies off the screen at %d,%d" % (name, x, y))

    def test_every_window_photographed_is_drawn(self):
        blank = [name for name, (_, pixels) in sorted(self.pictures.items()) if not drawn(pixels)]
        self.assertEqual(blank, [], "black or one flat colour (pictures in %s)" % self.folder)


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV, verbosity=2)
